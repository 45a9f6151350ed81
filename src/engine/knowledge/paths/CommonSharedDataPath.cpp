/*
 * Decides whether a registry or file path is a common place rather than one program's own, and
 * finds the part of a path below such a place. An ask tries the most recent texts, then a memo of
 * folded texts, and only then reduces the path to one canonical spelling and judges it. The
 * judgement goes from validity and the built-in file sets through prefix rules and fixed lists;
 * what these leave undecided falls to the dangerous-path test. The memo and the text rooms are
 * static state for one thread, and the memo drops its answers when the inputs of the
 * dangerous-path test change.
 */
#include "engine/knowledge/paths/CommonSharedDataPath.h"

#include "engine/knowledge/paths/CanonicalItemPath.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/paths/DangerousPath.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "foundation/containers/FoldedTextMap.h"
#include "foundation/paths/PathHead.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

// Stays null until SetDangerousDirsInitialiser is called; the judgement then goes on without that
// first reading.
void (*gDangerousDirsInitialiser)() = nullptr;

// A shorter text counts as shared without being judged: "c:\a" has 4 units and is shared at once,
// "c:\ab" has 5 and is judged.
constexpr int32_t kShortestJudgedPath = 5;
// Backslashes allowed below the drive, exclusive. "users\x\appdata\local\microsoft\internet
// explorer\domstore" has 6, so the folder and its direct children (7) are shared, and what lies
// one level deeper (8) is not.
constexpr int32_t kDomStoreDepthLimit = 8;

// Fixed lists, compared with the path below its drive or hive.
const Text kSystemKeys[] = {
    u"system\\currentcontrolset\\services", u"system\\currentcontrolset",
    u"system\\currentcontrolset\\services\\sharedaccess\\parameters\\firewallpolicy\\firewallrules",
    u"system\\currentcontrolset\\services\\sharedaccess\\parameters\\firewallpolicy",
    u"system\\currentcontrolset\\services\\sharedaccess\\parameters",
    u"system\\currentcontrolset\\services\\sharedaccess", u"system",
};
// Compared whole, so listing a key says nothing about its subkeys: each shared level needs its own
// entry. JudgeKey asks this list just for texts that start with "software\microsoft\windows",
// which takes in the "windows nt" keys too.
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
// Asked for keys under "software\microsoft" that the Windows prefix has not already claimed; an
// entry starting with that longer prefix would not be reached here.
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
// The last list JudgeKey asks, for whatever no earlier prefix claimed. A bare "software" arrives
// here, because the prefix test before it wants a backslash after the word. The "*" is a key's
// literal name and no wildcard, since the comparison is of whole texts.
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
// The "x" is the user name that CanonicalForm writes for every profile. ProgramData is folded into
// the same form, so "c:\programdata\microsoft\windows\start menu" is matched by the entry
// "users\x\microsoft\windows\start menu".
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
// Holds for each lettered drive, because CanonicalForm turns the letter into "c": "d:\temp" is
// looked up here as "temp".
const Text kDriveRootFolders[] = {
    u"tmp", u"temp", u"programdata", u"programdata\\package cache",
};
const Text kWindowsFolders[] = {
    u"windows", u"windows\\inf", u"windows\\system", u"windows\\system32",
};
// ProgramData folds into the profile form, so its shared folders are matched there too.
const Text kProgramDataFolders[] = {u"users\\x\\package cache"};

// Prefixes with the drive still on, because they are compared with the canonical path before its
// head is cut off. They have no closing backslash, so longer names that begin the same way, such
// as "windows media player", match too.
const Text kNeverSharedPrograms[] = {u"c:\\program files\\microsoft\\skype", u"c:\\program files\\microsoft\\edge",
                                     u"c:\\program files\\windows media",
                                     u"c:\\users\\x\\appdata\\local\\microsoft\\edge"};
// Prefixes, unlike the whole-text lists above: what lies below these folders is shared as well,
// and "reference ass" is enough to match "reference assemblies".
const Text kSharedProgramFolders[] = {
    u"program files\\common files\\microsoft", u"program files\\common files\\system",
    u"program files\\common files\\services",  u"program files\\shared",
    u"program files\\msbuild",                 u"program files\\windows sidebar",
    u"program files\\reference ass",           u"program files\\microsoft shared"};
