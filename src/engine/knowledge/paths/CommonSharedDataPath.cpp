#include "engine/knowledge/paths/CommonSharedDataPath.h"

#include "engine/knowledge/paths/CanonicalItemPath.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/paths/DangerousPath.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "foundation/containers/FoldedTextMap.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

void (*gDangerousDirsInitialiser)() = nullptr;

constexpr int32_t kShortestJudgedPath = 5;
constexpr int32_t kDomStoreDepthLimit = 8;

// Fixed lists, compared with the path below its drive or hive.
const Text kSystemKeys[] = {
    u"system\\currentcontrolset\\services", u"system\\currentcontrolset",
    u"system\\currentcontrolset\\services\\sharedaccess\\parameters\\firewallpolicy\\firewallrules",
    u"system\\currentcontrolset\\services\\sharedaccess\\parameters\\firewallpolicy",
    u"system\\currentcontrolset\\services\\sharedaccess\\parameters",
    u"system\\currentcontrolset\\services\\sharedaccess", u"system",
};
const Text kWindowsKeys[] = {
    u"software\\microsoft\\windows\\currentversion\\uninstall",
    u"software\\microsoft\\windows\\currentversion\\notifications",
    u"software\\microsoft\\windows\\currentversion\\notifications\\settings",
    u"software\\microsoft\\windows\\currentversion\\explorer",
    u"software\\microsoft\\windows\\currentversion\\explorer\\commandstore",
    u"software\\microsoft\\windows\\currentversion\\explorer\\shelliconoverlayidentifiers",
    u"software\\microsoft\\windows\\currentversion\\app paths",
    u"software\\microsoft\\windows\\windows error reporting",
    u"software\\microsoft\\windows\\windows error reporting\\localdumps",
    u"software\\microsoft\\windows\\windows error reporting\\runtimeexceptionhelpermodules",
    u"software\\microsoft\\windows\\windows error reporting\\excludedapplications",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\package\\data",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\package",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository",
    u"software\\microsoft\\windows\\currentversion\\appmodel",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\packagefamily\\data",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\packagefamily",
    u"software\\microsoft\\windows\\currentversion\\installservice\\state\\categorycache",
    u"software\\microsoft\\windows\\currentversion\\installservice\\state",
    u"software\\microsoft\\windows\\currentversion\\installservice",
    u"software\\microsoft\\windows\\currentversion\\cloudstore\\store\\defaultaccount\\current",
    u"software\\microsoft\\windows\\currentversion\\cloudstore\\store\\defaultaccount",
    u"software\\microsoft\\windows\\currentversion\\cloudstore\\store",
    u"software\\microsoft\\windows\\currentversion\\cloudstore",
    u"software\\microsoft\\windows\\currentversion\\appcompatflags\\compatibility assistant\\store",
    u"software\\microsoft\\windows\\currentversion\\appcompatflags\\compatibility assistant",
    u"software\\microsoft\\windows\\currentversion\\appcompatflags",
    u"software\\microsoft\\windows\\currentversion\\installer\\userdata\\s-1-5-18\\features",
    u"software\\microsoft\\windows\\currentversion\\installer\\userdata\\s-1-5-18\\products",
    u"software\\microsoft\\windows\\currentversion\\installer\\userdata\\s-1-5-18\\components",
    u"software\\microsoft\\windows\\currentversion\\installer\\userdata\\s-1-5-18",
    u"software\\microsoft\\windows\\currentversion\\installer\\userdata",
    u"software\\microsoft\\windows\\currentversion\\installer",
    u"software\\microsoft\\windows\\currentversion\\backgroundaccessapplications",
    u"software\\microsoft\\windows\\currentversion\\apphost",
    u"software\\microsoft\\windows\\currentversion\\apphost\\indexeddb",
    u"software\\microsoft\\windows\\currentversion\\authentication",
    u"software\\microsoft\\windows\\currentversion\\authentication\\logonui",
    u"software\\microsoft\\windows\\currentversion\\authentication\\logonui\\notifications",
    u"software\\microsoft\\windows\\currentversion\\authentication\\logonui\\notifications\\backgroundcapability",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\packagefamily\\index\\packagefamilyname",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\packagefamily\\index",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\application\\index",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\application",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\applicationuser",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\package\\index\\packagefullname",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\package\\index\\packagefamilyname",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\package\\index",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\protocol\\index\\name",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\protocol\\index",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\protocol",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staginginfo",
    u"software\\microsoft\\windows\\currentversion\\appx\\packagestate",
    u"software\\microsoft\\windows\\currentversion\\appx",
    u"software\\microsoft\\windows\\currentversion\\pushnotifications",
    u"software\\microsoft\\windows\\currentversion\\pushnotifications\\backup",
    u"software\\microsoft\\windows\\currentversion\\pushnotifications\\applications",
    u"software\\microsoft\\windows\\currentversion\\run",
    u"software\\microsoft\\windows\\currentversion\\applicationassociationtoasts",
    u"software\\microsoft\\windows\\currentversion", u"software\\microsoft\\windows",
    u"software\\microsoft\\windowsnt", u"software\\microsoft\\windows nt",
    u"software\\microsoft\\windows nt\\currentversion",
    u"software\\microsoft\\windows nt\\currentversion\\image file execution options",
    u"software\\microsoft\\windows nt\\currentversion\\schedule",
    u"software\\microsoft\\windows nt\\currentversion\\schedule\\taskcache",
    u"software\\microsoft\\windows nt\\currentversion\\schedule\\taskcache\\tree",
    u"software\\microsoft\\windows nt\\currentversion\\schedule\\taskcache\\tasks",
    u"software\\microsoft\\windows nt\\currentversion\\hostactivitymanager",
    u"software\\microsoft\\windows nt\\currentversion\\hostactivitymanager\\commithistory",
    u"software\\microsoft\\windows nt\\currentversion\\hostactivitymanager",
    u"software\\microsoft\\windows nt\\currentversion\\hostactivitymanager\\commithistory",
};
const Text kMicrosoftKeys[] = {
    u"software\\microsoft\\edge", u"software\\microsoft\\edge\\extensions",
    u"software\\microsoft\\edge\\nativemessaginghosts", u"software\\microsoft",
    u"software\\microsoft\\securitymanager\\capauthz\\applicationsex",
    u"software\\microsoft\\securitymanager\\capauthz\\applications",
    u"software\\microsoft\\securitymanager\\capauthz", u"software\\microsoft\\securitymanager",
    u"software\\microsoft\\mediaplayer", u"software\\microsoft\\mediaplayer\\shiminclusionlist",
    u"software\\microsoft\\office", u"software\\microsoft\\office\\outlook",
    u"software\\microsoft\\office\\outlook\\addins",
    u"software\\microsoft\\internet explorer\\low rights\\elevationpolicy",
    u"software\\microsoft\\internet explorer\\low rights\\dragdrop",
    u"software\\microsoft\\internet explorer\\low rights", u"software\\microsoft\\internet explorer",
};
const Text kOtherSoftwareKeys[] = {
    u"software\\clients", u"software\\licenses", u"software\\debug", u"software\\odbc", u"software\\oem",
    u"software\\chromium", u"software\\defaultuserenvironment", u"software\\registeredapplications",
    u"software\\wow6432node", u"software\\appdatalow", u"software\\policies", u"software",
};
const Text kLocalSettingsKeys[] = {
    u"local settings\\software\\microsoft\\windows\\shell\\muicache",
    u"local settings\\software\\microsoft\\windows\\shell", u"local settings\\software\\microsoft\\windows",
    u"local settings\\software\\microsoft", u"local settings\\software", u"local settings",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appcontainer\\storage",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appcontainer",
    u"local settings\\software\\microsoft\\windows\\currentversion",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\packagerepository\\extensions",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\packagerepository",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appmodel",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\packagerepository\\packages",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\policycache",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\repository\\packages",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\repository",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\systemappdata",
};
const Text kClassRootKeys[] = {
    u"clsid", u"appid", u"progid", u"*", u"allfilesystemobjects", u"anyfile", u"allfiles", u"packagedcom",
    u"packagedcom\\classindex", u"packagedcom\\package", u"mime", u"mime\\database",
    u"mime\\database\\content type", u"mime\\database\\content type\\text/plain", u"file", u"folder", u"drive",
    u"directory", u"lnkfile", u"wow6432node", u"systemfileassociations", u"software", u"applications",
};
const Text kProgramFilesFolders[] = {
    u"program files", u"program files\\microsoft", u"program files\\windows", u"program files\\windowsapps",
    u"program files\\windowsapps\\deleted", u"program files\\windowsapps\\mutable",
    u"program files\\windowsapps\\mutablebackup", u"program files\\windows nt",
    u"program files\\windows nt\\accessories", u"program files\\steam\\steamapps",
    u"program files\\steam\\steamapps\\common", u"program files\\common files",
};
const Text kProfileFolders[] = {
    u"users\\x", u"users", u"users\\x\\uniqueid", u"users\\x\\downloads", u"users\\x\\documents",
    u"users\\x\\onedrive", u"users\\x\\printhood", u"users\\x\\recent", u"users\\x\\sendto", u"users\\x\\nethood",
    u"users\\x\\cookies", u"users\\x\\videos", u"users\\x\\searches", u"users\\x\\saved games",
    u"users\\x\\pictures", u"users\\x\\music", u"users\\x\\links", u"users\\x\\microsoft",
    u"users\\x\\microsoft\\windows", u"users\\x\\microsoft\\windows\\start menu",
    u"users\\x\\microsoft\\windows\\start menu\\programs", u"users\\x\\windows", u"users\\x\\my documents",
    u"users\\x\\desktop", u"users\\x\\start menu", u"users\\x\\start menu\\programs",
};
const Text kSearchIndexFolders[] = {
    u"users\\x\\appdata\\local\\packages\\microsoft.windows.search_cw5n1h2txyewy\\localstate\\appiconcache\\100",
    u"users\\x\\appdata\\local\\packages\\microsoft.windows.search_cw5n1h2txyewy\\localstate\\appiconcache",
    u"users\\x\\appdata\\local\\packages\\microsoft.windows.search_cw5n1h2txyewy\\localstate",
    u"users\\x\\appdata\\local\\packages\\microsoft.windows.search_cw5n1h2txyewy",
    u"users\\x\\appdata\\local\\packages",
    u"users\\x\\appdata\\local\\microsoft.windows.search_cw5n1h2txyewy\\localstate\\appiconcache\\100",
    u"users\\x\\appdata\\local\\microsoft.windows.search_cw5n1h2txyewy\\localstate\\appiconcache",
    u"users\\x\\appdata\\local\\microsoft.windows.search_cw5n1h2txyewy\\localstate",
    u"users\\x\\appdata\\local\\microsoft.windows.search_cw5n1h2txyewy", u"users\\x\\appdata\\local",
};
const Text kRuntimeFolders[] = {
    u"users\\x\\appdata\\local\\microsoft\\clr_v4.0_32", u"users\\x\\appdata\\local\\microsoft\\clr_v4.0",
    u"users\\x\\appdata\\local\\microsoft\\clr_v4", u"users\\x\\appdata\\local\\microsoft",
};
const Text kLocalAppDataFolders[] = {
    u"users\\x\\appdata\\local\\connecteddevicesplatform", u"users\\x\\appdata\\local\\crashdumps",
    u"users\\x\\appdata\\local\\media center programs", u"users\\x\\appdata\\local\\diagnostics",
    u"users\\x\\appdata\\local\\packages", u"users\\x\\appdata\\local\\placeholdertilelogofolder",
    u"users\\x\\appdata\\local\\programs", u"users\\x\\appdata\\local\\programs\\common",
    u"users\\x\\appdata\\local\\publishers", u"users\\x\\appdata\\local\\speech",
    u"users\\x\\appdata\\local\\peerdistrepub", u"users\\x\\appdata\\local\\d3dscache",
    u"users\\x\\appdata\\local\\cef", u"users\\x\\appdata\\local\\cef\\user data",
    u"users\\x\\appdata\\local\\comms", u"users\\x\\appdata\\local\\comms\\unistore",
    u"users\\x\\appdata\\local\\comms\\unistoredb", u"users\\x\\appdata\\local\\virtualstore",
    u"users\\x\\appdata\\local\\temporary internet files", u"users\\x\\appdata\\local\\microsoft",
    u"users\\x\\appdata\\local\\microsoft\\windows", u"users\\x\\appdata\\local\\microsoft\\windows\\recent",
    u"users\\x\\appdata\\local\\microsoft\\windows\\inetcache",
    u"users\\x\\appdata\\local\\microsoft\\windows\\inetcache\\ie",
    u"users\\x\\appdata\\local\\microsoft\\windows\\start menu",
    u"users\\x\\appdata\\local\\microsoft\\windows\\start menu\\programs", u"users\\x\\appdata\\local",
    u"users\\x\\appdata",
};
const Text kDriveRootFolders[] = {
    u"tmp", u"temp", u"programdata", u"programdata\\package cache",
};
const Text kWindowsFolders[] = {
    u"windows", u"windows\\inf", u"windows\\system", u"windows\\system32",
};
// ProgramData folds into the profile form, so its shared folders are matched there too.
const Text kProgramDataFolders[] = {u"users\\x\\package cache"};

