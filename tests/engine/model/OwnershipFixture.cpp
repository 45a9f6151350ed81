/*
 * Builds a repeatable test machine from fixed word tables and runs it through the attribution.
 * Programs makes the program descriptions, and Items derives files, folders and registry keys from
 * their fields and mixes in items of absent programs. Install enters the programs into the app
 * index, and Attribute then hands over the items, so it has to come second. An item's owner is an
 * index, which means Items and Install must get the same list in the same order.
 */
#include "engine/model/OwnershipFixture.h"

#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/containers/StringList.h"

namespace ownership {
namespace {

// Programs returns these rows first and in this order, so a small count sees nothing else. The two
// updaters share the file name "updater": their prefetch items carry no trace of the vendor.
const std::vector<TProgramSpec> kFamilies = {
    {u"Zorbit", u"Zorbit Labs", u"Zorbit", u"zorbit"},
    {u"Zorbit Pro", u"Zorbit Labs", u"Zorbit Pro", u"zorbitpro"},
    {u"Zorbit Tools", u"Zorbit Labs", u"Zorbit Tools", u"zorbittools"},
    {u"Foo Pro", u"Acmeware Inc", u"Foo Pro", u"foopro"},
    {u"Foo Tools", u"Brindle Ltd", u"Foo Tools", u"footools"},
    {u"Notepad", u"Plainsoft", u"Notepad", u"notepad"},
    {u"Notepad++", u"Don Hoang", u"Notepad++", u"notepad++"},
    {u"Quillsoft Updater", u"Quillsoft", u"Quillsoft\\Updater", u"updater"},
    {u"Brightwave Updater", u"Brightwave Inc", u"Brightwave\\Updater", u"updater"},
    {u"Kestrel", u"Vantor Ltd", u"Kestrel", u"kestrel"},
    {u"Orchid Reader", u"Kestrel Inc", u"Kestrel Inc\\Orchid Reader", u"orchid"},
};
const Text kFirstWords[] = {u"Nimbus", u"Halcyon", u"Pexel", u"Tarnwick", u"Vireo",
                            u"Glimmer", u"Ostrak", u"Brevik", u"Cindral", u"Dunmore"};
const Text kSecondWords[] = {u"Sync", u"Backup", u"Studio", u"Mail", u"Player"};
const Text kPublishers[] = {u"Arlen Corp", u"Bexley GmbH", u"Corvid Systems", u"Delmar Inc",
                            u"Evenfall Ltd", u"Fenwick Co", u"Gastrell AG"};
const Text kSyllables[] = {u"ka", u"lo", u"mer", u"dra", u"vin", u"sel", u"tor", u"bex", u"qua", u"ren", u"zul", u"fi"};
const Text kPublisherForms[] = {u"Inc", u"Ltd", u"GmbH", u"Corp"};
// These names must stay out of the tables above, since Items marks everything made from them as
// having no owner.
const Text kAbsentNames[] = {u"Trellium Forge", u"Wexmoor Chart", u"Yardley Scope", u"Quenby Draw", u"Sorrel Mixer"};
const Text kSubs[] = {u"data", u"cache", u"plugins", u"profiles", u"themes", u"lang", u"skins", u"presets"};

// A small linear congruential generator: identical on every platform. One owner, one thread.
class TSequence {
 public:
  uint32_t Next() {
    // The unsigned state wraps at 32 bits by definition. The low eight bits are dropped because
    // they repeat in short cycles in such a generator, which leaves results below 2^24.
    FState = FState * 1664525u + 1013904223u;
    return FState >> 8;
  }
  // `n` must be above zero, as it is the divisor; the result lies in 0 to n - 1.
  int32_t Below(int32_t n) { return static_cast<int32_t>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t FState = 20261215u;
};

Text Hex8(uint32_t value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  Text text(8, u'0');
  // Fills from the right, four bits a step, so 31 becomes "0000001F" and the text always has eight
  // digits.
  for (int32_t i = 7; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 15u];
  return text;
}

// Only a to z change; "notepad++" becomes "NOTEPAD++".
Text Upper(TextView text) {
  Text result(text);
  for (char16_t& c : result)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return result;
}

// A made-up capitalised word of three syllables, distinct for every n below 1,728.
Text MadeUpWord(int32_t n) {
  // Reads `n` as a number in base 12 with the lowest digit first: 50 is 2 + 4 * 12, which gives
  // "mer", "vin", "ka" and so "Mervinka". From 1,728 on the words repeat.
  constexpr int32_t kCount = static_cast<int32_t>(std::size(kSyllables));
  Text word = kSyllables[n % kCount] + kSyllables[(n / kCount) % kCount] + kSyllables[(n / kCount / kCount) % kCount];
  word[0] = static_cast<char16_t>(word[0] - u'a' + u'A');
  return word;
}

// Without a blank, find returns npos and substr yields the whole text.
Text FirstWord(TextView text) { return Text(text.substr(0, text.find(u' '))); }

// One item of program `p` of the given kind: the term a pass would find
// beside it, and the item.
TFoundItem ItemOf(const TProgramSpec& spec, int32_t p, int32_t kind, const Text& sub, TSequence& seq) {
  const Text folder = u"C:\\Program Files\\" + spec.FFolder + u"\\";
  const Text exe = folder + spec.FExe + u".exe";
  const Text vendorKey = u"HKEY_CURRENT_USER\\Software\\" + FirstWord(spec.FPublisher) + u"\\" + spec.FName + u"\\";
  // In kinds 0, 1, 2 and 5 the item is its own search term. In the others the term points to the
  // program while the item lies elsewhere, as with kind 4, where a command line accompanies a
  // class key.
  switch (kind) {
    case 0: {
      const Text file = folder + sub + u"\\" + spec.FExe + u"_" + sub + u".dll";
      return {file, file, TPathType::ptFile, TDataType::dtFile, p};
    }
    case 1: {
      const Text dir = u"C:\\Users\\x\\AppData\\Roaming\\" + spec.FFolder + u"\\" + sub + u"\\";
      return {dir, dir, TPathType::ptDir, TDataType::dtDir, p};
    }
    case 2: return {vendorKey + sub + u"\\", vendorKey + sub + u"\\", TPathType::ptRegKey, TDataType::dtKey, p};
    case 3:
      return {spec.FName, u"C:\\ProgramData\\" + spec.FName + u"\\" + sub + u"\\", TPathType::ptDir,
              TDataType::dtAppName, p};
    case 4:
      return {u"\"" + exe + u"\" --" + sub, u"HKEY_CLASSES_ROOT\\" + spec.FExe + u"." + sub + u"\\shell\\open\\command\\",
              TPathType::ptRegKey, TDataType::dtAny, p};
    case 5: {
      // The one place that draws from the sequence here, so the number of prefetch items made
      // shifts the later draws in Items.
      const Text pf = u"C:\\Windows\\Prefetch\\" + Upper(spec.FExe) + u".EXE-" + Hex8(seq.Next()) + u".pf";
      return {pf, pf, TPathType::ptFile, TDataType::dtFile, p};
    }
    default:
      return {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + spec.FName + u"\\",
              vendorKey + u"Settings\\" + sub + u"\\", TPathType::ptRegKey, TDataType::dtKey, p};
  }
}

}  // namespace

std::vector<TProgramSpec> Programs(int32_t count) {
  std::vector<TProgramSpec> programs;
  for (const TProgramSpec& spec : kFamilies) {
    // Tested before each push, so a count of 0 gives an empty list.
    if (static_cast<int32_t>(programs.size()) == count) return programs;
    programs.push_back(spec);
  }
  constexpr int32_t kFirsts = static_cast<int32_t>(std::size(kFirstWords));
  constexpr int32_t kSeconds = static_cast<int32_t>(std::size(kSecondWords));
  constexpr int32_t kPairs = kFirsts * kSeconds;
  constexpr int32_t kProgramsPerPublisher = 4;
  for (int32_t i = 0; static_cast<int32_t>(programs.size()) < count; ++i) {
    Text name;
    Text publisher;
    if (i < kPairs) {
      // Ten first words shared by up to five programs each, seven publishers.
      name = kFirstWords[i % kFirsts] + u" " + kSecondWords[i / kFirsts];
      // For i = 13 the name is "Tarnwick Backup" and the publisher number 6, "Gastrell AG".
      // Programs with the same first word are ten apart, which never lands on the same one of
      // seven publishers within five steps.
      publisher = kPublishers[static_cast<size_t>(i) % std::size(kPublishers)];
    } else {
      // Beyond them, as on a large machine: own names, a few programs per publisher.
      name = MadeUpWord(i) + u" " + kSecondWords[i % kSeconds];
      // Four consecutive values of `i` share a firm. For i = 50 the firm is 12, its word is number
      // 112, and the publisher reads "Vinrenka Inc".
      const int32_t firm = i / kProgramsPerPublisher;
      publisher = MadeUpWord(firm + 2 * kPairs) + u" " + kPublisherForms[static_cast<size_t>(firm) % std::size(kPublisherForms)];
    }
    Text exe = name;
    for (char16_t& c : exe)
      if (c == u' ') c = u'_';
    programs.push_back({name, publisher, name, exe});
  }
  return programs;
}

std::vector<TFoundItem> Items(const std::vector<TProgramSpec>& programs, int32_t perProgram, int32_t unowned) {
  TSequence seq;
  std::vector<TFoundItem> items;
  constexpr int32_t kKinds = 7;
  constexpr int32_t kSubCount = static_cast<int32_t>(std::size(kSubs));
  // Rounds run outside and programs inside, so neighbouring items belong to different programs.
  for (int32_t n = 0; n < perProgram; ++n) {
    for (size_t p = 0; p < programs.size(); ++p) {
      // The number grows each time the eight words are used up: round 0 gives "data0", round 8
      // "data1". No two rounds share a name.
      const Text sub = kSubs[n % kSubCount] + IntToStr(n / kSubCount);
      // Adding `p` lets programs start at different kinds; seven rounds take each program through
      // all of them once.
      items.push_back(ItemOf(programs[p], static_cast<int32_t>(p), (n + static_cast<int32_t>(p)) % kKinds, sub, seq));
    }
  }
  const int32_t absentCount = static_cast<int32_t>(std::size(kAbsentNames));
  std::vector<TFoundItem> absentItems;
  for (int32_t n = 0; n < unowned; ++n) {
    const Text& name = kAbsentNames[n % absentCount];
    const TProgramSpec absent{name, u"Nobody Inc", name, FirstWord(name)};
    absentItems.push_back(ItemOf(absent, -1, n % kKinds, kSubs[n % kSubCount] + IntToStr(n), seq));
  }
  // Spread through the scan, as passes meet them.
  std::vector<TFoundItem> mixed;
  mixed.reserve(items.size() + absentItems.size());
  size_t nextAbsent = 0;
  for (const TFoundItem& item : items) {
    // With 500 items and 50 unowned ones, about one draw in ten puts an absent item in front.
    // Those left over are appended after the loop, so none is lost.
    if (nextAbsent < absentItems.size() && seq.Below(static_cast<int32_t>(items.size())) < unowned)
      mixed.push_back(absentItems[nextAbsent++]);
    mixed.push_back(item);
  }
  while (nextAbsent < absentItems.size()) mixed.push_back(absentItems[nextAbsent++]);
  items.swap(mixed);
  return items;
}

std::vector<TApp*> Install(const std::vector<TProgramSpec>& programs) {
  std::vector<TApp*> apps;
  for (const TProgramSpec& spec : programs) {
    // These paths must be spelled as in ItemOf: the uninstall key here is the exact term of its
    // last kind, and the folder is the root of its kind 0 files.
    TStringList paths;
    paths.Add(u"C:\\Program Files\\" + spec.FFolder + u"\\");
    paths.Add(u"C:\\Program Files\\" + spec.FFolder + u"\\" + spec.FExe + u".exe");
    paths.Add(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + spec.FName + u"\\");
    // The result is stored whatever it is, which keeps position i in line with owner index i.
    apps.push_back(FindApp_AddOrGetApp(spec.FName, spec.FPublisher, 1, paths, u"OwnershipFixture", TAppType::appNormal));
  }
  return apps;
}

void Attribute(const std::vector<TFoundItem>& items) {
  for (const TFoundItem& item : items)
    FindApp_AddDataToAppIfExists_Entry(item.FTerm, item.FTerm, item.FItem, item.FItemType, item.FTermType,
                                       u"OwnershipFixture", false, false);
}

}  // namespace ownership