const Text kHandlerKeyEnds[] = {u"autoplayhandlers", u"eventhandlers"};
const Text kSystemFileEnds[] = {u".dll", u".vxd", u".inf", u".sys"};
// The closing backslash limits these to items inside the folders. They are exceptions to the rule
// that system file types under Windows are shared.
const Text kSharedWindowsWorkFolders[] = {u"windows\\temp\\", u"windows\\tmp\\", u"windows\\installer\\"};
// Prefixes of names at the root of a drive: "$recycle" matches "$recycle.bin" with all it holds.
const Text kRecycleAndRestore[] = {u"$recycle", u"$sys", u"$win", u"$back", u"$restore"};
const Text kOneDriveItems[] = {u"\\onedrive.lnk", u"\\onedrive\\onedrive.exe"};
// The items themselves; the next list is compared with an item's parent and so makes the direct
// children shared.
const Text kSharedProfileItems[] = {u"users\\x\\appdata\\local\\electron", u"users\\x\\onedrive",
                                    u"users\\x\\.thumbnails"};
// "users\x\onedrive\a.txt" has a listed parent and is shared; for "users\x\onedrive\photos\a.txt"
// the parent is not listed, so this rule does not reach it.
const Text kSharedProfileParents[] = {u"users\\x\\onedrive", u"users\\x\\onedrive\\documents",
                                      u"users\\x\\.thumbnails\\fail"};
// The closing backslash matters: items below these folders are judged by their last element, while
// the folders themselves must be found in kSearchIndexFolders.
const Text kSearchIndexRoots[] = {
    u"users\\x\\appdata\\local\\packages\\microsoft.windows.search_cw5n1h2txyewy\\",
    u"users\\x\\appdata\\local\\microsoft.windows.search_cw5n1h2txyewy\\"};
// Prefixes without a closing backslash, so sibling folders whose names merely begin with "shared"
// or "common" match as well.
const Text kSharedLocalFolders[] = {u"users\\x\\appdata\\local\\shared", u"users\\x\\appdata\\local\\common"};
// Exceptions to the rule that everything starting with "users\x\appdata\local\microsoft" is
// shared. An item under one of them is not thereby unshared: it goes on to the whole-text list and
// may stay undecided.
const Text kOwnedMicrosoftFolders[] = {
    u"users\\x\\appdata\\local\\microsoft\\windows\\start menu", u"users\\x\\appdata\\local\\microsoft\\edge",
    u"users\\x\\appdata\\local\\microsoft\\clr_",                u"users\\x\\appdata\\local\\microsoft\\teams",
    u"users\\x\\appdata\\local\\microsoft\\internet explorer",   u"users\\x\\appdata\\local\\microsoft\\windows\\inetcache"};
// Prefixes that leave the ending open, so "windows\system32\rundll" covers "rundll32.exe". They
// must be asked before the rule that refuses other programs under Windows.
const Text kWindowsTools[] = {u"windows\\rundll",          u"windows\\system\\rundll", u"windows\\system32\\rundll",
                              u"windows\\msiexec",         u"windows\\system\\msiexec",
                              u"windows\\system32\\msiexec"};

// Texts of one length mostly differ in their last or middle units: a few
// loads place a text without reading it whole.
uint64_t QuickPrint(TextView text) {
  uint64_t last = 0;
  uint64_t middle = 0;
  // Four units fill the eight bytes of one load, so neither load leaves the text. With 10 units,
  // the last load reads units 6 to 9 and the middle one units 3 to 6. Units 0 to 2 are not read,
  // so equal prints do not prove equal texts and users of the print must still compare them.
  if (text.size() >= 4) {
    std::memcpy(&last, text.data() + text.size() - 4, sizeof last);
    std::memcpy(&middle, text.data() + (text.size() - 4) / 2, sizeof middle);
  } else if (!text.empty()) {
    // Below four units a full load would run past the end, so just the units present are copied
    // and the other bytes stay zero.
    std::memcpy(&last, text.data(), text.size() * sizeof(char16_t));
  }
  // The length is mixed in, so texts with the same sampled units but different lengths get
  // different inputs. The multiplications carry differences into the high bits, from which
  // RecentSlot takes its index.
  const uint64_t mixed = (last ^ text.size()) * 0x9E3779B97F4A7C15u;
  return (mixed ^ (middle + (mixed >> 29))) * 0xC2B2AE3D27D4EB4Fu;
}