const Text kNeverSharedPrograms[] = {u"c:\\program files\\microsoft\\skype", u"c:\\program files\\microsoft\\edge",
                                     u"c:\\program files\\windows media",
                                     u"c:\\users\\x\\appdata\\local\\microsoft\\edge"};
const Text kSharedProgramFolders[] = {
    u"program files\\common files\\microsoft", u"program files\\common files\\system",
    u"program files\\common files\\services",  u"program files\\shared",
    u"program files\\msbuild",                 u"program files\\windows sidebar",
    u"program files\\reference ass",           u"program files\\microsoft shared"};
const Text kHandlerKeyEnds[] = {u"autoplayhandlers", u"eventhandlers"};
const Text kSystemFileEnds[] = {u".dll", u".vxd", u".inf", u".sys"};
const Text kSharedWindowsWorkFolders[] = {u"windows\\temp\\", u"windows\\tmp\\", u"windows\\installer\\"};
const Text kRecycleAndRestore[] = {u"$recycle", u"$sys", u"$win", u"$back", u"$restore"};
const Text kOneDriveItems[] = {u"\\onedrive.lnk", u"\\onedrive\\onedrive.exe"};
const Text kSharedProfileItems[] = {u"users\\x\\appdata\\local\\electron", u"users\\x\\onedrive",
                                    u"users\\x\\.thumbnails"};
