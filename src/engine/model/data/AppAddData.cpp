// How an item becomes data of a program: the ownership test, the form test,
// and what an accepted item records and reveals (anchors, installer product
// code, Store names).
#include <memory>
#include <utility>
#include <vector>

#include "engine/discovery/helpers/Shortcuts.h"
#include "engine/knowledge/detection/BCPItemSplit.h"
#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/KnownExeDirs.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/packages/PackageNameOfItem.h"
#include "engine/knowledge/paths/BackupExtensionKey.h"
#include "engine/knowledge/paths/CanonicalItemPath.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/DangerousPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppSearchTermWrite.h"
#include "engine/model/index/HeldContainers.h"
#include "engine/model/index/ListedItemOwners.h"
#include "engine/model/record/App.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedKey.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kProgramFile = u"c:\\program file";
constexpr int32_t kMinItemLength = 5;
constexpr int32_t kMaxAncestors = 32;
constexpr int32_t kMinAncestorLength = 5;
constexpr int32_t kMinProductCodeLength = 17;
constexpr int32_t kMinStoreNameLength = 9;

const Text kWindowsWorkFolders[] = {u"c:\\windows\\tasks", u"c:\\windows\\temp", u"c:\\windows\\tmp",
                                     u"c:\\windows\\installer", u"\\Microsoft\\Windows\\INetCache\\"};
const Text kBinaryEnds[] = {u".exe", u".dll"};
const Text kMicrosoftMarks[] = {u"\\windows", u"\\microsoft", u"microsoft."};

bool EndsWithBackslash(TextView text) { return !text.empty() && text.back() == u'\\'; }

// Read up to the second backslash only: a path holds many.
bool HasTwoBackslashes(TextView text) {
  const size_t first = text.find(u'\\');
  return first != TextView::npos && text.find(u'\\', first + 1) != TextView::npos;
}

// Two program folder names of one program: equal, or one the other's start
// followed by a word boundary ("acme" and "acme tools", never "tool" and
// "toolbox"). An empty name relates to nothing.
bool IsSameProgramFolder(TextView a, TextView b) {
  if (a.empty() || b.empty()) return false;
  if (a.size() > b.size()) std::swap(a, b);
  return FastStartsText(a, b) && (a.size() == b.size() || !IsLetterOrDigit(b[a.size()]));
}

bool HasWordOf(const std::unique_ptr<TFastStringSearch>& search, TextView text) {
  if (!search) return false;
  for (const Text& word : search->Patterns())
    if (FastContainsWord(word, text)) return true;
  return false;
}

bool SameNonEmpty(TextView a, TextView b) { return !b.empty() && FastSameText(a, b); }

// The platform's own folder and executable belong to the platform, not its children.
bool IsPlatformOwnItem(TAppType type, TextView item) {
  TextView name;
  switch (type) {
    case TAppType::appChocolateyApp: name = u"Chocolatey"; break;
    case TAppType::appSteamGame: name = u"Steam"; break;
    case TAppType::appNugetApp: name = u"Nuget"; break;
    default: return false;
  }
  const Text n(name);
  return FastEndsText(n + u"\\", item) || FastEndsText(n + u".exe", item);
}

// "...\Installer\...\Products\<code>\...": the code when it looks like one.
Text InstallerProductCode(TextView item) {
  if (!FastContainsText(u"\\Installer\\", item)) return Text();
  const int32_t products = FastPosText(u"\\Products\\", item);
  if (products <= 1) return Text();
  Text code = Trim(Copy(item, products + 10, 32));
  const int32_t slash = FastPosText(u"\\", code);
  if (slash > 1) code = Trim(Copy(code, 1, slash - 1));
  if (Length(code) < kMinProductCodeLength) return Text();
  for (char16_t c : code)
    if (c == u'-' || c == u'_' || c == u'.' || c == u' ') return Text();
  return code;
}

Text FileNameWithoutExtension(TextView path) {
  const Text name = ExtractLastPathElement(path);
  const size_t dot = name.rfind(u'.');
  return dot == Text::npos ? name : name.substr(0, dot);
}

