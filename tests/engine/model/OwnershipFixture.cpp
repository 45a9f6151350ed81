#include "engine/model/OwnershipFixture.h"

#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/containers/StringList.h"

namespace ownership {
namespace {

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
const Text kAbsentNames[] = {u"Trellium Forge", u"Wexmoor Chart", u"Yardley Scope", u"Quenby Draw", u"Sorrel Mixer"};
const Text kSubs[] = {u"data", u"cache", u"plugins", u"profiles", u"themes", u"lang", u"skins", u"presets"};

// A small linear congruential generator: identical on every platform.
class TSequence {
 public:
  uint32_t Next() {
    FState = FState * 1664525u + 1013904223u;
    return FState >> 8;
  }
  int32_t Below(int32_t n) { return static_cast<int32_t>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t FState = 20261215u;
};

Text Hex8(uint32_t value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  Text text(8, u'0');
  for (int32_t i = 7; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 15u];
  return text;
}

Text Upper(TextView text) {
  Text result(text);
  for (char16_t& c : result)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return result;
}

Text FirstWord(TextView text) { return Text(text.substr(0, text.find(u' '))); }

// One item of program `p` of the given kind: the term a pass would find
// beside it, and the item.
TFoundItem ItemOf(const TProgramSpec& spec, int32_t p, int32_t kind, const Text& sub, TSequence& seq) {
  const Text folder = u"C:\\Program Files\\" + spec.FFolder + u"\\";
  const Text exe = folder + spec.FExe + u".exe";
  const Text vendorKey = u"HKEY_CURRENT_USER\\Software\\" + FirstWord(spec.FPublisher) + u"\\" + spec.FName + u"\\";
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
    if (static_cast<int32_t>(programs.size()) == count) return programs;
    programs.push_back(spec);
  }
  constexpr int32_t kFirsts = static_cast<int32_t>(std::size(kFirstWords));
  constexpr int32_t kSeconds = static_cast<int32_t>(std::size(kSecondWords));
  for (int32_t i = 0; static_cast<int32_t>(programs.size()) < count; ++i) {
    Text name = kFirstWords[i % kFirsts] + u" " + kSecondWords[(i / kFirsts) % kSeconds];
    // Beyond the word pairs, a numbered edition keeps every name distinct.
    if (i >= kFirsts * kSeconds) name += u" " + IntToStr(i / (kFirsts * kSeconds) + 1);
    Text exe = name;
    for (char16_t& c : exe)
      if (c == u' ') c = u'_';
    programs.push_back({name, kPublishers[i % std::size(kPublishers)], name, exe});
  }
  return programs;
}

std::vector<TFoundItem> Items(const std::vector<TProgramSpec>& programs, int32_t perProgram, int32_t unowned) {
  TSequence seq;
  std::vector<TFoundItem> items;
  constexpr int32_t kKinds = 7;
  constexpr int32_t kSubCount = static_cast<int32_t>(std::size(kSubs));
  for (int32_t n = 0; n < perProgram; ++n) {
    for (size_t p = 0; p < programs.size(); ++p) {
      const Text sub = kSubs[n % kSubCount] + IntToStr(n / kSubCount);
      items.push_back(ItemOf(programs[p], static_cast<int32_t>(p), (n + static_cast<int32_t>(p)) % kKinds, sub, seq));
    }
  }
  const int32_t absentCount = static_cast<int32_t>(std::size(kAbsentNames));
  for (int32_t n = 0; n < unowned; ++n) {
    const Text& name = kAbsentNames[n % absentCount];
    const TProgramSpec absent{name, u"Nobody Inc", name, FirstWord(name)};
    TFoundItem item = ItemOf(absent, -1, n % kKinds, kSubs[n % kSubCount] + IntToStr(n), seq);
    // Spread through the scan, as passes meet them.
    items.insert(items.begin() + seq.Below(static_cast<int32_t>(items.size()) + 1), item);
  }
  return items;
}

std::vector<TApp*> Install(const std::vector<TProgramSpec>& programs) {
  std::vector<TApp*> apps;
  for (const TProgramSpec& spec : programs) {
    TStringList paths;
    paths.Add(u"C:\\Program Files\\" + spec.FFolder + u"\\");
    paths.Add(u"C:\\Program Files\\" + spec.FFolder + u"\\" + spec.FExe + u".exe");
    paths.Add(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + spec.FName + u"\\");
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
