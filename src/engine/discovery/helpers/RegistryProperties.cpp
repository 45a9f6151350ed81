#include "engine/discovery/helpers/RegistryProperties.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/paths/FolderPart.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "engine/knowledge/facts/RegistryReader.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using Table = std::initializer_list<const char16_t*>;

// The tables as they stand: duplicates and the empty first entry of the
// folder table are harmless (entries under 3 characters never match).
const Table kSynonymTables[8] = {
    {u"", u"Install Location", u"Install Dir", u"Install Directory", u"Install Folder", u"Install Path", u"PathToExe",
     u"Installation Directory", u"Installation Dir", u"Installation Path", u"Installation Folder",
     u"Application Directory", u"Application Dir", u"Application Path", u"Application Folder", u"Installed to",
     u"Inno Setup: App Path", u"Installation", u"Directory", u"Folder", u"dir", u"Directory", u"Path",
     u"InstallLocation", u"install target", u"Target Dir", u"Target Directory", u"Target Folder", u"Location",
     u"CplDirectory", u"Branding Install Dir"},
    {u"Display Name", u"Software Name", u"Software Title", u"Quiet Display Name", u"Software", u"Name", u"Title",
     u"Program Name", u"Software Name", u"Program Title", u"Software Title"},
    {u"Main Executable", u"Main Exe", u"Main File", u"Program file", u"Program Exe", u"Program Executable",
     u"CplExeFile", u"Exe File", u"exe", u"exe64", u"DisplayIcon"},
    {u"Publisher", u"Author", u"Vendor"},
    {u"Quiet Uninstall String", u"Uninstall String", u"Uninstaller", u"Uninstall", u"Unwise", u"Deinstaller",
     u"Deinstall"},
    {u"Install Date", u"Installed", u"Installation", u"installation date", u"install time", u"installation time",
     u"installed date"},
    {u"Estimated Size", u"Install Size", u"Installation Size"},
    {u"Display Version", u"Quiet Version", u"Program version", u"application version", u"version",
     u"Current Version"},
};

const Text kSkippedKeys[] = {u"\\installer\\userdata\\", u"\\currentversion\\cloudstore\\", u"\\AppModel\\PolicyCache\\",
                             u"\\explorer\\fileexts\\", u"\\explorer\\autoplayhandlers\\"};

std::optional<Text> ValueInteger(const platform::RegValue& v) {
  if (v.type != platform::RegType::Dword) return std::nullopt;
  return IntToStr(static_cast<int32_t>(v.number));
}

bool HasLetter(TextView text) {
  for (char16_t c : text)
    if (IsLetter(c)) return true;
  return false;
}

bool PassesChecks(TextView v, uint8_t kind) {
  if (kind == 7 && v.find(u'.') == TextView::npos) return false;
  if (kind == 0 && FastStartsText(u"c:\\windows\\", v)) return false;
  if (kind == 6 && StrToInt64Def(v, 0) < 2) return false;
  if ((kind == 0 || kind == 2 || kind == 4) && !IsValidItemPath(v, false, false)) return false;
  if ((kind == 2 || kind == 4) && !FastContainsText(u".exe", v)) return false;
  if (kind <= 4 && !HasLetter(v)) return false;
  if (kind == 5 && (Length(v) < 6 || Length(v) > 32)) return false;
  return true;
}

// The folder of an icon reference: "C:\Prog\App\app.exe,0" gives "C:\Prog\App\".
Text CutAfterExtension(Text v, TextView extension) {
  const int32_t p = FastPosText(extension, v);
  if (p <= 0) return v;
  return Trim(FolderPart(Copy(v, 1, p + 4)));
}

std::optional<Text> FolderFromDisplayIcon(const platform::RegValue& value) {
  Text v = CleanRegValuePath(RegValueTextView(value));
  if (Length(v) < 5) return std::nullopt;
  v = CutAfterExtension(std::move(v), u".exe");
  v = CutAfterExtension(std::move(v), u".dll");
  if (FastEndsText(u".ico", v)) v.clear();
  if (Length(v) > 8 && IsValidFilePath(v, false, false)) return v;
  return std::nullopt;
}

// Passes over a value's name by its first unit before it is trimmed and folded
// whole: a key holds many values, most of which start unlike every synonym. Its
// units are the folded first units of the synonyms, and "D" of "DisplayIcon" for
// folders; an ASCII unit is answered from a table made up front.
// Immutable once made; safe across threads.
class TFirstUnitFilter {
 public:
  TFirstUnitFilter(const TStringList& synonyms, uint8_t kind) {
    for (const Text& s : synonyms)
      if (Length(s) >= 3) FFirsts.push_back(FoldLower(s[0]));
    if (kind == 0) FFirsts.push_back(FoldLower(u'D'));
    for (char16_t c = 0; c < kAsciiEnd; ++c) FAsciiAdmitted[c] = Folded(c);
  }
  bool Admits(char16_t c) const { return c < kAsciiEnd ? FAsciiAdmitted[c] : Folded(c); }