// The item in its one spelling, so that an alias of a folder is judged and
// held as that folder; false when it has none. `asWritten` tells whether the
// item was its canonical spelling already.
bool ItemInCanonicalForm(TextView& item, Text& storage, bool& asWritten) {
  asWritten = false;
  switch (CanonicalItemPath(item, storage)) {
    case TItemPathForm::Canonical: asWritten = true; return true;
    case TItemPathForm::Rewritten: item = storage; return true;
    case TItemPathForm::Refused: return false;
  }
  return false;
}

// The texts of an added item's term.
struct TAddedItemRooms {
  TAppSearchTermWrite write;
  Text otherGeneric;  // of an item that is no path
};

// Rooms of terms that are done, kept for the next: a term is prepared for every
// item added. An add made while another is under way takes rooms of its own.
// User-interface thread only.
class TAddedItemRoomsPool {
 public:
  std::unique_ptr<TAddedItemRooms> Take() {
    if (FSpare.empty()) return std::make_unique<TAddedItemRooms>();
    std::unique_ptr<TAddedItemRooms> rooms = std::move(FSpare.back());
    FSpare.pop_back();
    return rooms;
  }
  void Give(std::unique_ptr<TAddedItemRooms> rooms) { FSpare.push_back(std::move(rooms)); }

 private:
  std::vector<std::unique_ptr<TAddedItemRooms>> FSpare;
};

TAddedItemRoomsPool& AddedItemRooms() {
  static TAddedItemRoomsPool pool;
  return pool;
}

// An added item entered as the program's search term. A path's term is
// prepared with its generic form, which the program's data read in place.
// User-interface thread only, like the index it writes.
class TAddedItemTerm {
 public:
  // `itemNotShared`: the item, spelt as `lower` but for case, was just found no
  // shared data, which a generic form that is the item itself then need not ask.
  TAddedItemTerm(TextView appID, TextView lower, bool itemNotShared)
      : FRooms(AddedItemRooms().Take()), FWrite(FRooms->write) {
    PrepareAppSearchTermInto(lower, FWrite);
    FGenericNotShared = itemNotShared && SameCodeUnits(FWrite.generic, lower);
    EnterAppSearchTerm(appID, FWrite, FHeldByApp, FGenericNotShared);
    if (!FWrite.isPath) GenericPathInto(lower, FRooms->otherGeneric);
  }
  ~TAddedItemTerm() { AddedItemRooms().Give(std::move(FRooms)); }
  TAddedItemTerm(const TAddedItemTerm&) = delete;
  TAddedItemTerm& operator=(const TAddedItemTerm&) = delete;

  // The term once more: the word search holds it already, so only a key's last writer changes.
  void EnterAgain(TextView appID) { EnterAppSearchTerm(appID, FWrite, FHeldByApp, FGenericNotShared); }
  TextView Generic() const { return FWrite.isPath ? TextView(FWrite.generic) : TextView(FRooms->otherGeneric); }

 private:
  std::unique_ptr<TAddedItemRooms> FRooms;
  TAppSearchTermWrite& FWrite;
  bool FGenericNotShared = false;
  bool FHeldByApp = false;
};

// A folder or key with its closing backslash: mostly the text itself, uncopied.
TextView WithClosingBackslash(TextView path, Text& storage) {
  if (EndsWithBackslash(path) && TrimmedView(path).size() == path.size()) return path;
  storage = TrimIncludeTrailingBackslash(path);
  return storage;
}

// The first folder below the program files (or their common files) in a path, as
// written: the callers fold it into a key of their own.
TextView ProgramFolderNameView(TextView path) {
  const int32_t slash = FastPosText(u"\\", path, 15);
  if (slash <= 0) return TextView();
  TextView rest = ViewFrom(path, slash + 1);
  if (FastStartsText(u"common file", rest)) {
    const int32_t inner = FastPosText(u"\\", rest, 10);
    rest = inner > 0 ? ViewFrom(rest, inner + 1) : TextView();
  }
  const int32_t end = FastPosText(u"\\", rest);
  if (end > 0) rest = CopyView(rest, 1, end - 1);
  return rest;
}

}  // namespace