const Text kSharedProfileParents[] = {u"users\\x\\onedrive", u"users\\x\\onedrive\\documents",
                                      u"users\\x\\.thumbnails\\fail"};
const Text kSearchIndexRoots[] = {
    u"users\\x\\appdata\\local\\packages\\microsoft.windows.search_cw5n1h2txyewy\\",
    u"users\\x\\appdata\\local\\microsoft.windows.search_cw5n1h2txyewy\\"};
const Text kSharedLocalFolders[] = {u"users\\x\\appdata\\local\\shared", u"users\\x\\appdata\\local\\common"};
const Text kOwnedMicrosoftFolders[] = {
    u"users\\x\\appdata\\local\\microsoft\\windows\\start menu", u"users\\x\\appdata\\local\\microsoft\\edge",
    u"users\\x\\appdata\\local\\microsoft\\clr_",                u"users\\x\\appdata\\local\\microsoft\\teams",
    u"users\\x\\appdata\\local\\microsoft\\internet explorer",   u"users\\x\\appdata\\local\\microsoft\\windows\\inetcache"};
const Text kWindowsTools[] = {u"windows\\rundll",          u"windows\\system\\rundll", u"windows\\system32\\rundll",
                              u"windows\\msiexec",         u"windows\\system\\msiexec",
                              u"windows\\system32\\msiexec"};

