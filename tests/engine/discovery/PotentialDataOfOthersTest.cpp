/*
 * Checks the step that takes from a program's potential data whatever belongs to other programs,
 * and the hashes of path beginnings offered by the same header. A test fills the data and
 * potential lists of some programs, enters them in a map and calls
 * DropOtherProgramsDataFromPotentialData once. The result is read from FDropped, where each
 * program records the items it was told to give up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/discovery/scan/PotentialDataOfOthers.h"

namespace {

// A program with the data lists of the app model. Not safe across threads.
struct TListedProgram {
  // Position 0 holds folders, 1 files, 2 registry keys and 3 registry values, in both arrays. The
  // accessors and ListOf rely on the same numbering.
  TStringList FData[4], FPotential[4];
  std::vector<Text> FDropped;

  const TStringList& Dirs() const { return FData[0]; }
  const TStringList& Files() const { return FData[1]; }
  const TStringList& RegKeys() const { return FData[2]; }
  const TStringList& RegEntries() const { return FData[3]; }
  const TStringList& PotDataDirs() const { return FPotential[0]; }
  const TStringList& PotDataFiles() const { return FPotential[1]; }
  const TStringList& PotDataKeys() const { return FPotential[2]; }
  const TStringList& PotDataEntries() const { return FPotential[3]; }
  // Only records the item and leaves FPotential as it was, so the lists do not change while they
  // are read, and an item dropped twice would show up twice.
  void DropPotentialData(TextView item) { FDropped.emplace_back(item); }
};

using TProgramMap = std::unordered_map<Text, std::shared_ptr<TListedProgram>>;

// The list a data item belongs in, by its shape.
size_t ListOf(TextView item) {
  if (item.starts_with(u"hkey_") || item.starts_with(u"HKEY_")) return item.find(u" : ") == TextView::npos ? 2 : 3;
  return item.ends_with(u'\\') ? 0 : 1;
}

// One program's own data, the other's data and a single potential item of the first; FDropped
// tells whether that item has to go.
struct TCase {
  const char* FWhat;
  std::vector<Text> FOwnData;
  std::vector<Text> FOtherData;
  Text FPotential;
  bool FDropped;
};

TEST(PotentialDataOfOthers, APotentialItemGoesWhenItIsInsideOrHoldsAnotherProgramsData) {
  const TCase cases[] = {
      {"another's folder itself", {}, {u"c:\\users\\u\\appdata\\roaming\\acme\\writer pro\\"},
       u"c:\\users\\u\\appdata\\roaming\\acme\\writer pro\\", true},
      {"another's value, case aside", {}, {u"hkey_classes_root\\muicache\\ : c:\\acme\\up.exe"},
       u"HKEY_CLASSES_ROOT\\MuiCache\\ : C:\\Acme\\up.exe", true},
      {"a file in another's folder", {}, {u"c:\\acme\\updater\\"}, u"c:\\acme\\updater\\log\\a.log", true},
      {"a value of another's key", {}, {u"hkey_current_user\\software\\acme\\pro\\"},
       u"hkey_current_user\\software\\acme\\pro\\ : lang", true},
      {"the maker's folder around both programs' data", {u"c:\\roaming\\harborlight\\sync\\"},
       {u"c:\\roaming\\harborlight\\updater\\"}, u"c:\\roaming\\harborlight\\", true},
      {"a key above another's value", {}, {u"hkey_current_user\\software\\acme\\pro\\ : lang"},
       u"hkey_current_user\\software\\acme\\", true},
      {"a folder above another's file, several levels up", {}, {u"c:\\data\\acme\\pro\\cfg\\x.ini"},
       u"c:\\data\\acme\\", true},
      {"an item both programs hold as data", {u"c:\\acme\\shared.ini"}, {u"c:\\acme\\shared.ini"},
       u"c:\\acme\\shared.ini", true},
      {"the maker's folder around its own data only", {u"c:\\roaming\\acme\\writer\\"}, {u"c:\\other\\"},
       u"c:\\roaming\\acme\\", false},
      {"an item nobody holds", {u"c:\\acme\\writer\\"}, {u"c:\\acme\\writer pro\\"}, u"c:\\acme\\common\\", false},
      {"a sibling folder of a longer name", {}, {u"c:\\acme\\writer pro\\"}, u"c:\\acme\\writer\\", false},
      {"a folder beside another's file of the same stem", {}, {u"c:\\acme\\writer"}, u"c:\\acme\\writer\\", false},
      {"a value whose name is a path in another's folder", {}, {u"c:\\acme\\updater\\"},
       u"hkey_classes_root\\muicache\\ : c:\\acme\\updater\\up.exe", false},
      {"a key beside another's value of the same key's parent", {}, {u"hkey_current_user\\software\\acme\\ : region"},
       u"hkey_current_user\\software\\acme\\writer\\", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FWhat);
    TProgramMap map;
    auto own = std::make_shared<TListedProgram>();
    auto other = std::make_shared<TListedProgram>();
    for (const Text& item : c.FOwnData) own->FData[ListOf(item)].Add(item);
    for (const Text& item : c.FOtherData) other->FData[ListOf(item)].Add(item);
    own->FPotential[ListOf(c.FPotential)].Add(c.FPotential);
    map.emplace(u"own", own);
    map.emplace(u"other", other);
    DropOtherProgramsDataFromPotentialData(map);
    // Compares the whole list, so an item dropped more than once fails too. The other program has
    // no potential data and must never be told to drop anything.
    EXPECT_EQ(own->FDropped, c.FDropped ? std::vector<Text>{c.FPotential} : std::vector<Text>{});
    EXPECT_TRUE(other->FDropped.empty());
  }
}

// A program keeps, as potential data, what only it holds; an item three
// programs share leaves every program's potential data.
TEST(PotentialDataOfOthers, OwnDataStaysAndSharedDataLeavesEveryProgram) {
  TProgramMap map;
  std::vector<std::shared_ptr<TListedProgram>> programs;
  for (const char16_t* id : {u"a", u"b", u"c"}) {
    programs.push_back(std::make_shared<TListedProgram>());
    map.emplace(id, programs.back());
  }
  // Each program holds the shared file and claims the folder around it, so each finds the file
  // among the data of the other two.
  for (auto& program : programs) {
    program->FData[1].Add(u"c:\\common\\shared.dll");
    program->FPotential[0].Add(u"c:\\common\\");
  }
  programs[0]->FData[0].Add(u"c:\\a\\");
  // Lies in c:\a\, which only the first program holds, so it must stay.
  programs[0]->FPotential[1].Add(u"c:\\a\\cache.db");
  DropOtherProgramsDataFromPotentialData(map);
  // One entry each, although two other programs give a reason for the drop.
  for (auto& program : programs) EXPECT_EQ(program->FDropped, std::vector<Text>{u"c:\\common\\"});
}

// A program entered under two keys does not see its own data as another's.
TEST(PotentialDataOfOthers, AProgramUnderTwoKeysKeepsItsOwnPotentialData) {
  TProgramMap map;
  auto program = std::make_shared<TListedProgram>();
  program->FData[0].Add(u"c:\\acme\\writer\\");
  program->FPotential[0].Add(u"c:\\acme\\");
  map.emplace(u"id", program);
  map.emplace(u"old id", program);
  DropOtherProgramsDataFromPotentialData(map);
  EXPECT_TRUE(program->FDropped.empty());
}

// Two siblings that each claim their own settings folder only as potential
// data: the maker's folder around both goes from both; an item both claim as
// potential data stays with both, for the removal to ask about.
TEST(PotentialDataOfOthers, TheMakersFolderAroundSiblingsPotentialDataGoesFromBoth) {
  TProgramMap map;
  auto sync = std::make_shared<TListedProgram>();
  auto updater = std::make_shared<TListedProgram>();
  map.emplace(u"sync", sync);
  map.emplace(u"updater", updater);
  // Both claim the updater folder, and equal claims cancel nothing. The folder around it goes,
  // because for either program it also contains a folder that the other one claims. Lying inside a
  // folder the other merely claims is no reason for a drop, or the updater folder would go too.
  for (TListedProgram* program : {sync.get(), updater.get()}) {
    program->FPotential[0].Add(u"c:\\roaming\\harborlight\\");
    program->FPotential[0].Add(u"c:\\roaming\\harborlight\\updater\\");
  }
  sync->FPotential[0].Add(u"c:\\roaming\\harborlight\\sync\\");
  DropOtherProgramsDataFromPotentialData(map);
  EXPECT_EQ(sync->FDropped, std::vector<Text>{u"c:\\roaming\\harborlight\\"});
  EXPECT_EQ(updater->FDropped, std::vector<Text>{u"c:\\roaming\\harborlight\\"});
}

// Enough programs with deep paths that the tables outgrow the room reserved
// for them: each still tells its own folders from its neighbour's.
TEST(PotentialDataOfOthers, ManyProgramsWithDeepDataTellTheirOwnFromTheirNeighbours) {
  constexpr int kPrograms = 150;
  // The remainder closes the circle: the neighbour of program 149 is program 0, whose folder is
  // c:\v0\app\.
  const auto folderOf = [](int i) {
    const std::string number = std::to_string(i % kPrograms);
    return u"c:\\v" + Text(number.begin(), number.end()) + u"\\app\\";
  };
  TProgramMap map;
  std::vector<std::shared_ptr<TListedProgram>> programs;
  for (int i = 0; i < kPrograms; ++i) {
    auto program = std::make_shared<TListedProgram>();
    // Program 7 holds a file deep below c:\v7\app\, claims its own readme.txt and claims
    // c:\v8\app\a\b\, which is around the main.dll of program 8. Only that last claim may be
    // dropped.
    program->FData[1].Add(folderOf(i) + u"a\\b\\c\\d\\e\\main.dll");
    program->FPotential[1].Add(folderOf(i) + u"readme.txt");
    program->FPotential[0].Add(folderOf(i + 1) + u"a\\b\\");
    const std::string key = std::to_string(i);
    map.emplace(Text(key.begin(), key.end()), program);
    programs.push_back(program);
  }
  DropOtherProgramsDataFromPotentialData(map);
  for (int i = 0; i < kPrograms; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(programs[i]->FDropped, std::vector<Text>{folderOf(i + 1) + u"a\\b\\"});
  }
}

}  // namespace

namespace {

TEST(PotentialDataOfOthers, ABeginningHashesFromThePathsPassAsItDoesAlone) {
  const Text paths[] = {u"", u"c:", u"c:\\acme\\", u"c:\\acme\\writer pro\\cfg\\x.ini",
                        u"hkey_current_user\\software\\acme\\pro\\ : lang"};
  // One object serves all paths in turn, so Start must leave nothing of the path before.
  TPrefixHashes hashes;
  for (const Text& path : paths) {
    SCOPED_TRACE(std::string(path.begin(), path.end()));
    hashes.Start(path);
    // Runs from the empty beginning to the full path, both included. The parts are views into the
    // very text given to Start, which lets OfPart use what it has already computed.
    for (size_t length = 0; length <= path.size(); ++length)
      EXPECT_EQ(hashes.OfPart(TextView(path).substr(0, length)), TPrefixHashes::Of(TextView(path).substr(0, length)));
    // A text elsewhere, or one that runs past the path, is hashed alone.
    const Text copy = path + u"\\";
    EXPECT_EQ(hashes.OfPart(copy), TPrefixHashes::Of(copy));
  }
  EXPECT_NE(TPrefixHashes::Of(u"c:\\acme\\a"), TPrefixHashes::Of(u"c:\\acme\\b"));
  EXPECT_NE(TPrefixHashes::Of(u"c:\\acme"), TPrefixHashes::Of(u"c:\\acme\\"));
}

}  // namespace
