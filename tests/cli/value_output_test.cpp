/*
 * Tests how values become JSON: first the quoting of single strings, then whole lines that
 * RecordWriter builds from a record's bytes and a list of fields. The fixture supplies four items,
 * the fields that point to them and a 12-byte CP932 record; the writer's output is gathered in an
 * OutBuffer and compared as UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/item_builder.h"
#include "support/test_support.h"
#include "value_output.h"

namespace rosk {
namespace {

using cli::AppendJsonString;
using cli::RecordWriter;
using test::IsValidUtf8;
using test::U8;

// CSV's quoting is core's (tests/core/export/record_csv_test.cpp).
TEST(ValueOutput, JsonQuoting) {
  const struct {
    std::string in, json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"", "\"\""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"two\nlines", "\"two\\nlines\""},
      {"cr\r", "\"cr\\r\""},
      {"back\\slash\ttab", "\"back\\\\slash\\ttab\""},
      {std::string("\x01\x1F", 2), "\"\\u0001\\u001f\""},
      {"  lead", "\"  lead\""},
  };
  for (const auto& c : cases) {
    std::string json;
    AppendJsonString(c.in, json);
    EXPECT_EQ(json, c.json) << c.in;
  }
}

// Items and fields are built once per test and must stay unchanged while a RecordWriter uses them.
// The items cover text, a signed zoned number, a binary number and a field outside the record.
class RecordOutput : public ::testing::Test {
 protected:
  RecordOutput() {
    items.push_back(test::MakeItem(test::Text("X(6)", 6), 0, "NAME"));
    items.push_back(test::MakeItem(test::Display("S9(3)V9", test::kSignedNum | test::kPoint, 4, 3, 1), 6,
                                   "\x8B\xE0\x8A\x7A"));  // 金額
    items.push_back(test::MakeItem(test::Binary("9(4)", "BINARY", test::kUnsignedNum, 2, 4, 0), 10, "COUNT"));
    // Offset 20 lies beyond the 12 bytes of the record, so this item must come out with an empty
    // value and ok 0 instead of being read.
    items.push_back(test::MakeItem(test::Text("X(2)", 2), 20, "PAST-END"));
    // Done after the last push_back into items, because growing that vector could move its
    // elements and leave these pointers dangling. The indexes start at 3, so a writer that printed
    // the position instead would fail.
    for (std::size_t i = 0; i < items.size(); ++i) fields.push_back({static_cast<int>(i) + 3, &items[i]});
  }
  std::vector<CBLITEM> items;
  std::vector<LayoutField> fields;
  // 顧客,"  then a comma; -123.4; 258 big-endian
  const std::string record = std::string("\x8C\xDA\x8B\x71,\"") + "123M" + std::string("\x01\x02", 2);
  const auto* Bytes() const { return reinterpret_cast<const unsigned char*>(record.data()); }
};

TEST_F(RecordOutput, JsonLine) {
  // Little-endian turns the bytes 01 02 into 0x0201, which is 513. The M that ends 123M carries
  // both the digit 4 and the minus sign, hence -123.4.
  RecordWriter writer(fields, {0, kByteOrderLittle});
  OutBuffer out;
  writer.JsonLine(7, Bytes(), static_cast<std::uint32_t>(record.size()), out);
  EXPECT_EQ(out.View(), U8(u8"{\"record\":7,\"items\":["
                    u8"{\"index\":3,\"Descriptor\":\"NAME\",\"value\":\"顧客,\\\"\",\"ok\":1},"
                    u8"{\"index\":4,\"Descriptor\":\"金額\",\"value\":\"-123.4\",\"ok\":1},"
                    u8"{\"index\":5,\"Descriptor\":\"COUNT\",\"value\":\"513\",\"ok\":1},"
                    u8"{\"index\":6,\"Descriptor\":\"PAST-END\",\"value\":\"\",\"ok\":0}]}\n"));
}

// Bytes that are no CP932 still give valid UTF-8 (what replaces them is the
// platform's choice).
TEST_F(RecordOutput, BrokenTextStaysValidUtf8) {
  // Six bytes of broken text fill NAME, so the number behind it still starts at offset 6. 000A
  // ends in a positive 1 and reads as 000.1.
  const std::string bad = std::string("\x81\x20\xFF\xFF  ", 6) + "000A" + std::string("\x00\x01", 2);
  RecordWriter writer(fields, {});
  OutBuffer buffer;
  writer.JsonLine(1, reinterpret_cast<const unsigned char*>(bad.data()), static_cast<std::uint32_t>(bad.size()), buffer);
  const std::string out(buffer.View());
  EXPECT_TRUE(IsValidUtf8(out)) << out;
  EXPECT_NE(out.find("\"value\":\"000.1\""), std::string::npos) << out;
}

}  // namespace
}  // namespace rosk