TextView WithoutEndBlanksAndBackslashes(TextView text) { return TrimmedCharsFromEnds(text, u" \\", false, false); }

// `p` is in lower case, as are the parts replaced: a part that is not there
// costs no copy.
void ReplaceLowerPart(Text& p, TextView part, TextView by) {
  if (p.find(part) != Text::npos) p = ReplaceTextIgnoreCase(p, part, by);
}

// One canonical text per place: drive "c", one user "x" (ProgramData counts as
// a profile), AppData's LocalLow and Roaming as Local, 32-bit folders as 64-bit.
// `p` is in lower case.
Text CanonicalForm(Text p) {
  if (FastStartsText(u"hkey_", p)) {
    ReplaceLowerPart(p, u"\\wow6432node\\", u"\\");
    return p;
  }
  if (CharAt(p, 2) == u':' && IsLetter(p[0])) p[0] = u'c';
  Text rest;
  if (FastStartsText(u"c:\\users\\", p)) {
    rest = GetTextAfterNth(u"\\", p, 3);
  } else if (FastStartsText(u"c:\\programdata\\", p)) {
    rest = GetTextAfterNth(u"\\", p, 2);
  } else {
    ReplaceLowerPart(p, u"\\program files (x86)\\", u"\\program files\\");
    ReplaceLowerPart(p, u"\\windows\\syswow64\\", u"\\windows\\system32\\");
    return p;
  }
  p = u"c:\\users\\x\\" + rest;
  ReplaceLowerPart(p, u"\\appdata\\locallow\\", u"\\appdata\\local\\");
  ReplaceLowerPart(p, u"\\appdata\\roaming\\", u"\\appdata\\local\\");
  return p;
}