 private:
  static constexpr char16_t kAsciiEnd = 0x80;
  bool Folded(char16_t c) const { return FFirsts.find(FoldLower(FoldLower(c))) != Text::npos; }
  Text FFirsts;
  std::array<bool, kAsciiEnd> FAsciiAdmitted{};
};

// A listing of more names is freed at once rather than kept in its room.
constexpr size_t kMostKeptListedNames = 1024;

// A key's value names, each value's data read only when asked for: most of a
// key's values are passed over by name. The names are listed into a room kept
// from key to key, so a listing allocates nothing once the room has grown. A
// listing made while this one is read (a check below may read another key)
// takes a room of its own, as this one holds the kept room meanwhile.
// Holds one key's listing; user-interface thread only.
class TKeyValueNames {
 public:
  TKeyValueNames(std::optional<platform::RegRoot> root, TextView subKey, platform::RegNameList& room)
      : FRoot(root), FSubKey(subKey), FRoom(room), FNames(std::move(room)) {
    FNames.clear();
    if (FRoot && GLOB_Registry->EnumValueNames(*FRoot, FSubKey, FNames) != platform::Status::Ok) FNames.clear();
  }
  ~TKeyValueNames() {
    if (FNames.size() <= kMostKeptListedNames) FRoom = std::move(FNames);
  }
  TKeyValueNames(const TKeyValueNames&) = delete;
  TKeyValueNames& operator=(const TKeyValueNames&) = delete;
  const platform::RegNameList& Names() const { return FNames; }
  // The value of a listed name; nullopt when the key lists none such or it cannot be read.
  std::optional<platform::RegValue> Find(TextView name) const {
    for (const TextView listed : FNames)
      if (FastSameText(listed, name)) return Read(listed);
    return std::nullopt;
  }
  // The value of a name the listing gave.
  std::optional<platform::RegValue> Read(TextView listed) const {
    platform::RegValue value;
    if (GLOB_Registry->ReadValue(*FRoot, FSubKey, listed, value) != platform::Status::Ok) return std::nullopt;
    return value;
  }

 private:
  std::optional<platform::RegRoot> FRoot;
  TextView FSubKey;
  platform::RegNameList& FRoom;
  platform::RegNameList FNames;
};

Text FromValues(const TKeyValueNames& key, const TStringList& synonyms, const TFirstUnitFilter& firsts,
               uint8_t kind) {
  for (const TextView listed : key.Names()) {
    const TextView trimmed = FastTrimmedView(listed);
    if (trimmed.size() < 3 || !firsts.Admits(trimmed[0])) continue;
    const Text name = FastTrimLowerCase(trimmed);
    std::optional<platform::RegValue> value;
    if (ReadRegData_IsMatchingName(name, synonyms)) {
      value = key.Read(listed);
      Text v = value ? CleanRegValuePath(RegValueTextView(*value)) : Text();
      if (kind == 6 && v.empty() && value) v = ValueInteger(*value).value_or(Text());
      if (Length(v) > 2) {
        if (PassesChecks(v, kind)) return v;
        continue;
      }
    }
    if (kind == 0 && FastSameText(name, u"DisplayIcon")) {
      if (!value) value = key.Read(listed);
      if (value)
        if (auto folder = FolderFromDisplayIcon(*value)) return *folder;
    }
  }
  return {};
}

Text Completed(Text answer, const TKeyValueNames& key, uint8_t kind) {
  if (kind == 7 && answer.empty()) {
    const std::optional<platform::RegValue> major = key.Find(u"VersionMajor");
    const std::optional<platform::RegValue> minor = major ? key.Find(u"VersionMinor") : std::nullopt;
    if (major && minor) answer = ValueInteger(*major).value_or(Text()) + u"." + ValueInteger(*minor).value_or(Text());
  }
  if (kind == 1 && answer.empty())
    if (const std::optional<platform::RegValue> byDefault = key.Find(u"")) {
      const Text v = TrimToAlphaNumPlus(CleanRegValuePath(RegValueTextView(*byDefault)), false);
      if (!FastStartsText(u"microsoft", v) && !FastStartsText(u"windows", v) && IsCommonAppName(v, false, false))
        answer = v;
    }
  if (kind == 0 && !answer.empty()) {
    if (FastEndsText(u".exe", answer) && !DirExistsCached(answer)) {
      const Text folder = FolderPart(answer);
      if (DirExistsCached(folder)) answer = folder;
    }
    answer = TrimIncludeTrailingBackslash(answer);
  }
  return answer;
}

// The rooms of ReadRegData's listings: a key's own values and its subkeys'
// values are each listed once for every program, so each kind keeps a room of
// its own and neither frees the other's names long before they are refilled.
// Emptied with the scan's other memos. User-interface thread only.
struct TListingRooms {
  platform::RegNameList keys;
  platform::RegNameList subKeys;
};

