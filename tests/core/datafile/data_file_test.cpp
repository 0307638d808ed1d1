/*
 * Runs CDataFile against real files in a temporary directory. Opening fixes the record length,
 * file size and record count; reading then fills RecordBuffer with one record, or copies a run of
 * records into the caller's block. The tests follow that order, open then read, and also check
 * what is left behind when a step fails. The fixture gives each test a new directory and object,
 * and lifts the allocation limit again afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datafile/data_file.h"
#include "support/test_support.h"
#include "util/heap.h"

namespace rosk {
namespace {

// Built from the iterator range, so zero bytes are kept and a comparison checks the length as
// well.
std::string Bytes(const CDataFile& f) { return std::string(f.RecordBuffer.begin(), f.RecordBuffer.end()); }

void ExpectCleared(const CDataFile& f) {
  EXPECT_FALSE(f.IsOpen());
  EXPECT_STREQ(f.FileName, "");
  EXPECT_EQ(f.RecordLength, 0u);
  EXPECT_EQ(f.FileSize, 0u);
  EXPECT_EQ(f.RecordCount, 0u);
  EXPECT_EQ(f.CurrentRecord, 0u);
  EXPECT_TRUE(f.RecordBuffer.empty());
}

class DataFile : public ::testing::Test {
 protected:
  // The limit lives outside the fixture. A failed ASSERT leaves a test body before its own reset,
  // but the destructor still runs, so the next test can allocate.
  ~DataFile() override { heap::FailAllocAfter(-1); }
  test::TempDir dir;
  // Declared after dir, so it is destroyed first, while the directory still exists.
  CDataFile file;
};

TEST_F(DataFile, OpenCutsTheFileIntoRecords) {
  std::string path = dir.Write("d.dat", "AAAABBBBCCC");
  ASSERT_TRUE(file.OpenFile(test::NativePath(path), 4));
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(std::string(file.FileName), path);
  EXPECT_EQ(file.RecordLength, 4u);
  EXPECT_EQ(file.FileSize, 11u);
  EXPECT_EQ(file.RecordCount, 2u);
  EXPECT_EQ(file.Remainder(), 3u);
  EXPECT_EQ(file.CurrentRecord, 0u);
  EXPECT_TRUE(file.RecordBuffer.empty()) << "no memory is taken before a record is read";
}

TEST_F(DataFile, ReadRecordTakesExactlyOneRecord) {
  std::string path = dir.Write("d.dat", "AAAABBBBCCC");
  ASSERT_TRUE(file.OpenFile(test::NativePath(path), 4));
  ASSERT_TRUE(file.ReadRecord(1));
  EXPECT_EQ(Bytes(file), "BBBB");
  EXPECT_EQ(file.CurrentRecord, 1u);
  ASSERT_TRUE(file.ReadRecord(0));
  EXPECT_EQ(Bytes(file), "AAAA");
  // The three trailing bytes are no record.
  EXPECT_FALSE(file.ReadRecord(2));
  EXPECT_EQ(file.CurrentRecord, 0u);
  EXPECT_EQ(Bytes(file), "AAAA");
}

TEST_F(DataFile, OpenRefuses) {
  std::string path = dir.Write("d.dat", "AAAA");
  struct {
    const char* name;
    std::string file;
    std::uint32_t length;
  } const cases[] = {
      {"NoName", "", 4},
      {"ZeroLength", path, 0},
      {"Missing", dir.File("missing.dat"), 4},
      {"Folder", dir.Path().string(), 4},
  };
  for (const auto& c : cases) {
    // A good open comes first so that the refused one has a state to erase; on a fresh object
    // ExpectCleared would prove nothing.
    ASSERT_TRUE(file.OpenFile(test::NativePath(path), 2));
    EXPECT_FALSE(file.OpenFile(test::NativePath(c.file), c.length)) << c.name;
    ExpectCleared(file);
  }
}

TEST_F(DataFile, ReadFailsWithoutMemoryForTheBuffer) {
  std::string path = dir.Write("d.dat", "AAAA");
  ASSERT_TRUE(file.OpenFile(test::NativePath(path), 4));
  // Set after the open, which takes no buffer, so the first read is where memory runs out.
  heap::FailAllocAfter(0);
  EXPECT_FALSE(file.ReadRecord(0));
  heap::FailAllocAfter(-1);
  ASSERT_TRUE(file.ReadRecord(0));
  EXPECT_EQ(Bytes(file), "AAAA");
}

// A layout of two gigabytes against a file of ten bytes: memory follows the
// file, not the layout (a short line alone is padded to the layout).
TEST_F(DataFile, ALayoutLongerThanTheFileTakesNoMemory) {
  // The explicit 4 keeps the zero bytes. As an RDW, 00 0A is 10, less 4 for the RDW itself: one
  // record of 6 bytes. As lines, the same 0A ends the first line after one byte, and the other 8
  // bytes form the second.
  std::string path = dir.Write("d.dat", std::string("\0\x0A\0\0", 4) + "ABCDEF");
  for (const RecordFormat records : {RecordFormat::kFixed, RecordFormat::kRdw, RecordFormat::kLine}) {
    SCOPED_TRACE(static_cast<int>(records));
    DataFileFormat format;
    format.Records = records;
    ASSERT_TRUE(file.OpenFile(test::NativePath(path), 2000000000u, format));
    EXPECT_TRUE(file.RecordBuffer.empty());
    if (records == RecordFormat::kFixed) {
      EXPECT_EQ(file.RecordCount, 0u);
      continue;
    }
    EXPECT_EQ(file.BuildIndex(), IndexResult::kBuilt);
    EXPECT_EQ(file.RecordCount, records == RecordFormat::kLine ? 2u : 1u);
    if (records != RecordFormat::kRdw) continue;
    ASSERT_TRUE(file.ReadRecord(0));
    EXPECT_EQ(file.CurrentLength, 6u);
    EXPECT_LE(file.RecordBuffer.size(), 10u);
  }
}

TEST_F(DataFile, ClosedObjectReadsNothing) {
  unsigned char block[8];
  EXPECT_FALSE(file.ReadRecord(0));
  // -1 tells a closed file from an open one with nothing to deliver, which answers 0.
  EXPECT_EQ(file.ReadRecords(0, 1, block), -1);
}

TEST_F(DataFile, ClearKeepsNothingButStorage) {
  std::string path = dir.Write("d.dat", "AAAABBBB");
  ASSERT_TRUE(file.OpenFile(test::NativePath(path), 4));
  ASSERT_TRUE(file.ReadRecord(1));
  file.Clear();
  ExpectCleared(file);
  EXPECT_GE(file.RecordBuffer.capacity(), 4u);
  file.Release();
  EXPECT_EQ(file.RecordBuffer.capacity(), 0u);
}

TEST_F(DataFile, ReadRecordsStreamsWholeRecords) {
  std::string path = dir.Write("d.dat", "AAAABBBBCCCCDD");
  ASSERT_TRUE(file.OpenFile(test::NativePath(path), 4));
  std::vector<unsigned char> block(16);
  EXPECT_EQ(file.ReadRecords(1, 4, block.data()), 2);  // clamped to the record count
  EXPECT_EQ(std::string(block.begin(), block.begin() + 8), "BBBBCCCC");
  EXPECT_EQ(file.ReadRecords(3, 1, block.data()), 0);
  EXPECT_EQ(file.ReadRecords(0, 0, block.data()), 0);
  EXPECT_EQ(file.CurrentRecord, 0u);
}

// Another program keeps writing the file: it opens, and what was appended
// after opening is not reachable.
TEST_F(DataFile, FileBeingWrittenByAnother) {
  std::string path = dir.File("growing.dat");
  std::ofstream writer(path, std::ios::binary);
  writer << "AAAABBBB" << std::flush;
  ASSERT_TRUE(file.OpenFile(test::NativePath(path), 4));
  writer << "CCCC" << std::flush;
  EXPECT_EQ(file.RecordCount, 2u);
  // The 12 bytes on disk would hold it, but the count was taken at opening: 8 / 4 = 2.
  EXPECT_FALSE(file.ReadRecord(2));
  ASSERT_TRUE(file.ReadRecord(1));
  EXPECT_EQ(Bytes(file), "BBBB");
}

// A read that delivers part of a record takes none of it: the record shown
// keeps its bytes and its number together.
TEST_F(DataFile, FileCutShortAfterOpening) {
  std::string path = dir.Write("d.dat", "AAAABBBBCCCC");
  ASSERT_TRUE(file.OpenFile(test::NativePath(path), 4));
  ASSERT_TRUE(file.ReadRecord(0));
  std::filesystem::resize_file(path, 6);
  EXPECT_FALSE(file.ReadRecord(1));  // two bytes of it are left
  EXPECT_EQ(file.CurrentRecord, 0u);
  EXPECT_EQ(Bytes(file), "AAAA");
  ASSERT_TRUE(file.ReadRecord(0));
  EXPECT_EQ(Bytes(file), "AAAA");
  std::vector<unsigned char> block(12);
  // The count is still 3, but the 6 bytes left hold one whole record.
  EXPECT_EQ(file.ReadRecords(0, 3, block.data()), 1);
}

// All offsets are 64-bit: the last record of a sparse file past 4 GiB.
TEST_F(DataFile, FileLargerThan4GiB) {
  const std::uint32_t length = 1000;
  // 5368709 records. The last one starts at 5368708000; cut to 32 bits that would be 1073740704,
  // which lies among the zeros.
  const std::uint64_t records = (std::uint64_t{5} << 30) / length;  // 5 GiB
  std::string path = dir.File("big.dat");
  {
    std::ofstream out(path, std::ios::binary);
  }
  std::filesystem::resize_file(path, (records - 1) * length);
  {
    // Append mode keeps the extended file; a plain ofstream would truncate it.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << std::string(length - 4, 'Z') << "LAST" << "tail";
  }
  ASSERT_TRUE(file.OpenFile(test::NativePath(path), length));
  EXPECT_EQ(file.RecordCount, records);
  EXPECT_EQ(file.Remainder(), 4u);
  ASSERT_TRUE(file.ReadRecord(records - 1));
  EXPECT_EQ(Bytes(file).substr(length - 4), "LAST");
  EXPECT_EQ(file.CurrentRecord, records - 1);
  std::vector<unsigned char> block(2 * length);
  // Five are asked for but the block has room for two, so this also relies on the clamp to the
  // record count.
  ASSERT_EQ(file.ReadRecords(records - 2, 5, block.data()), 2);
  EXPECT_EQ(block[0], 0);
  EXPECT_EQ(block[2 * length - 1], 'T');
}

}  // namespace
}  // namespace rosk
