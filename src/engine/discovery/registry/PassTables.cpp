/*
 * Picks one table's lines out of a built-in list and gives the text behind the bar, as words or as
 * keys paired with roots.
 */
#include "engine/discovery/registry/PassTables.h"

#include "data/lists/RegistryPassKeys.h"
#include "data/lists/RegistryPassWords.h"

namespace {

std::vector<Text> TableOf(TBuiltinTexts lines, TextView table) {
  std::vector<Text> texts;
  for (TextView line : lines) {
    // Only the first bar divides: "a|b|c" gives table "a" the text "b|c". A line without a bar
    // belongs to no table.
    const size_t bar = line.find(u'|');
    if (bar != TextView::npos && line.substr(0, bar) == table) texts.emplace_back(line.substr(bar + 1));
  }
  return texts;
}

}  // namespace

std::vector<Text> RegPassWords(TextView table) { return TableOf(BuiltinList_RegistryPassWords(), table); }

std::vector<TRegPlace> RegPassPlaces(TextView table, std::initializer_list<platform::RegRoot> roots) {
  const std::vector<Text> keys = TableOf(BuiltinList_RegistryPassKeys(), table);
  std::vector<TRegPlace> places;
  // Roots A, B with keys x, y give Ax, Ay, Bx, By.
  for (platform::RegRoot root : roots)
    for (const Text& key : keys) places.push_back({root, key});
  return places;
}

Text RegPassKey(TextView table) {
  const std::vector<Text> keys = TableOf(BuiltinList_RegistryPassKeys(), table);
  return keys.empty() ? Text() : keys.front();
}