TListingRooms& ListingRooms() {
  static TListingRooms& rooms = engine::MakeRegistered<TListingRooms>(
      u"ReadRegDataListingRooms", engine::ContainerLifetime::EmptiedByClearAll,
      [](TListingRooms& r) { r = TListingRooms(); },
      [](const TListingRooms& r) { return r.keys.empty() && r.subKeys.empty(); });
  return rooms;
}

// The cache's key of `key` and `kind`, in a buffer kept from call to call; a
// caller takes it anew after anything that might come back here.
TextView ReadRegDataCacheKey(TextView key, uint8_t kind) {
  static thread_local Text buffer;
  const TextView trimmed = TrimmedView(key);
  buffer = IntToStr(kind);
  buffer.append(trimmed);
  if (!trimmed.empty() && trimmed.back() != u'\\') buffer += u'\\';
  return buffer;
}

Text FromKeyListedInto(std::optional<platform::RegRoot> root, TextView subKey, const TStringList& synonyms,
                       const TFirstUnitFilter& firsts, uint8_t kind, platform::RegNameList& room) {
  ProcessMessagesThrottled(u"ReadRegData_FromKey");
  const TKeyValueNames key(root, subKey, room);
  return Completed(FromValues(key, synonyms, firsts, kind), key, kind);
}

}  // namespace

void ReadRegData_AddValueName(TextView name, TStringList& synonyms) {
  const Text lower = FastTrimLowerCase(name);
  synonyms.Add(lower);
  if (lower.find(u':') != Text::npos) return;
  Text blankless;
  for (char16_t c : lower)
    if (c != u' ') blankless += c;
  if (blankless != lower) synonyms.Add(blankless);
}

TStringList ReadRegData_Synonyms(uint8_t kind) {
  TStringList synonyms;
  if (kind > 7) return synonyms;
  for (const char16_t* entry : kSynonymTables[kind]) ReadRegData_AddValueName(entry, synonyms);
  return synonyms;
}

bool ReadRegData_IsMatchingName(TextView name, const TStringList& synonyms) {
  for (const Text& s : synonyms)
    if (Length(s) >= 3 && (FastStartsText(s, name) || FastStartsText(name, s))) return true;
  return false;
}

Text ReadRegData_FromKey(std::optional<platform::RegRoot> root, TextView subKey, const TStringList& synonyms,
                         uint8_t kind) {
  platform::RegNameList room;
  return FromKeyListedInto(root, subKey, synonyms, TFirstUnitFilter(synonyms, kind), kind, room);
}

Text ReadRegData(TextView key, uint8_t kind) {
  if (FastContainsAnyText(kSkippedKeys, key)) return {};
  const TextView cacheKey = ReadRegDataCacheKey(key, kind);
  Text answer;
  if (GLOB_ReadRegDataCache->Exists(cacheKey)) {
    GLOB_ReadRegDataCache->TryGetValue(cacheKey, answer);
    return answer;
  }
  if (kind > 7) return {};
  struct TKindTable {
    TStringList synonyms;
    TFirstUnitFilter firsts;
    explicit TKindTable(uint8_t kind) : synonyms(ReadRegData_Synonyms(kind)), firsts(synonyms, kind) {}
  };
  static const std::array<TKindTable, 8> kTables{TKindTable(0), TKindTable(1), TKindTable(2), TKindTable(3),
                                                 TKindTable(4), TKindTable(5), TKindTable(6), TKindTable(7)};
  const TStringList& synonyms = kTables[kind].synonyms;
  const TFirstUnitFilter& firsts = kTables[kind].firsts;
  std::optional<platform::RegRoot> root;
  Text subKey;
  SplitRegistryKey(key, root, subKey);
  TListingRooms& rooms = ListingRooms();
  answer = FromKeyListedInto(root, subKey, synonyms, firsts, kind, rooms.keys);
  if (answer.empty() && root) {
    platform::RegNameList names;
    (void)GLOB_Registry->EnumSubKeyNames(*root, subKey, names);  // subkeys that cannot be listed offer no answer
    Text below;
    for (const TextView name : names) {
      below.assign(subKey).append(name);
      answer = FromKeyListedInto(root, below, synonyms, firsts, kind, rooms.subKeys);
      if (!answer.empty()) break;
    }
  }
  GLOB_ReadRegDataCache->AddValue(ReadRegDataCacheKey(key, kind), answer);
  return answer;
}

Text ReadRegDataEx(TextView key, uint8_t kind) {
  Text answer = ReadRegData(key, kind);
  if (kind != 0 || !answer.empty()) return answer;
  Text exe = ExpandPath(ReadRegData(key, 2));
  return IsValidItemPath(exe, false, false) ? exe : Text();
}

Text ReadRegData_Name(TextView key) {
  Text name = ReadRegData(key, 1);
  return Length(name) < 3 ? Text() : name;
}
