/*
 * Builds the constant table that ties each settings key to its section, default, correction and
 * field. Small templates make the rows at compile time, and each row carries a function that
 * returns the address of its field in a given CRoskSetup. Readers of the table cast that address
 * by the row's KeyType, so the type of a row and the type of its member must agree. The order of
 * the rows matters as well, since work on the history file is tied to the first row of the UI
 * section.
 */
#include "settings/setting_keys.h"

#include <utility>

#include "platform/platform.h"
#include "settings/setup.h"

namespace rosk {

namespace {

// Each member pointer gives a function of its own, all with the same signature, so members of
// different types fit in one table column.
template <auto Member>
void* FieldOf(CRoskSetup& s) {
  return &(s.*Member);
}
// Points at a single byte inside the sign text; the terminator after the last sign is not covered
// by any row.
template <int I>
void* SignAt(CRoskSetup& s) {
  return &s.ErrorSkipSigns[I];
}
template <int I>
void* ExportAt(CRoskSetup& s) {
  return &s.ExportOrder[I];
}
// The inner array decays to a pointer to its first character, as a kText field needs.
template <int I>
void* DataFormatAt(CRoskSetup& s) {
  return s.DataFileFormats[I];
}

// The fallback may lie outside the range. LineMaxLength has Range(1, 2000, 0), so a stored 0 is
// out of range and is corrected to 0 again, which leaves it unchanged.
constexpr KeyCorrection Range(std::int32_t lo, std::int32_t hi, std::int32_t fallback) {
  return {CorrectionKind::kRange, lo, hi, fallback, nullptr};
}
// As the upper bound it leaves just the lower one in force: Range(1, kMaxInt, 170) turns 0 and
// negative sizes into 170.
constexpr std::int32_t kMaxInt = 0x7FFFFFFF;
constexpr KeyCorrection kExisting{CorrectionKind::kExistingPath};

// The trailing 0 is the text size, which number rows do not use.
template <auto Member>
constexpr SettingKey Int(const char* section, const char* key, std::int32_t def, KeyCorrection c = {}) {
  return {section, key, KeyType::kInt, def, nullptr, nullptr, c, &FieldOf<Member>, 0};
}
// When systemDef is given it takes the place of def, so the 0 in the ForeColor and BackColor rows
// is not used.
template <auto Member>
constexpr SettingKey Hex(const char* section, const char* key, std::uint32_t def, std::uint32_t (*systemDef)() = nullptr) {
  return {section, key, KeyType::kHex, def, nullptr, systemDef, {}, &FieldOf<Member>, 0};
}
// sizeof takes the full size of the member array, terminator included, without creating an object.
// The row follows when the array is resized, but the member must be an array: for a pointer this
// would be the pointer's size.
template <auto Member>
constexpr SettingKey Text(const char* section, const char* key, const char* def, KeyCorrection c = {}) {
  return {section, key, KeyType::kText, 0, def, nullptr, c, &FieldOf<Member>,
          sizeof(std::declval<CRoskSetup&>().*Member)};
}
// The index counts from 0 and the key names from 1, so ErrorSkipSign1 goes with index 0. The
// default is written as a character but is saved as its number: '#' becomes 35.
template <int I>
constexpr SettingKey Sign(const char* key, char def) {
  return {kSectionAnalisysCore, key, KeyType::kSign, def, nullptr, nullptr, {}, &SignAt<I>, 1};
}
// The value is the position of the column, and -1 leaves the column out.
template <int I>
constexpr SettingKey Export(const char* key, std::int32_t def) {
  return {kSectionExport, key, KeyType::kInt, def, nullptr, nullptr, {}, &ExportAt<I>, 0};
}
// Size and address both come from the same index, so they describe the same inner array.
template <int I>
constexpr SettingKey DataFormat(const char* key) {
  return {kSectionDataFile, key, KeyType::kText, 0, "", nullptr, {}, &DataFormatAt<I>,
          sizeof(std::declval<CRoskSetup&>().DataFileFormats[I])};
}

using S = CRoskSetup;
constexpr const char* A = kSectionAnalisys;
constexpr const char* C = kSectionAnalisysCore;
constexpr const char* P = kSectionPath;
// Reaching the first row of this section loads or saves the history. The Path rows, HistorySave
// among them, must stay before it so that they have been read by then.
constexpr const char* U = kSectionUI;
constexpr const char* F = kSectionSearch;
constexpr const char* E = kSectionEditDialog;

// Load and save order.
constexpr SettingKey kKeys[] = {
    Int<&S::DefaultExpandLevel>(A, "DefaultExpandLevel", 1, Range(1, 999, 1)),
    Text<&S::CobolExtension>(A, "CobolExtension", "cbl;cob;cobol;cpy;pco"),
    Int<&S::BeginMessage>(A, "BeginMessage", 0),
    Int<&S::CommandLineBoot>(A, "CommandLineBoot", 1),
    Int<&S::FileDropBoot>(A, "FileDropBoot", 1),
    Int<&S::FileDropInit>(A, "FileDropInit", 1),
    Int<&S::PasteBoot>(A, "PasteBoot", 1),
    Int<&S::PasteInit>(A, "PasteInit", 0),

    Int<&S::SeqLength>(C, "SeqLength", 6, Range(1, 99, 6)),
    Int<&S::LineMaxLength>(C, "LineMaxLength", 0, Range(1, 2000, 0)),
    Int<&S::MHostSize>(C, "MHostSize", 0),
    Sign<0>("ErrorSkipSign1", '#'),
    Sign<1>("ErrorSkipSign2", ' '),
    Sign<2>("ErrorSkipSign3", ' '),
    Sign<3>("ErrorSkipSign4", ' '),
    Sign<4>("ErrorSkipSign5", ' '),
    Int<&S::Comp1Byte>(C, "Comp1Byte", 0, Range(0, kMaxInt, 0)),
    Text<&S::SmedFileExt>(C, "SmedFileExt", "smd"),
    Int<&S::UseCodeChecker>(C, "UseCodeChecker", 1),
    Int<&S::BinaryByteOrder>(C, "BinaryByteOrder", 0, Range(0, 2, 0)),
    Int<&S::PointerSize>(C, "PointerSize", kDefaultPointerSize, {CorrectionKind::kEither, 4, 8, kDefaultPointerSize}),

    Export<0>("PhyLine", 0),
    Export<1>("LogLine", -1),
    Export<2>("Level", 1),
    Export<3>("Descriptor", 2),
    Export<4>("TypeDef", 3),
    Export<5>("TypeSize", 4),
    Export<6>("TypePos", 5),
    Export<7>("StructLevel", -1),
    Export<8>("Occurs", 6),
    Export<9>("OccursIndexed", -1),
    Export<10>("Redefines", -1),
    Export<11>("RedefinesStruct", -1),
    Export<12>("Compress", 7),
    Export<13>("Value", -1),
    Export<14>("ValueEx", -1),
    Export<15>("Comment", -1),

    Text<&S::DefaultOpenDirectory>(P, "DefaultOpenDirectory", "", kExisting),
    Text<&S::CobolOpenApplication>(P, "CobolOpenApplication", "", kExisting),
    Text<&S::FormOpenApplication>(P, "FormOpenApplication", "", kExisting),
    Text<&S::TempDirectory>(P, "TempDirectory", "", kExisting),
    Int<&S::HistorySave>(P, "HistorySave", 4),

    Int<&S::RestorWindowRect>(U, "RestorWindowRect", 1),
    Int<&S::DrawListItemImage>(U, "DrawListItemImage", 1),
    Int<&S::WindowLeft>(U, "WindowLeft", 0),
    Int<&S::WindowTop>(U, "WindowTop", 0),
    Int<&S::WindowRight>(U, "WindowRight", 0),
    Int<&S::WindowBottom>(U, "WindowBottom", 0),
    Int<&S::WindowMaximize>(U, "WindowMaximize", 0),
    Int<&S::ShowOutputWindow>(U, "ShowOutputWindow", 1),
    Int<&S::OutputWindowSize>(U, "OutputWindowSize", 170, Range(1, kMaxInt, 170)),
    Int<&S::FontSize>(U, "FontSize", 9, Range(1, 99, 10)),
    Text<&S::FontFace>(U, "FontFace", "Meiryo UI", {CorrectionKind::kFaceName, 0, 0, 0, "Meiryo UI"}),
    Hex<&S::ForeColor>(U, "ForeColor", 0, &platform::WindowTextColour),
    Hex<&S::BackColor>(U, "BackColor", 0, &platform::WindowColour),
    Hex<&S::StructColor>(U, "StructColor", 0x00ff0000),
    Hex<&S::OccursColor>(U, "OccursColor", 0x00005000),
    Hex<&S::RedefinesColor>(U, "RedefinesColor", 0x00000050),
    Hex<&S::BinaryColor>(U, "BinaryColor", 0x00500050),
    Hex<&S::SupplementationColor>(U, "SupplementationColor", 0x00505050),
    Hex<&S::DatacolumnColor>(U, "DatacolumnColor", 0x00fff5ff),
    Int<&S::UseBackGroundColor>(U, "UseBackGroundColor", 0),
    Int<&S::ShowRecSelWindow>(U, "ShowRecSelWindow", 0),
    Int<&S::RecSelWindowSize>(U, "RecSelWindowSize", 300, Range(1, kMaxInt, 300)),

    Hex<&S::CommandFlag>(F, "CommandFlag", 0x00000000),
    Hex<&S::CommandFlagEx>(F, "CommandFlagEx", 0x00000001),
    Hex<&S::SourceFlag>(F, "SourceFlag", 0x000000ff),

    Int<&S::Width>(E, "Width", -1),
    Int<&S::Height>(E, "Height", -1),
    Int<&S::XPos>(E, "XPos", -1),
    Int<&S::YPos>(E, "YPos", -1),

    DataFormat<0>("Format1"),   DataFormat<1>("Format2"),   DataFormat<2>("Format3"),   DataFormat<3>("Format4"),
    DataFormat<4>("Format5"),   DataFormat<5>("Format6"),   DataFormat<6>("Format7"),   DataFormat<7>("Format8"),
    DataFormat<8>("Format9"),   DataFormat<9>("Format10"),  DataFormat<10>("Format11"), DataFormat<11>("Format12"),
    DataFormat<12>("Format13"), DataFormat<13>("Format14"), DataFormat<14>("Format15"), DataFormat<15>("Format16"),
    Text<&S::GaijiTable>(kSectionDataFile, "GaijiTable", ""),
};

}  // namespace

// The table is static, so pointers to its rows stay valid for the whole run.
std::span<const SettingKey> SettingKeys() { return kKeys; }

}  // namespace rosk