enum class Verdict { Shared, NotShared, Undecided };

Verdict FromBool(bool shared) { return shared ? Verdict::Shared : Verdict::NotShared; }
Verdict SharedOrUndecided(bool shared) { return shared ? Verdict::Shared : Verdict::Undecided; }

// `generic` receives GetGenericPath(p), which the dangerous-path test reads too.
bool IsInBuiltinFileSets(const Text& p, Text& generic) {
  generic = GetGenericPath(p);
  const Text g = FastLowerCase(generic);
  if (FastEndsText(u".lnk", p)) return GLOB_BuiltinCommonShortcutNames->Exists(g);
  if (FastEndsText(u".exe", p)) return GLOB_BuiltinCommonExeNames->Exists(g);
  return GLOB_BuiltinCommonFileNames->Exists(g);
}

Verdict JudgeKey(TextView q) {
  if (FastStartsText(u"software\\microsoft\\windows\\currentversion\\internet", q)) return Verdict::Shared;
  if (FastContainsText(u"\\ :", q)) return Verdict::NotShared;
  if (FastStartsText(u"system\\", q)) {
    return SharedOrUndecided(FastCountChar(u'\\', q) <= 2 || FastSameTextAny(q, kSystemKeys));
  }
  if (FastStartsText(u"software\\microsoft\\windows", q)) {
    return SharedOrUndecided(FastSameTextAny(q, kWindowsKeys) || FastEndsWithAnyText(kHandlerKeyEnds, q));
  }
  if (FastStartsText(u"software\\microsoft", q)) {
    return SharedOrUndecided(FastSameTextAny(q, kMicrosoftKeys) || FastEndsWithAnyText(kHandlerKeyEnds, q));
  }
  if (FastStartsText(u"software\\", q)) return SharedOrUndecided(FastSameTextAny(q, kOtherSoftwareKeys));
  if (FastStartsText(u"local settings", q)) return SharedOrUndecided(FastSameTextAny(q, kLocalSettingsKeys));
  return SharedOrUndecided(FastSameTextAny(q, kClassRootKeys));
}

Verdict JudgeAppDataItem(TextView q) {
  if (FastSameTextAny(q, kSearchIndexFolders)) return Verdict::Shared;
  for (const Text& root : kSearchIndexRoots) {
    if (FastStartsText(root, q)) return FromBool(IsHexString(ExtractLastPathElement(q), false));
  }
  if (FastStartsText(u"users\\x\\appdata\\local\\microsoft\\internet explorer\\", q)) {
    return FromBool(FastStartsText(u"users\\x\\appdata\\local\\microsoft\\internet explorer\\domstore", q) &&
                    FastCountChar(u'\\', q) < kDomStoreDepthLimit);
  }
  if (FastStartsWithAnyText(kSharedLocalFolders, q) || FastSameTextAny(q, kRuntimeFolders)) return Verdict::Shared;
  if (FastStartsText(u"users\\x\\appdata\\local\\microsoft", q) && !FastStartsWithAnyText(kOwnedMicrosoftFolders, q)) {
    return Verdict::Shared;
  }
  return SharedOrUndecided(FastSameTextAny(q, kLocalAppDataFolders));
}

Verdict JudgeProfileItem(TextView q) {
  if (FastEndsWithAnyText(kOneDriveItems, q)) return Verdict::NotShared;
  const TextView parent = WithoutEndBlanksAndBackslashes(ExtractParentPathView(q));
  if (FastSameTextAny(q, kSharedProfileItems) || FastSameTextAny(parent, kSharedProfileParents)) {
    return Verdict::Shared;
  }
  if (FastContainsText(u"document", q)) {
    if (GLOB_BuiltinCommonPathElems->Exists(FastLowerCase(ExtractLastPathElement(parent)) + u"\\")) {
      return Verdict::Shared;
    }
  }
  if (!FastStartsText(u"users\\x\\appdata", q)) {
    return SharedOrUndecided(FastSameTextAny(q, kProfileFolders) || FastSameTextAny(q, kProgramDataFolders));
  }
  return JudgeAppDataItem(q);
}