// The fixed lists a judged text is compared with whole.
enum TFixedList : uint32_t {
  // Each value is both a place in the array of MakeListsOfText and a bit in the mask of a text. A
  // new list must be put at the same place in both, or look-ups would answer for another list.
  kSystemKeyList,
  kWindowsKeyList,
  kMicrosoftKeyList,
  kOtherSoftwareKeyList,
  kLocalSettingsKeyList,
  kClassRootKeyList,
  kSearchIndexFolderList,
  kRuntimeFolderList,
  kLocalAppDataFolderList,
  kSharedProfileItemList,
  kSharedProfileParentList,
  kProfileFolderList,
  kProgramDataFolderList,
  kProgramFilesFolderList,
  kDriveRootFolderList,
  kWindowsFolderList,
  // Stays last, as it sizes the array. The masks have 32 bits, so there can be no more than 32
  // lists.
  kFixedListCount
};

// Two texts with one print merely share a bucket: the map still compares the texts whole, so a
// clash costs time and not correctness.
struct TQuickTextHash {
  size_t operator()(TextView text) const { return static_cast<size_t>(QuickPrint(text)); }
};
using TListsOfText = std::unordered_map<TextView, uint32_t, TQuickTextHash>;

// The map's keys are views, so the listed texts must stay alive and unchanged for as long as the
// map is used.
TListsOfText MakeListsOfText() {
  const TextList lists[kFixedListCount] = {
      kSystemKeys,         kWindowsKeys,          kMicrosoftKeys,     kOtherSoftwareKeys,   kLocalSettingsKeys,
      kClassRootKeys,      kSearchIndexFolders,   kRuntimeFolders,    kLocalAppDataFolders, kSharedProfileItems,
      kSharedProfileParents, kProfileFolders,     kProgramDataFolders, kProgramFilesFolders, kDriveRootFolders,
      kWindowsFolders};
  TListsOfText listsOf;
  // A text in several lists, or twice in one, keeps a single entry whose bits add up.
  // "users\x\appdata\local\microsoft" is in the runtime list (bit 7) and the local AppData list
  // (bit 8), which gives the mask 384.
  for (uint32_t k = 0; k < kFixedListCount; ++k)
    for (const Text& text : lists[k]) listsOf[text] |= uint32_t{1} << k;
  return listsOf;
}

// Whether `list` holds `q`, one look-up whatever the list. `q` is in lower
// case, as every listed text is, so equal units are the folded match. The
// table is built once and only read after: safe across threads.
bool IsListed(TextView q, TFixedList list) {
  static const TListsOfText kListsOfText = MakeListsOfText();
  const auto found = kListsOfText.find(q);
  return found != kListsOfText.end() && (found->second >> list & 1) != 0;
}

// Whether `part`, which opens with a backslash, stands in `p`: only the
// backslashes are compared at, eight units a step, and whole only where the
// unit after one is the part's second.
bool HoldsPart(TextView p, TextView part) {
  static constexpr TUnitSet<1> kBackslash({u'\\'});
  // `part` needs at least two units, because its second is read without a test. The length test on
  // `p` comes first, since a backslash may be its last unit.
  return UnitScan::FirstWhere(kBackslash, p, 0, [&](size_t at) {
           return at + 1 < p.size() && p[at + 1] == part[1] && p.substr(at).starts_with(part);
         }) != TextView::npos;
}

// `p` is in lower case, as are the parts replaced: a part that is not there
// costs no copy. A rewrite goes to `own`, which `p` then views.
void ReplaceLowerPart(TextView& p, Text& own, TextView part, TextView by) {
  // `p` may already view `own` from an earlier replacement. The new text is therefore made in full
  // before it is assigned, and `p` is set again, because its old view no longer holds.
  if (!HoldsPart(p, part)) return;
  own = ReplaceTextIgnoreCase(p, part, by);
  p = own;
}