bool TApp::ContainsOtherPP(TextView item) {
  if (FDirs.Empty() || !FastStartsText(kProgramFile, item)) return false;
  const TFoldedKey folder(ProgramFolderNameView(item));
  bool answer = false;
  if (FContainsOtherPP.Exists(folder.View(), answer)) return answer;
  for (const Text& dir : FDirs) {
    if (!FastStartsText(kProgramFile, dir)) continue;
    const TFoldedKey own(ProgramFolderNameView(dir));
    if (!IsSameProgramFolder(folder.View(), own.View())) {
      answer = true;
      break;
    }
  }
  FContainsOtherPP.Add(folder.View(), answer);
  return answer;
}

bool TApp::ReachesOnlyThroughWiderContainer(TextView item) const {
  // Asked for every item offered: the container's room is kept between calls.
  thread_local Text container;
  if (!FindDeepestContainerHeldByOthers(item, FAppID, container)) return false;
  TextView wider = ExtractParentPathView(container);
  for (int32_t i = 0; i < kMaxAncestors && Length(wider) >= kMinAncestorLength;
       ++i, wider = ExtractParentPathView(wider))
    if (HasDataExact(wider)) return true;
  return false;
}

bool TApp::ValidateDataPath(TextView item, TextView lower, TPathType& kind, TextView /*callerID*/,
                            const TOfferedItemForms& forms) {
  ProcessMessagesThrottled(u"TApp.ValidateDataPath");
  Text canonical;
  if (!forms.canonical && CanonicalItemPath(item, canonical) != TItemPathForm::Canonical) return false;
  if (IsDangerousPathWithGeneric(item, forms.generic)) {
    const bool windowsToolItem = FAppType == TAppType::appBuiltinSimpleApp && FastStartsText(u"c:\\windows", item) &&
                                 (FastEndsText(u".exe", item) || FastContainsText(u"\\microsoft\\", item));
    if (!windowsToolItem) return false;
  }
  if (!HasTwoBackslashes(item)) return false;
  if (EndsWithBackslash(lower) && !forms.notShared && IsCommonSharedDataPath(item)) return false;

  if (kind == TPathType::ptNotSet) {
    if (CharAt(item, 2) == u':')
      kind = EndsWithBackslash(item) ? TPathType::ptDir : TPathType::ptFile;
    else
      kind = IsRegValueItem(item) ? TPathType::ptRegEntry : TPathType::ptRegKey;
  }
  const bool isPath = kind == TPathType::ptDir || kind == TPathType::ptFile;
  switch (kind) {
    case TPathType::ptDir:
    case TPathType::ptFile:
      if (!IsValidFilePath(item, false, false)) return false;
      break;
    case TPathType::ptRegKey:
      if (!IsValidRegistryPath(item, 1, false)) return false;
      break;
    case TPathType::ptRegEntry:
      if (!IsValidRegistryPath(item, 0, false)) return false;
      break;
    case TPathType::ptNotSet:
      return false;
  }
  if (isPath && FastStartsText(u"c:\\users\\", lower) && FastContainsText(u"\\downloads\\", lower)) return false;
  if ((kind == TPathType::ptDir || kind == TPathType::ptRegKey) && !EndsWithBackslash(item)) return false;
  if (kind == TPathType::ptFile && EndsWithBackslash(item)) return false;
  if (kind == TPathType::ptRegEntry) {
    const int32_t separator = FastPosText(u"\\ :", item);
    if (separator < 5 || CharAt(item, separator + 3) != u' ' || Length(item) <= separator + 3) return false;
  }
  return !IsPlatformOwnItem(FAppType, item);
}

TRoomHome<Text>& TApp::OfferedGenericRoomHome() {
  thread_local TRoomHome<Text> home;
  return home;
}

bool TApp::CanAddData(TextView str, TextView callerID, bool potDataMode) {
  TOfferedItemForms forms;
  return CanAddData(str, callerID, potDataMode, forms);
}