Verdict JudgeFileItem(TextView q) {
  if (FastStartsText(u"users", q) && FastContainsText(u"\\ntuser", q)) return Verdict::Shared;
  if (FastStartsText(u"windows", q) && !FastStartsWithAnyText(kSharedWindowsWorkFolders, q) &&
      FastEndsWithAnyText(kSystemFileEnds, q)) {
    return Verdict::Shared;
  }
  if (FastEndsText(u".lnk", q)) return Verdict::NotShared;
  if (FastStartsText(u"prog", q) && q.find(u'\\') == TextView::npos) return Verdict::Shared;
  if (FastStartsWithAnyText(kRecycleAndRestore, q)) return Verdict::Shared;
  if (FastStartsText(u"program file", q)) {
    return SharedOrUndecided(FastStartsWithAnyText(kSharedProgramFolders, q) ||
                             FastSameTextAny(q, kProgramFilesFolders));
  }
  if (FastStartsText(u"users", q)) return JudgeProfileItem(q);
  if (!FastStartsText(u"windows", q)) return SharedOrUndecided(FastSameTextAny(q, kDriveRootFolders));
  if (FastSameTextAny(q, kWindowsFolders) || FastStartsWithAnyText(kWindowsTools, q)) return Verdict::Shared;
  if (FastEndsText(u".exe", q)) return Verdict::NotShared;
  return Verdict::Undecided;
}

bool ComputeIsCommonSharedDataPath(const Text& p) {
  if (!IsValidItemPath(p, false, false) && !IsValidFileOrUncPath(p)) return true;
  if (FastStartsText(u"\\\\", p)) {
    const Text server = TrimCharsFromEnds(p, u" \\/", false, false);
    return server.find_first_of(u"\\/") == Text::npos;
  }
  const bool isKey = FastStartsText(u"hkey_", p);
  Text generic;  // of p, when made
  if (!isKey) {
    InitBuiltinStringTrees();
    if (FastStartsWithAnyText(kNeverSharedPrograms, p)) return false;
    if (IsInBuiltinFileSets(p, generic)) return true;
  }
  const size_t backslash = p.find(u'\\');
  if (backslash == Text::npos) return true;
  TextView q = TextView(p).substr(backslash + 1);
  if (Length(q) < 2 || q[0] == u'\\') return true;
  q = WithoutEndBlanksAndBackslashes(q);

  const Verdict verdict = isKey ? JudgeKey(q) : JudgeFileItem(q);
  if (verdict != Verdict::Undecided) return verdict == Verdict::Shared;
  if (GLOB_DangerousData->IsEmpty() && gDangerousDirsInitialiser) {
    gDangerousDirsInitialiser();
    generic.clear();  // made before the machine's folders were read
  }
  return IsDangerousPathWithGeneric(p, generic);
}

// Answers by the path as asked and by its canonical form, both folded: a scan
// asks about most paths many times over, often again within a few asks, which
// the last asks' texts as written answer without hashing. The finish step asks
// again about every program's paths, so the answers last the whole scan: a memo
// dropped when full would judge more paths per program the larger the machine.
// An undecided path is judged by IsDangerousPath, so the answers are dropped
// when its inputs change, and all of them past a million. Emptied at the start
// and end of a scan (the register's entry "CommonSharedDataPathMemo").
// User-interface thread only.
struct TSharedDataPathMemo {
  static constexpr size_t kMaxAnswers = size_t{1} << 20;
  static constexpr size_t kRecentAsks = 16;
  static constexpr char16_t kShared[] = u"1";
  static constexpr char16_t kNotShared[] = u"0";
  struct TAsk {
    Text text;
    bool answer = false;
  };
  TDangerousPathInputs inputs;
  FoldedTextMap answers;
  std::array<TAsk, kRecentAsks> recent;
  // Each ask's text length + 1, 0 for a slot that holds none: asks of other
  // lengths are ruled out together, without reading their texts.
  std::array<uint32_t, kRecentAsks> recentLengths{};
  size_t recentNext = 0;
  bool found = false;  // the answer Find and FindAsked point to

