/*
 * Names are made in two stages. One pass over the parser's items uses the level numbers to give
 * each item its subscripts and its enclosing group. The names picked for the columns are then
 * lengthened by one group at a time while they clash, and a running number settles what is still
 * alike. SubscriptedItemNames returns the first stage alone.
 */
#include "export/data_columns.h"

#include <map>
#include <string_view>

namespace rosk {

namespace {

// Every item's name with its subscripts, and the group it belongs to.
struct Named {
  std::string name;
  int parent = -1;
};

// The stack holds the entries around the current item, outermost first; an item closes those whose
// level is equal to or above its own number. An item in its first occurrence inside a group in its
// second gets "(2,1)".
std::vector<Named> NameEveryItem(const CParserCBL& parser) {
  const auto& origins = parser.Origins();
  std::vector<Named> named(static_cast<std::size_t>(parser.ItemCount()));
  struct Open {
    std::uint32_t level;
    int index;
    int occurrence;  // 1-based when the entry repeats, else 0
  };
  std::vector<Open> open;
  for (int i = 0; i < parser.ItemCount(); ++i) {
    const CBLITEM& item = *parser.Item(i);
    while (!open.empty() && open.back().level >= item.Level) open.pop_back();
    // The origins may be fewer than the items; an item past their end counts as not repeating.
    const int own = static_cast<std::size_t>(i) < origins.size() ? origins[static_cast<std::size_t>(i)].ownOccurrence : -1;
    Named& n = named[static_cast<std::size_t>(i)];
    n.parent = open.empty() ? -1 : open.back().index;
    n.name = item.Descriptor;
    std::string subscripts;
    for (const Open& o : open)
      if (o.occurrence > 0) subscripts += (subscripts.empty() ? "" : ",") + std::to_string(o.occurrence);
    if (own >= 0) subscripts += (subscripts.empty() ? "" : ",") + std::to_string(own + 1);
    if (!subscripts.empty()) n.name += "(" + subscripts + ")";
    open.push_back({item.Level, i, own >= 0 ? own + 1 : 0});
  }
  return named;
}

// Indexes of the columns whose names are shared, by name.
std::map<std::string, std::vector<std::size_t>> Shared(const std::vector<std::string>& names) {
  std::map<std::string, std::vector<std::size_t>> byName;
  for (std::size_t c = 0; c < names.size(); ++c) byName[names[c]].push_back(c);
  std::erase_if(byName, [](const auto& entry) { return entry.second.size() < 2; });
  return byName;
}

}  // namespace

std::vector<std::string> SubscriptedItemNames(const CParserCBL& parser) {
  std::vector<Named> named = NameEveryItem(parser);
  std::vector<std::string> names;
  names.reserve(named.size());
  for (Named& n : named) names.push_back(std::move(n.name));
  return names;
}

std::vector<std::string> DataColumnNames(const CParserCBL& parser, const std::vector<int>& columns) {
  const std::vector<Named> named = NameEveryItem(parser);
  std::vector<std::string> names;
  std::vector<int> qualifier;  // the group a column's name is qualified by next
  for (int index : columns) {
    // An index out of range gets an empty name and no group, so names stay parallel to the
    // columns.
    const bool known = index >= 0 && static_cast<std::size_t>(index) < named.size();
    names.push_back(known ? named[static_cast<std::size_t>(index)].name : std::string());
    qualifier.push_back(known ? named[static_cast<std::size_t>(index)].parent : -1);
  }
  // Each round works from a snapshot of the clashes, so all members that still have a group are
  // qualified, not just the later ones. It ends because each step moves a qualifier outward, at
  // last to -1.
  for (bool changed = true; changed;) {
    changed = false;
    for (const auto& [name, members] : Shared(names))
      for (std::size_t c : members) {
        const int q = qualifier[c];
        if (q < 0) continue;
        names[c] += " OF " + std::string(parser.Item(q)->Descriptor);
        qualifier[c] = named[static_cast<std::size_t>(q)].parent;
        changed = true;
      }
  }
  // The first of the alike names stays as it is; the second gets " #2".
  for (const auto& [name, members] : Shared(names))
    for (std::size_t k = 1; k < members.size(); ++k) names[members[k]] += " #" + std::to_string(k + 1);
  return names;
}

}  // namespace rosk
