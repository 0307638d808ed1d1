// The layout list as a tree of nodes over the items of the last analysis:
// which rows show, expansion and collapse, and what each row looks like
// (connector glyph, icon, colours). No window system here: rows go through
// ILayoutRows, messages through ILayoutHost.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cbl_records.h"
#include "engine/parser_cbl.h"
#include "layout/layout_rows.h"

namespace rosk {

struct LayoutNode {
  const CBLITEM* Item;
  std::int32_t Indent;
  std::int32_t ChildCount;
  std::int32_t DescendantCount;
  std::int32_t Expanded;
};

// Colours of the list, as 0x00BBGGRR values, and the two drawing flags.
struct LayoutColours {
  std::uint32_t ForeColor = 0;
  std::uint32_t BackColor = 0x00FAFAFA;
  std::uint32_t StructColor = 0x00FA0000;
  std::uint32_t OccursColor = 0x00005000;
  std::uint32_t RedefinesColor = 0x00000050;
  std::uint32_t BinaryColor = 0x00500050;
  std::uint32_t SupplementationColor = 0x00505050;
  std::uint32_t DatacolumnColor = 0x00FFF8F8;
  std::int32_t UseBackGroundColor = 0;
  std::int32_t DrawListItemImage = 0;
};

struct RowColours {
  std::uint32_t text;
  std::uint32_t background;
};

// Item-type icons of the strip, in strip order.
enum LayoutIcon : int {
  kIconGroupClosed = 0,
  kIconGroupOpen = 1,
  kIconUnsigned = 2,
  kIconCharacter = 3,
  kIconSigned = 4,
  kIconCompressed = 5,
  kIconDoubleByte = 6,
};

inline constexpr int kLayoutColumns = 6;

// The level of each item as the tree places its row.
void TreeLevels(const ItemList& items, std::vector<std::uint32_t>& levels);
inline constexpr int kDescendantWarning = 1000;
// Rows an expansion of many rows works between two looks at its host.
inline constexpr int kPulseRows = 4096;

class LayoutListModel {
 public:
  LayoutListModel(ILayoutRows& rows, ILayoutHost& host) : rows_(rows), host_(host) {}
  LayoutListModel(const LayoutListModel&) = delete;
  LayoutListModel& operator=(const LayoutListModel&) = delete;

  void Clear();
  // `origins` (the parser's, beside the items) give the occurrences' subscripts.
  int Fill(const ItemList& items, std::uint32_t highestLevel, std::uint32_t lowestLevel,
           const std::vector<CParserCBL::Origin>* origins = nullptr);
  // Marks the nodes whose entry stands at one of these places: the run's
  // findings and errors. Every occurrence of an entry is marked.
  void MarkFindings(const std::vector<SourcePlace>& places);
  bool HasFinding(int node) const {
    return node >= 0 && static_cast<std::size_t>(node) < marks_.size() && marks_[static_cast<std::size_t>(node)] != 0;
  }
  // The first node of the entry at a place, or -1.
  int NodeAt(const SourcePlace& place) const;
  int CountDescendants(int node);

  int Expand(int row, bool advance);
  int Collapse(int row);
  int ExpandAll(int row);
  int ExpandToLevel(std::uint32_t level);
  int Toggle(int row);
  int ExpandState(int row) const;
  void RevealNode(int node);

  int RowCount() const { return rows_.Count(); }
  int NodeOfRow(int row) const { return rows_.NodeOfRow(row); }
  int RowOfNode(int node) const;
  int SelectRow(int row);

  // What a row looks like.
  int ConnectorGlyph(int node) const;
  // Indents (in glyph columns) at which an ancestor line runs through the row.
  std::vector<int> AncestorLines(int node) const;
  int IconOf(int node) const;
  // The kind colour of an item: 0 when it has none.
  std::uint32_t KindColour(int node) const;
  RowColours Colours(int node) const;
  // Text of columns 0-4 ("%02d", name, picture, "%d Byte", "%d Byte"). An
  // occurrence after the first shows its subscripts after the name.
  void CellText(int node, int column, char* buffer, std::size_t size) const;
  // The 1-based subscripts of the occurrence a node is, outermost first;
  // empty when it is in no repeated entry.
  std::vector<int> Subscripts(int node) const;
  // The name with "(2)" or "(1,3)" after it for an occurrence after the
  // first; the name alone otherwise.
  std::string NameWithSubscripts(int node) const;
  // Mode 0: on the row's own connector glyph; mode 1: anywhere right of its indent.
  bool HitsRow(int mode, int node, int x, int glyphWidth, int rowRight) const;

  int NodeCount() const { return static_cast<int>(nodes_.size()); }
  const LayoutNode& Node(int node) const { return nodes_[static_cast<std::size_t>(node)]; }
  bool IsGroupNode(int node) const { return node >= 0 && node < NodeCount() && GroupAt(node); }

  std::uint32_t TopLevel = 0;
  std::int32_t LevelCensus[100] = {};
  std::int32_t Filled = 0;
  // Raised by any thread to stop the expansions of this layout; cleared by
  // Clear, when the next layout comes.
  std::atomic<std::int32_t> CancelRequested{0};
  std::int32_t StartOffset = 0;
  // The items stop short at an error in the text.
  bool Incomplete = false;
  LayoutColours Colors;

 private:
  // Levels and group flags beside the nodes: walks over a million nodes
  // should not touch a million item records.
  std::uint32_t LevelOf(int node) const { return levels_[static_cast<std::size_t>(node)]; }
  bool GroupAt(int node) const { return groups_[static_cast<std::size_t>(node)] != 0; }
  LayoutNode& MutableNode(int node) { return nodes_[static_cast<std::size_t>(node)]; }
  // The first later node whose level is not greater than this node's, or
  // NodeCount(): equal levels mean a later sibling, and the tree line goes on
  // below the node. Found once by Fill, since a search at every drawn row
  // would walk to the end of a big record each time.
  int NextNotDeeper(int node) const;
  void FindNextNotDeeper();
  void ClearRows();  // Clear without lowering CancelRequested
  template <class Take>
  int OpenChildren(int n, Take&& take);
  void Tracef(const char* format, ...) __attribute__((format(printf, 2, 3)));

  ILayoutRows& rows_;
  ILayoutHost& host_;
  std::vector<LayoutNode> nodes_;
  std::vector<std::uint32_t> levels_;
  std::vector<std::uint8_t> groups_;
  std::vector<std::int32_t> nextNotDeeper_;  // empty when there was no memory for it
  const std::vector<CParserCBL::Origin>* origins_ = nullptr;
  std::vector<std::uint8_t> marks_;  // per node, 1 with a finding; empty without findings
};

// The colours a row is drawn in, for the kinds of its item (which kind
// colours apply; LayoutListModel::Colours gives them for a node).
struct RowKinds {
  bool group = false;
  bool occurs = false;
  bool redefines = false;
  bool binary = false;
  bool supplied = false;
};
std::uint32_t KindColourOf(const RowKinds& kinds, const LayoutColours& colours);
RowColours RowColoursOf(const RowKinds& kinds, const LayoutColours& colours);
// WCAG contrast ratio of two 0x00BBGGRR colours (1 to 21).
double ContrastRatio(std::uint32_t a, std::uint32_t b);

}  // namespace rosk