  // The answer of `path` as asked; remembered among the last asks when found.
  const bool* FindAsked(TextView path) {
    FollowInputs();
    unsigned sameLength = 0;
    for (size_t k = 0; k < kRecentAsks; ++k) sameLength |= unsigned{recentLengths[k] == path.size() + 1} << k;
    // Texts of one length mostly differ in their last or middle unit.
    const size_t middle = path.size() / 2;
    for (; sameLength != 0 && !path.empty(); sameLength &= sameLength - 1) {
      const TAsk& ask = recent[static_cast<size_t>(__builtin_ctz(sameLength))];
      const Text& text = ask.text;
      if (text.back() == path.back() && text[middle] == path[middle] &&
          std::memcmp(text.data(), path.data(), path.size() * sizeof(char16_t)) == 0)
        return &ask.answer;
    }
    const bool* answer = Find(path);
    if (answer) RememberAsk(path, *answer);
    return answer;
  }
  const bool* Find(TextView path) {
    FollowInputs();
    TextView value;
    if (!answers.FindView(path, value)) return nullptr;
    found = value == kShared;
    return &found;
  }
  // `folded` is in lower case.
  void Add(TextView folded, bool answer) {
    FollowInputs();
    if (answers.Size() >= kMaxAnswers) answers.Clear();
    answers.Set(folded, answer ? kShared : kNotShared);
  }
  void RememberAsk(TextView path, bool answer) {
    recent[recentNext].text.assign(path);
    recent[recentNext].answer = answer;
    recentLengths[recentNext] = static_cast<uint32_t>(path.size()) + 1;
    recentNext = (recentNext + 1) % kRecentAsks;
  }
  void Empty() {
    answers = FoldedTextMap();
    recent = {};
    ForgetAsks();
  }

 private:
  void FollowInputs() {
    if (const TDangerousPathInputs now = CurrentDangerousPathInputs(); now != inputs) {
      answers.Clear();
      ForgetAsks();
      inputs = now;
    }
  }
  void ForgetAsks() {
    recentLengths = {};
    recentNext = 0;
  }
};

TSharedDataPathMemo& SharedDataPathMemo() {
  static TSharedDataPathMemo& memo = engine::MakeRegistered<TSharedDataPathMemo>(
      u"CommonSharedDataPathMemo", engine::ContainerLifetime::EmptiedByClearAll,
      [](TSharedDataPathMemo& m) { m.Empty(); },
      [](const TSharedDataPathMemo& m) { return m.answers.Size() == 0; });
  return memo;
}

}  // namespace

namespace engine {

void SetDangerousDirsInitialiser(void (*initialiser)()) { gDangerousDirsInitialiser = initialiser; }

}  // namespace engine

bool IsCommonSharedDataPath(TextView path) {
  if (Length(path) < kShortestJudgedPath) return true;
  const TextView trimmed = FastTrimmedView(path);
  TSharedDataPathMemo& memo = SharedDataPathMemo();
  if (const bool* known = memo.FindAsked(trimmed)) return *known;
  Text asked = FastLowerCase(trimmed);
  // An alias of a shared folder is shared; a path that cannot be spelt one way is never taken.
  Text canonical;
  bool answer = true;
  const TItemPathForm form = CanonicalItemPath(asked, canonical);
  if (form == TItemPathForm::Canonical) canonical = asked;
  if (form == TItemPathForm::Rewritten) canonical = FastLowerCase(canonical);
  if (form != TItemPathForm::Refused) {
    canonical = CanonicalForm(std::move(canonical));
    // The spelling asked about was looked up, folded, just now.
    const bool* known = canonical == asked ? nullptr : memo.Find(canonical);
    answer = known ? *known : ComputeIsCommonSharedDataPath(canonical);
    if (!known) memo.Add(canonical, answer);
  }
  if (asked != canonical) memo.Add(asked, answer);
  memo.RememberAsk(trimmed, answer);
  return answer;
}

Text GetPathBelowCommonSharedDir(TextView path) {
  if (IsCommonSharedDataPath(path)) return Text();
  for (int32_t i = Length(path) - 1; i >= 1; --i) {
    if (path[static_cast<size_t>(i - 1)] != u'\\') continue;
    const Text ancestor = Copy(path, 1, i);
    if (IsCommonSharedDataPath(ancestor) && !FastEndsText(u"\\microsoft\\", ancestor)) return CopyFrom(path, i);
  }
  return Text();
}
