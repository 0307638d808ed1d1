// Fuzz target for the data-file readers and the value rendering: a fixed
// set of layouts (every usage, picture class, sign form and byte order)
// analysed once; the input's first three bytes choose the layout, the
// character set, the record format, the sign convention and the byte order,
// and the rest is the data file, read record by record and written through
// the CSV and JSON dump writers.
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "datafile/record_reader.h"
#include "engine/ana_cbl.h"
#include "engine/levels.h"
#include "export/record_csv.h"
#include "fuzz_main.h"
#include "values/field_value.h"
#include "text/host_code_page.h"
#include "value_output.h"

namespace {

using rosk::fuzz::Check;

class QuietSink : public rosk::IReportSink {
 public:
  int Report(const char*, int, int) override { return 0; }
};

struct Layout {
  QuietSink sink;
  rosk::CAnaCBL driver;
  std::vector<rosk::LayoutField> fields;
  std::uint32_t length = 0;
};

// The copybooks of the value fixtures, analysed once.
const std::vector<std::unique_ptr<Layout>>& Layouts() {
  static const std::vector<std::unique_ptr<Layout>> layouts = [] {
    std::vector<std::unique_ptr<Layout>> all;
    for (const char* name : {"host/host.cpy", "gnucobol/usages.cpy", "gnucobol/fields.cpy", "gnucobol/variable.cpy"}) {
      auto l = std::make_unique<Layout>();
      l->driver.Init(&l->sink);
      const std::string path = std::string(ROSK_FIXTURES) + "/" + name;
      Check(l->driver.Lex()->AddFile(rosk::platform::FilePath::FromNative(path)) >= 0, "a layout fixture is missing");
      Check(l->driver.Run(rosk::AnalysisOptions{}).ok, "a layout fixture analyses");
      const rosk::ItemList& items = l->driver.Parser()->Items();
      for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].IsGroup && !rosk::HoldsNoStorage(items[i].Level)) l->fields.push_back({static_cast<int>(i), &items[i]});
      l->length = static_cast<std::uint32_t>(l->driver.Parser()->Totals().RecordSize);
      all.push_back(std::move(l));
    }
    return all;
  }();
  return layouts;
}

// The data file: one per process, rewritten for every input.
const std::string& DataPath() {
  static const std::string path = [] {
    char name[] = "/tmp/rosk-records-fuzz.XXXXXX";
    const int fd = mkstemp(name);
    Check(fd >= 0, "a temporary data file");
    close(fd);
    return std::string(name);
  }();
  return path;
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size) {
  if (size < 3) return;
  const Layout& layout = *Layouts()[data[0] % Layouts().size()];
  const auto pages = rosk::host::HostCodePages();
  rosk::ValueSettings settings;
  const std::size_t page = data[1] % (pages.size() + 1);
  settings.Encoding = page == 0 ? nullptr : &pages[page - 1];
  settings.Sign = (data[2] & 0x10) != 0 ? rosk::host::SignConvention::kEbcdic : rosk::host::SignConvention::kAscii;
  settings.ByteOrder = ((data[2] >> 5) & 3) % 3;  // little, by usage, big
  settings.Float = (data[2] & 0x80) != 0 ? rosk::host::FloatFormat::kHex : rosk::host::FloatFormat::kIeee;
  const auto formats = rosk::RecordFormats();
  const rosk::RecordFormat format = formats[(data[2] & 0x0F) % formats.size()].format;
  data += 3;
  size -= 3;

  std::FILE* f = std::fopen(DataPath().c_str(), "wb");
  Check(f != nullptr && std::fwrite(data, 1, size, f) == size && std::fclose(f) == 0, "the data file is written");
  rosk::platform::SharedReadFile file;
  Check(file.Open(rosk::platform::FilePath::FromNative(DataPath())), "the data file opens");
  const unsigned char pad = settings.Encoding != nullptr ? settings.Encoding->space : ' ';
  rosk::RecordReader reader(file, {format, layout.length, pad});
  // A small buffer, so records straddle its refills.
  reader.Begin(0, size, 64);
  rosk::ValueSettings utf8 = settings;
  utf8.Output = rosk::host::OutputText::kUtf8;
  rosk::cli::RecordWriter writer(layout.fields, utf8);
  rosk::CsvRecordWriter csv(layout.fields, settings, rosk::CsvText::kUtf8);
  rosk::CsvRecordWriter cp932(layout.fields, settings, rosk::CsvText::kCp932);
  std::vector<rosk::ValuePlan> plans;
  for (const rosk::LayoutField& field : layout.fields) plans.push_back(rosk::PlanValue(*field.item, settings));
  rosk::OutBuffer out;
  rosk::Record r;
  rosk::TextBuffer slow, fast;
  for (int n = 0; n < 4096 && reader.Next(r); ++n) {
    Check(r.length <= layout.length, "a record is cut to the layout");
    Check(r.offset < size || size == 0, "a record starts inside the file");
    csv.Record(r.data, r.length, out);
    cp932.Record(r.data, r.length, out);
    writer.JsonLine(r.number, r.data, r.length, out);
    out.Clear();
    // The planned rendering the dump uses shows what the list shows.
    for (const rosk::ValuePlan& plan : plans) {
      const int ok = rosk::RenderFieldValue(plan.item, r.data, r.length, slow, settings);
      bool plain = false;
      Check(rosk::RenderPlannedValue(plan, r.data, r.length, fast, settings, nullptr, plain) == ok,
            "planned and listed values agree on the result");
      Check(slow.View() == fast.View(), "planned and listed values agree");
    }
  }
}