// One canonical text per place: drive "c", one user "x" (ProgramData counts as
// a profile), AppData's LocalLow and Roaming as Local, 32-bit folders as 64-bit.
// `p` is in lower case; the result views `p`, or `own` where it had to be rewritten.
TextView CanonicalForm(TextView p, Text& own) {
  if (FastStartsText(u"hkey_", p)) {
    // The 32-bit view of a key becomes the plain one: "...\software\wow6432node\vendor" turns into
    // "...\software\vendor". A key that ends in "\wow6432node" lacks the closing backslash, stays
    // as it is, and is found in the lists under that name.
    ReplaceLowerPart(p, own, u"\\wow6432node\\", u"\\");
    return p;
  }
  // CharAt counts from 1, so position 2 is the unit p[1].
  if (CharAt(p, 2) == u':' && IsLetter(p[0]) && p[0] != u'c') {
    own.assign(p);
    own[0] = u'c';
    p = own;
  }
  size_t rest = 0;  // where the part below the profile starts; past the end when it has none
  if (FastStartsText(u"c:\\users\\", p)) {
    rest = StartAfterNthBackslash(p, 3);
  } else if (FastStartsText(u"c:\\programdata\\", p)) {
    rest = StartAfterNthBackslash(p, 2);
  } else {
    ReplaceLowerPart(p, own, u"\\program files (x86)\\", u"\\program files\\");
    ReplaceLowerPart(p, own, u"\\windows\\syswow64\\", u"\\windows\\system32\\");
    return p;
  }
  constexpr TextView kProfile = u"c:\\users\\x\\";
  // After a change of drive letter `p` views `own`. The head is then replaced in place, since
  // assigning the profile to `own` first would destroy the part still to be appended. The limit on
  // `rest` covers a path that ends with the user name.
  if (p.data() == own.data()) {
    own.replace(0, std::min(rest, own.size()), kProfile);
  } else {
    own.assign(kProfile);
    // With nothing below the user name, the result is the profile itself with its closing
    // backslash, which the judgement trims off later.
    if (rest <= p.size()) own.append(p.substr(rest));
  }
  p = own;
  // Run after the profile is folded, so the lists need just one AppData branch:
  // "...\appdata\roaming\vendor" and "...\appdata\locallow\vendor" both become
  // "...\appdata\local\vendor".
  ReplaceLowerPart(p, own, u"\\appdata\\locallow\\", u"\\appdata\\local\\");
  ReplaceLowerPart(p, own, u"\\appdata\\roaming\\", u"\\appdata\\local\\");
  return p;
}

// NotShared ends the judgement as firmly as Shared does; Undecided alone hands the path on to the
// dangerous-path test.
enum class Verdict { Shared, NotShared, Undecided };

// For rules that settle the matter both ways.
Verdict FromBool(bool shared) { return shared ? Verdict::Shared : Verdict::NotShared; }
// For list look-ups, where a miss proves nothing and later tests still have a say.
Verdict SharedOrUndecided(bool shared) { return shared ? Verdict::Shared : Verdict::Undecided; }

// `generic` receives GetGenericPath(p), which the dangerous-path test reads too:
// a view of `p`, of `room` or of the kept forms.
bool IsInBuiltinFileSets(TextView p, TextView& generic, Text& room) {
  // The result may view `room`, so the caller must keep `room` alive and unchanged while it uses
  // `generic`.
  generic = GenericPathView(p, room);
  // Only looked up: folded into room kept from one ask to the next.
  static Text folded;
  // The fold writes one unit for each unit read, so the room needs exactly the length of the form.
  // Being static, it ties this function to one thread.
  folded.resize(generic.size());
  FoldLowerInto(generic, folded.data());
  const TextView g = folded;
  // The ending picks the one set that decides: a shortcut or program missing from its own set is
  // not looked up among the general file names.
  if (FastEndsText(u".lnk", p)) return GLOB_BuiltinCommonShortcutNames->Exists(g);
  if (FastEndsText(u".exe", p)) return GLOB_BuiltinCommonExeNames->Exists(g);
  return GLOB_BuiltinCommonFileNames->Exists(g);
}