bool TApp::CanAddData(TextView str, TextView /*callerID*/, bool potDataMode, TOfferedItemForms& forms) {
  ProcessMessagesThrottled(u"TApp.CanAddData");
  if (Length(str) < kMinItemLength || str[0] == u'%') return false;
  Text canonical;
  const bool canonicalAsOffered = forms.canonical;
  if (!forms.canonical && !ItemInCanonicalForm(str, canonical, forms.canonical)) return false;
  const bool microsoft = FAppType_Special_MS;
  if (!microsoft) {
    if (IsCommonSharedDataPath(str)) return false;
    // The caller's forms speak of the text it offered, not of one respelt here.
    forms.notShared = canonicalAsOffered || forms.canonical;
  }
  // Most items are in their generic form already: the form then views the item,
  // uncopied, unless the item is the respelling made here, which dies with this call.
  Text& genericRoom = *forms.genericRoom;
  const TextView made = GenericPathView(str, genericRoom);
  if (SameCodeUnits(made, str) && (canonical.empty() || str.data() != canonical.data())) {
    forms.generic = str;
  } else {
    if (made.data() != genericRoom.data()) genericRoom.assign(made);
    forms.generic = genericRoom;
  }
  const TextView generic = forms.generic;
  // The ends first: most items are no program file, and they are read at once.
  if (!microsoft && FastEndsWithAnyText(kBinaryEnds, generic) && !FastStartsText(u"hkey_", generic) &&
      !FastContainsAnyText(kWindowsWorkFolders, generic) && GLOB_WindowsSystemDirs->HasMatch(generic))
    return false;
  if (!microsoft && GLOB_AllAddedPaths_MS->Exists(generic)) return false;
  // Most programs have removed nothing: the lower-case copy is made only for one that has.
  if (FRemovedData && !FRemovedData->IsEmpty() &&
      (FRemovedData->Exists(str) || FRemovedData->Exists(FastTrimLowerCase(str)) ||
       (!generic.empty() && FRemovedData->Exists(generic))))
    return false;
  if (!microsoft && FastEndsText(u".lnk", str) && FastContainsText(u"\\Programs\\Accessories\\", str)) return false;
  const bool windowsToolExe = FAppType == TAppType::appBuiltinSimpleApp && FastStartsText(u"c:\\windows\\", str) &&
                              FastEndsText(u".exe", str);
  if (!windowsToolExe && !SameCodeUnits(str, forms.validated) && !BCP_IsValidDetectionForApp(str, this)) return false;

  const bool namesApp = !generic.empty() && !IsBackupExtensionKey(generic) && !BCP_ItemHasNoAppName(generic);
  // In another program's folder only a name of its own, as a word, ties an item
  // to this program: "tool" inside "toolbox" does not.
  if (namesApp && FastStartsText(kProgramFile, str) && ContainsOtherPP(str) && !HasWordOf(FOwnNameFSS, str) &&
      !(potDataMode && HasWordOf(FOwnNamePubFSS, str)))
    return false;

  // A folder or key of the maker that this program holds never hands it what
  // lies in another program's own folder, nor a shortcut into it.
  if (ReachesOnlyThroughWiderContainer(str) ||
      (FastEndsText(u".lnk", str) && ReachesOnlyThroughWiderContainer(ResolveShortcut(str))))
    return false;

  if (FAppType_Special_PC && namesApp) {
    const Text g = RemoveGenericWords(generic, this);
    const bool searchesFind = (FOwnNameFSS && FOwnNameFSS->HasMatch(g)) ||
                              (FOwnNamePubFSS && FOwnNamePubFSS->HasMatch(g)) ||
                              (FFuzziestFSS && FFuzziestFSS->HasMatch(g));
    if (!searchesFind) {
      bool passes = false;
      for (const Text* form : {&FAppNameNoVer, &FAppNameNoVerEx, &FAppPublisher, &FAppPublisherEx, &FFuzzyAppName1,
                               &FFuzzyAppName2, &FFuzzyAppPublisher1, &FFuzzyAppPublisher2})
        passes = passes || (!form->empty() && FastContainsText(*form, g));
      for (const Text& id : FAllAppxIDs_Main) passes = passes || FastContainsText(id, str);
      passes = passes || !HasDataFuzzy(g, 2).empty();
      if (!passes && HasValidNameElem(g)) return false;
    }
  }

  if (microsoft && FAppType == TAppType::appBuiltinSimpleApp && !FastStartsText(u"HKEY_CLASSES_ROOT\\", str) &&
      !FastContainsText(u"\\RegisteredApplications\\", str) && !FastContainsAnyText(kMicrosoftMarks, str))
    return false;
  return true;
}

bool TApp::AddDataNoBypass(TextView str, TPathType inputType, TextView callerID) {
  return AddData(str, inputType, callerID, false);
}

bool TApp::AddData(TextView str, TPathType inputType, TextView callerID, bool byPassValidation) {
  TOfferedItemForms forms;
  return AddOfferedData(str, inputType, callerID, byPassValidation, forms);
}

