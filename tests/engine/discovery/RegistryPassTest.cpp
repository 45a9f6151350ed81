// The registry passes' shared walk, item notation and offer.
#include <algorithm>

#include "engine/discovery/PassFixture.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/RegReadAhead.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/registry/ScanReadAhead.h"
#include "engine/knowledge/facts/RegistryReader.h"
#include "engine/knowledge/globals/EngineGlobals.h"

namespace {

using platform::RegRoot;

class RegistryPass : public PassTest {};

// The node goes right after a leading SOFTWARE part, matched in any case and left as spelt, and
// otherwise to the front of the path. "Local Settings\Software\Microsoft\" has Software only as
// its second part, so its twin begins with Wow6432Node.
TEST_F(RegistryPass, TwinPathsSitBelowSoftwareOrAtTheTop) {
  const std::pair<Text, Text> cases[] = {
      {u"AppID\\", u"Wow6432Node\\AppID\\"},
      {u"Local Settings\\Software\\Microsoft\\", u"Wow6432Node\\Local Settings\\Software\\Microsoft\\"},
      {u"SOFTWARE\\Microsoft\\Installer\\", u"SOFTWARE\\Wow6432Node\\Microsoft\\Installer\\"},
      {u"software\\x\\", u"software\\Wow6432Node\\x\\"},
  };
  for (const auto& [path, twin] : cases) EXPECT_EQ(WowTwinPath(path), twin) << TextToUtf8(path);
}

// A key item ends in exactly one backslash, added when the path has none and not doubled when it
// has. A root given as text keeps its spelling, as the lower-case hkey_local_machine shows. A
// value item is the key item, then " : " and the value's name.
TEST_F(RegistryPass, ItemsUseTheLongRootAndTheAtSignForTheDefaultValue) {
  EXPECT_EQ(RegKeyItem(RegRoot::ClassesRoot, u"CLSID\\{1}"), u"HKEY_CLASSES_ROOT\\CLSID\\{1}\\");
  EXPECT_EQ(RegKeyItem(RegRoot::Users, u".DEFAULT\\Software\\"), u"HKEY_USERS\\.DEFAULT\\Software\\");
  EXPECT_EQ(RegKeyItem(u"hkey_local_machine", u"SOFTWARE\\x"), u"hkey_local_machine\\SOFTWARE\\x\\");
  EXPECT_EQ(RegValueItem(u"HKEY_CLASSES_ROOT\\mailto\\", u""), u"HKEY_CLASSES_ROOT\\mailto\\ : @");
  EXPECT_EQ(RegValueItem(u"HKEY_CLASSES_ROOT\\mailto", u"Path"), u"HKEY_CLASSES_ROOT\\mailto\\ : Path");
}

// Only alpha.exe lies under a path that the table spells out with its twin flag set; beta.exe is
// reached through the twin of that same entry.
TEST_F(RegistryPass, TheWalkReadsEachKeyThenItsTwinInTableOrder) {
  m.reg.CreateKey(RegRoot::ClassesRoot, u"AppID\\alpha.exe");
  m.reg.CreateKey(RegRoot::ClassesRoot, u"Wow6432Node\\AppID\\beta.exe");
  m.reg.CreateKey(RegRoot::Users, u".DEFAULT\\Software\\Classes\\AppID\\gamma.exe");
  // The last field asks for the twin to be walked too. The "Missing\" entry matches no key in
  // either place: it must add nothing and must not stop the walk before the third entry.
  const TRegPassKey table[] = {{RegRoot::ClassesRoot, u"AppID\\", true},
                               {RegRoot::ClassesRoot, u"Missing\\", true},
                               {RegRoot::Users, u".DEFAULT\\Software\\Classes\\AppID\\", false}};
  std::vector<Text> items;
  ForEachRegSubKey(table, [&](const TRegSubKey& sub) {
    items.push_back(sub.Item());
    return true;
  });
  const std::vector<Text> expected = {u"HKEY_CLASSES_ROOT\\AppID\\alpha.exe\\",
                                      u"HKEY_CLASSES_ROOT\\Wow6432Node\\AppID\\beta.exe\\",
                                      u"HKEY_USERS\\.DEFAULT\\Software\\Classes\\AppID\\gamma.exe\\"};
  EXPECT_EQ(items, expected);

  // The count is 1 at alpha.exe, which answers true, and 2 at beta.exe, which answers false. So
  // gamma.exe, in a later table entry, is not visited: false ends the whole walk and not just the
  // current key.
  int32_t visits = 0;
  ForEachRegSubKey(table, [&](const TRegSubKey&) { return ++visits < 2; });
  EXPECT_EQ(visits, 2) << "a visit answering false ends the walk";
}

// Names of several lengths pass through the walk's one name buffer.
TEST_F(RegistryPass, TheWalkReadsTheScansListingReadAheadWhereItIs) {
  m.reg.CreateKey(RegRoot::ClassesRoot, u"AppID\\a-rather-long-first-name.exe");
  m.reg.CreateKey(RegRoot::ClassesRoot, u"AppID\\b.exe");
  // This is the reader that the walk itself consults, not a local one, so what is queued here has
  // to be cleared again before the test ends.
  TRegReadAhead& reads = ScanReadsAhead();
  reads.QueueSubKeyNames(RegRoot::ClassesRoot, u"AppID\\");
  // Each call makes one read and answers whether more are waiting, so the empty body drains the
  // queue.
  while (reads.ReadUntil(0)) {
  }
  // This key tells the two sources apart: the listing read ahead has two names, the registry now
  // has three.
  m.reg.CreateKey(RegRoot::ClassesRoot, u"AppID\\c-made-after-the-reading.exe");
  // The listing read ahead answers only while a scan runs. The flag is global, so it is put back
  // before the checks of the registry's own answer.
  GLOB_ScanRunning = true;
  std::vector<Text> read;
  // Addresses are compared, not contents: had the names been copied into `read`, the reference
  // returned would point there instead of at the stored list.
  const bool inPlace = &KeySubKeyNamesRef(RegRoot::ClassesRoot, u"AppID\\", read) ==
                       reads.FindSubKeyNames(RegRoot::ClassesRoot, u"AppID\\");
  platform::RegNameList kept;
  // A name already in the list shows that the call replaces the contents and does not append to
  // them.
  kept.push_back(u"left-from-the-last-key.exe");
  KeySubKeyNamesInto(RegRoot::ClassesRoot, u"AppID\\", kept);
  // Copied now because `kept` is filled again further down.
  const std::vector<Text> copied(kept.begin(), kept.end());
  const TRegPassKey table[] = {{RegRoot::ClassesRoot, u"AppID\\", false}};
  std::vector<Text> names;
  ForEachRegSubKey(table, [&](const TRegSubKey& sub) {
    names.push_back(sub.FName);
    return true;
  });
  GLOB_ScanRunning = false;
  reads.Clear();
  EXPECT_TRUE(inPlace) << "the listing read ahead is answered, not a copy of it";
  // The walk's own order is not tested here. `copied` is left unsorted, so comparing it with
  // `names` also expects the listing to come in ascending order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<Text>{u"a-rather-long-first-name.exe", u"b.exe"}));
  EXPECT_EQ(copied, names) << "a kept list takes the listing read ahead alone";
  EXPECT_EQ(KeySubKeyNames(RegRoot::ClassesRoot, u"AppID\\").size(), 3u) << "outside a scan the registry answers";
  EXPECT_EQ(KeySubKeyNamesInto(RegRoot::ClassesRoot, u"AppID\\", kept).size(), 3u);
  // `kept` held three names from the call before; a missing key must empty it and not leave them
  // standing.
  EXPECT_TRUE(KeySubKeyNamesInto(RegRoot::ClassesRoot, u"NoSuchKey\\", kept).empty());
}

// The listing and the single reads are two ways to the same values, so the test compares them with
// each other and not with fixed answers. A change to how one treats a type must be made to the
// other as well.
TEST_F(RegistryPass, AKeysListedValuesAnswerAsReadingEachOne) {
  const Text key = u"SOFTWARE\\Quartzline";
  m.reg.SetValue(RegRoot::LocalMachine, key, platform::RegValue::Sz(u"DisplayName", u"Quartzline"));
  m.reg.SetValue(RegRoot::LocalMachine, key, platform::RegValue::Sz(u"Path", u"%ProgramFiles%\\Q", platform::RegType::ExpandSz));
  m.reg.SetValue(RegRoot::LocalMachine, key, platform::RegValue::Dword(u"SystemComponent", 1));
  // 2 to the power of 40 does not fit in 32 bits: a listing that cut it would answer 0.
  m.reg.SetValue(RegRoot::LocalMachine, key, platform::RegValue::Qword(u"Size", 1ull << 40));
  m.reg.SetValue(RegRoot::LocalMachine, key, platform::RegValue::Binary(u"Blob", {1, 2}));
  // The second key does not exist. A listing can still be built from it, and must then answer as a
  // failed read does for every name.
  for (const Text& path : {key, Text(u"SOFTWARE\\Missing")}) {
    const TKeyValueListing listing(RegRoot::LocalMachine, path);
    // The names cover a different case, each stored type, a value that is absent and the default
    // value, which this key does not have.
    for (const TextView name : {u"displayname", u"Path", u"SystemComponent", u"Size", u"Blob", u"Absent", u""}) {
      EXPECT_EQ(listing.TextOf(name), ReadKeyText(RegRoot::LocalMachine, path, name)) << TextToUtf8(name);
      EXPECT_EQ(listing.NumberOf(name), ReadKeyNumber(RegRoot::LocalMachine, path, name)) << TextToUtf8(name);
      platform::RegValue read;
      // Find tells whether the value exists, which the text alone cannot: an absent value and an
      // empty one may read alike.
      EXPECT_EQ(listing.Find(name) != nullptr,
                GLOB_Registry->ReadValue(RegRoot::LocalMachine, path, name, read) == platform::Status::Ok)
          << TextToUtf8(name);
    }
  }
}

TEST_F(RegistryPass, AnOfferedItemGoesToTheOwnerOfItsTermOrWaitsInTheQueue) {
  TApp* app = FindApp_AddOrGetApp(u"VLC media player", u"", 1, TStringList(), u"test", TAppType::appNotSet);
  ASSERT_NE(app, nullptr);
  const Text item = u"HKEY_CLASSES_ROOT\\VLC.mp4\\";
  EXPECT_TRUE(OfferRegItem(u"VLC media player", u"VLC media player", item, TPathType::ptRegKey, TDataType::dtAppName,
                           u"test-1"));
  EXPECT_TRUE(app->HasData(item, 0));
  // The queue is measured before the offer, so the check holds whatever is waiting in it already.
  const size_t queued = GLOB_FindAdd_NoHits->size();
  EXPECT_FALSE(OfferRegItem(u"Quartzline", u"Quartzline", u"HKEY_CLASSES_ROOT\\Quartzline\\", TPathType::ptRegKey,
                            TDataType::dtAppName, u"test-2"));
  // This must stop the test on failure, since back() on an empty queue is undefined.
  ASSERT_EQ(GLOB_FindAdd_NoHits->size(), queued + 1);
  EXPECT_EQ(GLOB_FindAdd_NoHits->back().CallerID, u"test-2");
}

// What was read ahead answers as the pass's own read would have, the missing
// and the unreadable included, and nothing answers before it was read.
TEST_F(RegistryPass, ReadsAheadAnswerAsTheRegistryDidWhenRead) {
  AddKey(RegRoot::ClassesRoot, u"CLSID\\{1}", {{u"", u"Quartz Class"}});
  AddKey(RegRoot::ClassesRoot, u"CLSID\\{1}\\InprocServer32", {{u"", u"C:\\Quartz\\q.dll"}});
  m.reg.SetValue(RegRoot::ClassesRoot, u"CLSID\\{1}", platform::RegValue::Dword(u"Number", 7));
  // A key without values that is not among the texts below: its answer can come only from the
  // reads queued by the listing's callback.
  AddKey(RegRoot::ClassesRoot, u"CLSID\\{2}", {});
  const std::pair<Text, Text> texts[] = {{u"CLSID\\{1}", u""},
                                         {u"CLSID\\{1}\\InprocServer32", u""},
                                         {u"CLSID\\{1}", u"Number"},  // no text
                                         {u"CLSID\\{1}", u"Missing"},
                                         {u"CLSID\\{3}", u""}};  // no key
  TRegReadAhead reads;
  // Each listed id's default value, queued as the names come.
  reads.QueueSubKeyNames(RegRoot::ClassesRoot, u"CLSID\\",
                         [](TRegReadAhead& r, RegRoot root, const Text& path, const std::vector<Text>& names) {
                           // The path comes with its closing backslash, so path and name join to
                           // "CLSID\{1}", the spelling that the look-ups below use. The callback
                           // adds to the same queue that is being drained.
                           for (const Text& name : names) r.QueueText(root, path + name, u"");
                         });
  for (const auto& [path, name] : texts) reads.QueueText(RegRoot::ClassesRoot, path, name);
  // A number, a value that is text, and no key.
  const std::pair<Text, Text> numbers[] = {{u"CLSID\\{1}", u"Number"}, {u"CLSID\\{1}", u""}, {u"CLSID\\{3}", u"Number"}};
  for (const auto& [path, name] : numbers) reads.QueueNumber(RegRoot::ClassesRoot, path, name);
  EXPECT_EQ(reads.FindSubKeyNames(RegRoot::ClassesRoot, u"CLSID\\"), nullptr) << "queued, not read";
  int rounds = 0;
  while (reads.ReadUntil(0)) ++rounds;  // a tick already past: one read a call
  // One listing, five texts, three numbers and two texts queued by the callback for {1} and {2}
  // make 11 reads. The last call answers false and is not counted, which leaves 10. The default
  // value of {1} is queued twice and read twice: equal requests are not merged.
  EXPECT_EQ(rounds, 1 + 5 + 3 + 2 - 1);
  const std::vector<Text>* names = reads.FindSubKeyNames(RegRoot::ClassesRoot, u"CLSID\\");
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(*names, KeySubKeyNames(RegRoot::ClassesRoot, u"CLSID\\"));
  for (const auto& [path, name] : texts) {
    const Text* text = reads.FindText(RegRoot::ClassesRoot, path, name);
    ASSERT_NE(text, nullptr) << TextToUtf8(path) << " " << TextToUtf8(name);
    EXPECT_EQ(*text, ReadKeyText(RegRoot::ClassesRoot, path, name)) << TextToUtf8(path) << " " << TextToUtf8(name);
  }
  for (const auto& [path, name] : numbers) {
    // Two levels of absence: a null pointer means the value was not read, while an empty optional
    // behind the pointer means it was read and gave no number.
    const std::optional<uint64_t>* number = reads.FindNumber(RegRoot::ClassesRoot, path, name);
    ASSERT_NE(number, nullptr) << TextToUtf8(path) << " " << TextToUtf8(name);
    EXPECT_EQ(*number, ReadKeyNumber(RegRoot::ClassesRoot, path, name)) << TextToUtf8(path) << " " << TextToUtf8(name);
  }
  EXPECT_EQ(*reads.FindNumber(RegRoot::ClassesRoot, u"CLSID\\{1}", u"Number"), 7u);
  EXPECT_NE(reads.FindText(RegRoot::ClassesRoot, u"CLSID\\{2}", u""), nullptr) << "from the listing";
  // The answers are the registry's when read; the key names are taken as queued.
  m.reg.SetValue(RegRoot::ClassesRoot, u"CLSID\\{1}", platform::RegValue::Sz(u"", u"Changed"));
  EXPECT_EQ(*reads.FindText(RegRoot::ClassesRoot, u"CLSID\\{1}", u""), u"Quartz Class");
  // Registry paths ignore case, but these look-ups do not: a pass must ask with the spelling and
  // the root that were queued, or it finds nothing.
  EXPECT_EQ(reads.FindText(RegRoot::ClassesRoot, u"clsid\\{1}", u""), nullptr);
  EXPECT_EQ(reads.FindText(RegRoot::Users, u"CLSID\\{1}", u""), nullptr);
  reads.Clear();
  EXPECT_TRUE(reads.Empty());
  EXPECT_EQ(reads.FindText(RegRoot::ClassesRoot, u"CLSID\\{1}", u""), nullptr);
  EXPECT_EQ(reads.FindNumber(RegRoot::ClassesRoot, u"CLSID\\{1}", u"Number"), nullptr);
}

}  // namespace