// `q` is the key below its hive, without outer backslashes. The prefixes go from the longer to the
// shorter, because each test that matches also returns: with "software\microsoft" first, a Windows
// key would be looked up in the wrong list.
Verdict JudgeKey(TextView q) {
  // Comes before the test for values, so values under these keys are shared too. The prefix has no
  // closing backslash and thus takes in "internet settings".
  if (FastStartsText(u"software\\microsoft\\windows\\currentversion\\internet", q)) return Verdict::Shared;
  // Any other value is refused here, so the lists below see keys alone.
  if (IsRegValueItem(q)) return Verdict::NotShared;
  if (FastStartsText(u"system\\", q)) {
    // Shallow keys are shared without a listing: "system\currentcontrolset\services" has 2
    // backslashes, while a service's own key below it has 3 and must be listed to count.
    return SharedOrUndecided(FastCountChar(u'\\', q) <= 2 || IsListed(q, kSystemKeyList));
  }
  if (FastStartsText(u"software\\microsoft\\windows", q)) {
    return SharedOrUndecided(IsListed(q, kWindowsKeyList) || FastEndsWithAnyText(kHandlerKeyEnds, q));
  }
  if (FastStartsText(u"software\\microsoft", q)) {
    return SharedOrUndecided(IsListed(q, kMicrosoftKeyList) || FastEndsWithAnyText(kHandlerKeyEnds, q));
  }
  if (FastStartsText(u"software\\", q)) return SharedOrUndecided(IsListed(q, kOtherSoftwareKeyList));
  if (FastStartsText(u"local settings", q)) return SharedOrUndecided(IsListed(q, kLocalSettingsKeyList));
  return SharedOrUndecided(IsListed(q, kClassRootKeyList));
}

// The order of the rules matters, as the early ones carve exceptions out of the broad Microsoft
// rule further down.
Verdict JudgeAppDataItem(TextView q) {
  // Must come before the loop: "...\localstate" lies below an index root but has no hexadecimal
  // name, so the loop would refuse it.
  if (IsListed(q, kSearchIndexFolderList)) return Verdict::Shared;
  for (const Text& root : kSearchIndexRoots) {
    // Below an index root the last element settles it: a hexadecimal name is shared, anything
    // else, such as "settings.dat", is not.
    if (FastStartsText(root, q)) return FromBool(IsHexString(ExtractLastPathElement(q), false));
  }
  if (FastStartsText(u"users\\x\\appdata\\local\\microsoft\\internet explorer\\", q)) {
    // Under this folder just the "domstore" branch is shared, and that down to a limited depth;
    // the rest is refused outright and does not reach the lists.
    return FromBool(FastStartsText(u"users\\x\\appdata\\local\\microsoft\\internet explorer\\domstore", q) &&
                    FastCountChar(u'\\', q) < kDomStoreDepthLimit);
  }
  // The runtime folders have to be asked here, because the "clr_" exception in the next rule would
  // otherwise leave them undecided.
  if (FastStartsWithAnyText(kSharedLocalFolders, q) || IsListed(q, kRuntimeFolderList)) return Verdict::Shared;
  // The prefix has no closing backslash, so folders named "microsoft..." beside the Microsoft
  // folder are shared as well. "...\microsoft\teams" is among the exceptions and falls through to
  // the list.
  if (FastStartsText(u"users\\x\\appdata\\local\\microsoft", q) && !FastStartsWithAnyText(kOwnedMicrosoftFolders, q)) {
    return Verdict::Shared;
  }
  return SharedOrUndecided(IsListed(q, kLocalAppDataFolderList));
}

Verdict JudgeProfileItem(TextView q) {
  // Asked first, because the parent rule below would call "users\x\onedrive\onedrive.exe" shared.
  if (FastEndsWithAnyText(kOneDriveItems, q)) return Verdict::NotShared;
  // Trimmed because the listed texts have no closing backslash and are compared whole.
  const TextView parent = TrimmedBlanksAndBackslashes(ExtractParentPathView(q));
  if (IsListed(q, kSharedProfileItemList) || IsListed(parent, kSharedProfileParentList)) {
    return Verdict::Shared;
  }
  // A quick test that spares most items the folding and the look-up. The set is asked with a
  // closing backslash: for "users\x\documents\a.txt" the text is "documents\".
  if (FastContainsText(u"document", q)) {
    if (GLOB_BuiltinCommonPathElems->Exists(FastLowerCase(ExtractLastPathElement(parent)) + u"\\")) {
      return Verdict::Shared;
    }
  }
  // Outside AppData the two whole-text lists are the last word of this function; a miss stays
  // undecided.
  if (!FastStartsText(u"users\\x\\appdata", q)) {
    return SharedOrUndecided(IsListed(q, kProfileFolderList) || IsListed(q, kProgramDataFolderList));
  }
  return JudgeAppDataItem(q);
}