bool TApp::AddValidatedData(TextView str, TPathType inputType, TextView callerID, TextView validated) {
  TOfferedItemForms forms;
  forms.validated = validated;
  return AddOfferedData(str, inputType, callerID, false, forms);
}

bool TApp::AddOfferedData(TextView str, TPathType inputType, TextView callerID, bool byPassValidation,
                          TOfferedItemForms& forms) {
  Text canonical;
  if (!ItemInCanonicalForm(str, canonical, forms.canonical)) return false;
  if (!byPassValidation && !CanAddData(str, callerID, false, forms)) return false;
  // The item in its canonical spelling, read in place: `canonical` or the caller's text.
  const TextView item = str;
  const TLowerKey lowerKey(item);
  const TextView lower = lowerKey.View();
  TPathType kind = inputType;
  if (!ValidateDataPath(item, lower, kind, callerID, forms)) return false;

  TAddedItemTerm term(FAppID, lower, forms.notShared);
  const TextView generic = term.Generic();
  const bool otherGeneric = !generic.empty() && !SameCodeUnits(generic, lower);
  if (FAppType_Special_MS && IsValidItemPath(lower, false, false)) {
    GLOB_AllAddedPaths_MS->AddValue(lower, FAppID);
    if (otherGeneric) GLOB_AllAddedPaths_MS->AddValue(generic, FAppID);
  }
  if (kind == TPathType::ptDir || kind == TPathType::ptRegKey) GLOB_ProgressPath = item;
  if (!FAppType_Special_MS && FInstallerProductID.empty() &&
      (kind == TPathType::ptRegKey || kind == TPathType::ptRegEntry))
    FInstallerProductID = InstallerProductCode(item);

  // The lists name the item by its number in the map.
  const auto number = static_cast<uint32_t>(FAllData.AddValue(lower, callerID));
  if (otherGeneric) FAllData.AddValue(generic, callerID);

  auto ownCaller = [callerID] { return u"TApp.AddData: " + Text(callerID); };
  const bool mainDirTest = FMainAppDir.empty() && FastStartsText(kProgramFile, lower);
  Text mainDir;
  if (mainDirTest) {
    mainDir = EndsWithBackslash(lower) ? Text(lower) : ExpandPathDir(lower);
    const Text last = ExtractLastPathElement(mainDir);
    if (SameNonEmpty(last, FAppName) || SameNonEmpty(last, FAppNameNoVer) || SameNonEmpty(last, FAppNameNoVerEx)) {
      SetMainAppDir(mainDir, ownCaller(), false);
      FAllData.AddValue(mainDir, callerID);
    }
  }
  if (FMainExeFile.empty() && FastStartsText(kProgramFile, lower) && FastEndsText(u".exe", lower)) {
    const Text name = FileNameWithoutExtension(lower);
    if (SameNonEmpty(name, FAppName) || SameNonEmpty(name, FAppNameNoVer) || SameNonEmpty(name, FAppNameNoVerEx)) {
      SetMainExeFile(str, ownCaller(), false);
      FAllData.AddValue(lower, callerID);
    }
  }
  if (FUninstallRegKey.empty() && FastContainsText(u"\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\", item))
    FUninstallRegKey = item;

  // The container with its closing backslash, mostly `lower` itself; empty for no container.
  TextView held;
  Text heldStorage;
  TListedItemOwners& listed = ListedItemOwners();
  if (CharAt(item, 2) == u':' && CharAt(item, 3) == u'\\') {
    if (EndsWithBackslash(item)) {
      FDirs.AddNumber(number, lower);
      listed.Note(this, lower);
      AddKnownExeDir(lower);
      held = WithClosingBackslash(lower, heldStorage);
    } else if (FileExistsCached(item)) {
      FFiles.AddNumber(number, lower);
      listed.Note(this, lower);
      AddKnownExeDir(ExtractParentPathView(lower));
    } else if (DirExistsCached(item)) {
      const Text dir = Text(lower) + u'\\';
      FDirs.Add(dir);
      listed.Note(this, dir);
      held = WithClosingBackslash(lower, heldStorage);
    }
  } else if (FastStartsText(u"hkey_", item) && RegPathExistsCached(item)) {
    // Only what is there is listed: candidate keys are proposed untested.
    if (FastContainsText(u"\\ : ", item)) {
      FRegEntries.AddNumber(number, lower);
      listed.Note(this, lower);
    } else {
      held = WithClosingBackslash(lower, heldStorage);
      if (SameCodeUnits(held, lower))
        FRegKeys.AddNumber(number, lower);
      else
        FRegKeys.Add(held);
      listed.Note(this, held);
    }
  }
  const bool container = !held.empty();

  if (container) {
    // The held folder or key itself answers "held" too, so that what lies
    // below it is never another program's for the asking.
    Text genericStorage;
    const TextView genericHeld = WithClosingBackslash(generic, genericStorage);
    // The answer ignores case: the item's own, when held is the item, was given already.
    const bool heldShared = !(forms.notShared && SameCodeUnits(held, lower)) && IsCommonSharedDataPath(held);
    if (Length(held) >= kMinAncestorLength && !heldShared) GLOB_AllAddedParentPaths->AddValue(held, FAppID);
    if (!SameCodeUnits(genericHeld, held) && Length(genericHeld) >= kMinAncestorLength &&
        !IsCommonSharedDataPath(genericHeld))
      GLOB_AllAddedParentPaths->AddValue(genericHeld, FAppID);
    if (!heldShared) RegisterHeldContainer(held, FAppID);
    // Views of mainDir or generic, which outlive the walk.
    TextView ancestor = ExtractParentPathView(mainDirTest ? TextView(mainDir) : generic);
    for (int32_t i = 0; i < kMaxAncestors && Length(ancestor) >= kMinAncestorLength; ++i) {
      if (!IsCommonSharedDataPath(ancestor)) GLOB_AllAddedParentPaths->AddValue(ancestor, FAppID);
      ancestor = ExtractParentPathView(ancestor);
    }
  }

  if (!byPassValidation &&
      (FPackageName1.empty() || FPackageName2.empty() || FPackageName3.empty() || FPackageName4.empty())) {
    const Text name = ExtractAppxNameFromItem(item, false);
    if (Length(name) >= kMinStoreNameLength) {
      if (FastStartsText(u"appx", name)) {
        if (FPackageName4.empty()) SetPackageNameDo4(name);
      } else if (FastStartsText(u"app.", name) || CharAt(name, Length(name) - 3) == u'.') {
        if (FPackageName3.empty()) SetPackageNameDo3(name);
      } else if (FastContainsText(u"__", name) || FastContainsText(u"x64", name)) {
        if (FPackageName1.empty() && !FastSameText(name, FPackageName2)) SetPackageNameDo1(name);
      } else if (FPackageName2.empty() && !FastSameText(name, FPackageName1)) {
        SetPackageNameDo2(name);
      }
    }
  }
  // A container's held form is mostly the item itself, whose term is prepared already.
  if (container) {
    if (SameCodeUnits(held, lower))
      term.EnterAgain(FAppID);
    else
      RegisterAppSearchTerm(FAppID, held);
  }
  return true;
}

void TApp::AddPotData(TextView str, TPathType inputType, TextView callerID) {
  Text canonical;
  TOfferedItemForms forms;
  if (!ItemInCanonicalForm(str, canonical, forms.canonical)) return;
  if (!CanAddData(str, callerID, true, forms)) return;
  const TLowerKey lowerKey(str);
  const TextView lower = lowerKey.View();
  TPathType kind = inputType;
  if (!ValidateDataPath(str, lower, kind, callerID, forms)) return;
  switch (kind) {
    case TPathType::ptDir: FPotData_DIR.Add(lower); break;
    case TPathType::ptRegKey: FPotData_KEY.Add(lower); break;
    case TPathType::ptFile: FPotData_FILE.Add(lower); break;
    case TPathType::ptRegEntry: FPotData_ENTRY.Add(lower); break;
    case TPathType::ptNotSet: break;
  }
  if (kind != TPathType::ptNotSet) ListedItemOwners().Note(this, lower);
  const TAddedItemTerm term(FAppID, lower, forms.notShared);
  const TextView generic = term.Generic();
  FAllData.AddValue(lower, callerID);
  if (!generic.empty() && !SameCodeUnits(generic, lower)) FAllData.AddValue(generic, callerID);
}