// `q` is the canonical path below its drive, without outer backslashes. The built-in file sets
// have already been asked, so the refusals here concern files that those do not know.
Verdict JudgeFileItem(TextView q) {
  // Takes in the profile's registry file "ntuser.dat" and its companions.
  if (FastStartsText(u"users", q) && FastContainsText(u"\\ntuser", q)) return Verdict::Shared;
  // "windows\system32\a.dll" is shared here, whereas "windows\temp\a.dll" passes all the rules and
  // ends undecided.
  if (FastStartsText(u"windows", q) && !FastStartsWithAnyText(kSharedWindowsWorkFolders, q) &&
      FastEndsWithAnyText(kSystemFileEnds, q)) {
    return Verdict::Shared;
  }
  // A known common shortcut has already been answered by the built-in sets; the others are refused
  // before the folder rules could share them.
  if (FastEndsText(u".lnk", q)) return Verdict::NotShared;
  // Covers "program files (x86)" as the whole path: without a closing backslash CanonicalForm does
  // not rename it, so the list of program folders would miss it.
  if (FastStartsText(u"prog", q) && q.find(u'\\') == TextView::npos) return Verdict::Shared;
  if (FastStartsWithAnyText(kRecycleAndRestore, q)) return Verdict::Shared;
  if (FastStartsText(u"program file", q)) {
    return SharedOrUndecided(FastStartsWithAnyText(kSharedProgramFolders, q) ||
                             IsListed(q, kProgramFilesFolderList));
  }
  if (FastStartsText(u"users", q)) return JudgeProfileItem(q);
  // From here on just texts starting with "windows" remain; others outside the program and user
  // folders have the drive-root list as their last rule.
  if (!FastStartsText(u"windows", q)) return SharedOrUndecided(IsListed(q, kDriveRootFolderList));
  if (IsListed(q, kWindowsFolderList) || FastStartsWithAnyText(kWindowsTools, q)) return Verdict::Shared;
  // Must follow the line above, which lets the listed tools through.
  if (FastEndsText(u".exe", q)) return Verdict::NotShared;
  return Verdict::Undecided;
}

// `p` is in its canonical form.
bool ComputeIsCommonSharedDataPath(TextView p) {
  // Kept because the dangerous-path test at the end takes it as an argument.
  const bool validItemPath = IsValidItemPath(p, false, false);
  // A text that is neither a valid item nor a valid file or UNC path counts as shared, so no
  // program is credited with it.
  if (!validItemPath && !IsValidFileOrUncPath(p)) return true;
  // UNC paths are settled here and reach no list: "\\server\" is a bare server and shared,
  // "\\server\share" has a separator left after trimming and is not.
  if (FastStartsText(u"\\\\", p)) {
    const TextView server = TrimmedCharsFromEnds(p, u" \\/", false, false);
    return server.find_first_of(u"\\/") == TextView::npos;
  }
  const bool isKey = FastStartsText(u"hkey_", p);
  TextView generic;  // of p, when made
  Text genericRoom;
  if (!isKey) {
    // The built-in sets are read through pointers here and again in JudgeProfileItem, so they must
    // be built first. Keys use none of them.
    InitBuiltinStringTrees();
    // Asked before the built-in sets, so a file under these programs is refused even if its name
    // is among the common ones.
    if (FastStartsWithAnyText(kNeverSharedPrograms, p)) return false;
    if (IsInBuiltinFileSets(p, generic, genericRoom)) return true;
  }
  const size_t backslash = p.find(u'\\');
  // A lone hive name or drive, with nothing below it, is shared.
  if (backslash == TextView::npos) return true;
  TextView q = p.substr(backslash + 1);
  // "c:\" leaves an empty rest and is shared like any drive root; a rest of one unit is not worth
  // judging either.
  if (Length(q) < 2 || q[0] == u'\\') return true;
  // The lists hold no closing backslash, so "users\x\" must become "users\x" to be found.
  q = TrimmedBlanksAndBackslashes(q);

  const Verdict verdict = isKey ? JudgeKey(q) : JudgeFileItem(q);
  if (verdict != Verdict::Undecided) return verdict == Verdict::Shared;
  // The folders are read on the first path that needs them. The initialiser may itself ask
  // IsCommonSharedDataPath, which is why the rooms there can be busy.
  if (GLOB_DangerousData->IsEmpty() && gDangerousDirsInitialiser) {
    gDangerousDirsInitialiser();
    // An empty view stands for a form not yet made, as it does for registry keys.
    generic = TextView();  // made before the machine's folders were read
  }
  return IsDangerousPathUnremembered(p, generic, validItemPath);
}

// Answers by the path as asked and by its canonical form, both folded: a scan
// asks about most paths many times over, often again within a few asks, which
// the last asks' texts as written answer without hashing them whole: each is
// placed by its length and a few of its units. The finish step asks again
// about every program's paths, so the answers last the whole scan: a memo
// dropped when full would judge more paths per program the larger the machine.
// An undecided path is judged by IsDangerousPath, so the answers are dropped
// when its inputs change, and all of them past a million. Emptied at the start
// and end of a scan (the register's entry "CommonSharedDataPathMemo").
// User-interface thread only.
struct TSharedDataPathMemo {
  // 2 to the 20th, or 1,048,576 answers.
  static constexpr size_t kMaxAnswers = size_t{1} << 20;
  // Gives 64 slots, each holding the last ask that fell on it; a new one simply overwrites the
  // old.
  static constexpr int kRecentAskBits = 6;
  // The map stores texts, so an answer is kept as a text of one unit.
  static constexpr char16_t kShared[] = u"1";
  static constexpr char16_t kNotShared[] = u"0";
  struct TAsk {
    uint64_t print = 0;
    Text text;
    // Tells an unused slot from a stored one. A path of blanks trims to an empty text whose print
    // is 0, which would match a fresh slot.
    bool held = false;
    bool answer = false;
  };
  TDangerousPathInputs inputs;
  FoldedTextMap answers;
  std::array<TAsk, size_t{1} << kRecentAskBits> recent;
  // One member serves all calls of Find, so the caller must read the answer before it asks again.
  bool found = false;  // the answer Find points to

  // A shift by 58 leaves the top 6 bits, an index from 0 to 63 that fits the array.
  TAsk& RecentSlot(uint64_t print) { return recent[static_cast<size_t>(print >> (64 - kRecentAskBits))]; }

  // The answer of `path` as asked among the last asks; `print` is its QuickPrint.
  const bool* FindRecent(TextView path, uint64_t print) {
    // Done before the slot is read, so an answer made under older inputs is not given out.
    FollowInputs();
    TAsk& slot = RecentSlot(print);
    // The print rules out most misses cheaply, and the whole comparison then excludes a clash. It
    // is exact, so a path in other letter case misses here and is caught by the folded memo.
    return slot.held && slot.print == print && SameCodeUnits(slot.text, path) ? &slot.answer : nullptr;
  }
  // `folded` is in lower case, `hash` its FoldedTextMap::HashFolding: a path
  // looked up and then added is hashed once.
  const bool* Find(TextView folded, uint32_t hash) {
    FollowInputs();
    TextView value;
    if (!answers.FindViewHashed(folded, hash, value)) return nullptr;
    found = value == kShared;
    return &found;
  }
  void Add(TextView folded, uint32_t hash, bool answer) {
    // Judging can run the initialiser and so change the inputs. Older answers are then dropped
    // before the new one is stored.
    FollowInputs();
    if (answers.Size() >= kMaxAnswers) answers.Clear();
    answers.SetHashed(folded, hash, answer ? kShared : kNotShared);
  }
  void RememberAsk(TextView path, uint64_t print, bool answer) {
    // Does not check the inputs itself: it relies on the Find or Add that IsCommonSharedDataPath
    // calls shortly before.
    TAsk& slot = RecentSlot(print);
    slot.print = print;
    slot.text.assign(path);
    slot.held = true;
    slot.answer = answer;
  }
  void Empty() {
    answers = FoldedTextMap();
    recent = {};
  }

 private:
  void FollowInputs() {
    if (const TDangerousPathInputs now = CurrentDangerousPathInputs(); now != inputs) {
      answers.Clear();
      // Marking the slots unused is enough, since FindRecent looks at this flag first; their texts
      // keep their storage for the next ask.
      for (TAsk& ask : recent) ask.held = false;
      inputs = now;
    }
  }
};

// Rooms an ask of the common-shared-data test writes its texts in.
// User-interface thread only.
struct TAskRooms {
  Text folded;
  Text reshaped;
  Text canonicalFolded;  // its image as the memo holds it
  bool busy = false;  // an ask is using them
};

// Registered once and then reached through the static reference. The two functions passed let the
// register empty the memo and check that it is empty.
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
  // Outer blanks are cut before the look-up, so they do not create separate entries.
  const TextView trimmed = FastTrimmedView(path);
  TSharedDataPathMemo& memo = SharedDataPathMemo();
  const uint64_t print = QuickPrint(trimmed);
  if (const bool* recent = memo.FindRecent(trimmed, print)) return *recent;
  // The folds and the reshaped form go to rooms kept between asks. The
  // dangerous folders' first reading may ask again while this ask is judged:
  // that ask brings rooms of its own.
  static TAskRooms kept;
  TAskRooms own;
  TAskRooms& rooms = kept.busy ? own : kept;
  // Must be cleared on each way out below; left set, it would make later asks build rooms of their
  // own.
  rooms.busy = true;
  rooms.folded.resize(trimmed.size());
  // Folds and hashes in one pass and writes to the room, which therefore has to be sized first.
  const uint32_t askedHash = FoldedTextMap::HashFolding(trimmed, rooms.folded.data());
  const TextView asked = rooms.folded;
  // This value stands if the path is refused below: nothing else sets it in that case.
  bool answer = true;
  if (const bool* known = memo.Find(asked, askedHash)) {
    answer = *known;
    memo.RememberAsk(trimmed, print, answer);
    rooms.busy = false;
    return answer;
  }
  Text& reshaped = rooms.reshaped;
  // An alias of a shared folder is shared; a path that cannot be spelt one way is never taken.
  Text rewritten;
  TextView canonical;
  const TItemPathForm form = CanonicalItemPath(asked, rewritten);
  // Expanding a short name brings in the spelling on disk, as "Program Files" for "progra~1",
  // while CanonicalForm and the lists expect lower case.
  if (form == TItemPathForm::Rewritten) FastLowerCaseInPlace(rewritten);
  if (form != TItemPathForm::Refused) {
    // The result may view `asked`, `rewritten` or `reshaped`, so none of them may change before
    // the last comparison below.
    canonical = CanonicalForm(form == TItemPathForm::Rewritten ? TextView(rewritten) : asked, reshaped);
    if (SameCodeUnits(canonical, asked)) {
      // The asked text has just been looked up, as it is folded.
      answer = ComputeIsCommonSharedDataPath(canonical);
      memo.Add(asked, askedHash, answer);
    } else {
      // Needs a room apart from the first one, which `asked` still views. The second key lets
      // aliases share one judgement: "d:\temp" is asked, "c:\temp" is judged, and the answer is
      // stored under both.
      rooms.canonicalFolded.resize(canonical.size());
      const uint32_t canonicalHash = FoldedTextMap::HashFolding(canonical, rooms.canonicalFolded.data());
      const TextView canonicalKey = rooms.canonicalFolded;
      const bool* known = memo.Find(canonicalKey, canonicalHash);
      answer = known ? *known : ComputeIsCommonSharedDataPath(canonical);
      if (!known) memo.Add(canonicalKey, canonicalHash, answer);
    }
  }
  // Also true of a refused path, whose canonical form stayed empty, so the refusal is remembered
  // and the machine is not asked to expand the name again.
  if (!SameCodeUnits(asked, canonical)) memo.Add(asked, askedHash, answer);
  memo.RememberAsk(trimmed, print, answer);
  rooms.busy = false;
  return answer;
}

// Returns an empty text when the path is itself shared or has no fitting ancestor.
Text GetPathBelowCommonSharedDir(TextView path) {
  if (IsCommonSharedDataPath(path)) return Text();
  // Walks from the deepest ancestor upwards, so the longest shared one wins. `i` is the ancestor's
  // length with its closing backslash; starting one below the full length keeps a closing
  // backslash of the path from making the path its own ancestor.
  for (int32_t i = Length(path) - 1; i >= 1; --i) {
    if (path[static_cast<size_t>(i - 1)] != u'\\') continue;
    const Text ancestor = Copy(path, 1, i);
    // A shared ancestor ending in "\microsoft\" is passed over and the walk goes on: of
    // "c:\program files\microsoft\" and "c:\program files\" the second is taken, so the result
    // keeps the vendor folder. A drive root is shorter than 5 units and thus shared, which ends
    // the walk for a drive path at the latest.
    if (IsCommonSharedDataPath(ancestor) && !FastEndsText(u"\\microsoft\\", ancestor)) return CopyFrom(path, i);
  }
  return Text();
}
