// Every registry key that could belong to some program.
#include <utility>

#include "data/InvalidFuzzySoftwareSearchElems.h"
#include "engine/discovery/candidates/CandidateSteps.h"
#include "engine/discovery/candidates/RegistrySubKeys.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/search/FastStringBeginSearch.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"

namespace {

// Each root is combined with each parent below, whether or not that key exists there.
const TextView kCandidateRoots[] = {u"hkey_classes_root", u"hkey_current_user", u"hkey_local_machine"};

// Paths relative to a root, each non-empty one ending in a backslash because names are appended
// directly. Capitals do no harm, as ForEachCandidateParentKey lower-cases each entry. The 32-bit
// twin of an entry starting with "software\" is derived there and needs no line of its own.
const TextView kCandidateParents[] = {
    u"", u"software\\", u"software\\clients\\", u"software\\microsoft\\windows\\shell\\associations\\urlassociations\\",
    u"software\\microsoft\\windows\\currentversion\\uninstall\\", u"activatableclasses\\package\\",
    u"local settings\\mrtcache\\", u"local settings\\software\\microsoft\\windows\\currentversion\\appcontainer\\storage\\",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appcontainer\\storage\\microsoft.microsoftedge_8wekyb3d8bbwe\\children\\001\\internet explorer\\domstorage\\",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appcontainer\\storage\\microsoft.microsoftedge_8wekyb3d8bbwe\\children\\001\\internet explorer\\edpdomstorage\\",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\packagerepository\\extensions\\windows.protocol\\",
    u"Local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\packagerepository\\extensions\\progids\\",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\packagerepository\\packages\\",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\policycache\\",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\repository\\families\\",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\repository\\packages\\",
    u"local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\systemappdata\\",
    u"mime\\database\\content type\\", u"packagedcom\\classindex\\", u"packagedcom\\package\\",
    u"software\\clients\\media\\", u"wow6432node\\appid\\", u"appid\\", u"applications\\", u"appusermodelid\\",
    u"extensions\\", u"extensions\\contractid\\", u"extensions\\contractid\\windows.appservice\\",
    u"extensions\\contractid\\windows.appservice\\packageid\\", u"extensions\\contractid\\windows.backgroundtasks\\",
    u"extensions\\contractid\\windows.backgroundtasks\\packageid\\", u"extensions\\contractid\\windows.launch\\",
    u"extensions\\contractid\\windows.launch\\packageid\\", u"extensions\\contractid\\windows.protocol\\",
    u"extensions\\contractid\\windows.protocol\\packageid\\", u"extensions\\contractid\\windows.search\\",
    u"extensions\\contractid\\windows.search\\packageid\\", u"software\\microsoft\\internet explorer\\protocolexecute\\",
    u"software\\microsoft\\office\\outlook\\addins\\",
    u"software\\microsoft\\windows nt\\currentversion\\hostactivitymanager\\commithistory\\",
    u"software\\microsoft\\windows\\currentversion\\apphost\\indexeddb\\", u"software\\microsoft\\tracing\\",
    u"software\\microsoft\\windows\\currentversion\\app paths\\",
    u"software\\microsoft\\securitymanager\\capauthz\\applicationsex\\",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\application\\index\\packageandpackagerelativeapplicationid\\",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\applicationuser\\index\\userandapplicationusermodelid\\",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\package\\index\\packagefullname\\",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\packagefamily\\index\\packagefamilyname\\",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\protocol\\index\\name\\",
    u"software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\protocol\\index\\nameandextension\\",
    u"software\\microsoft\\windows\\currentversion\\appx\\packagestate\\",
    u"Software\\Microsoft\\Windows\\Currentversion\\capabilityaccessmanager\\consentstore\\cellulardata\\",
    u"Software\\Microsoft\\Windows\\Currentversion\\capabilityaccessmanager\\consentstore\\wifidata\\",
    u"software\\microsoft\\windows\\currentversion\\explorer\\autoplayhandlers\\handlers\\",
    u"software\\microsoft\\windows\\currentversion\\uninstall\\", u"Software\\Microsoft\\Windows\\Shell\\Associations\\Urlassociations\\",
    u"software\\microsoft\\windows\\currentversion\\winevt\\channels\\",
    u"software\\microsoft\\windows\\windows error reporting\\localdumps\\"};

// Compared as prefixes and not as whole names, so a short entry reaches far: "msi" also leaves out
// "msiexec", and "search" any name that starts with it. Check a new entry against names of real
// programs first. The entries are lower-case, like the names tested against them.
const Text kSkipPrefixes[] = {
    u"software", u"classes", u"*", u"products", u"components", u"appid", u"progid", u"clsid", u"typelib", u"interface",
    u"activatableclasses", u"mime", u"directory", u"applications", u"protocols", u"control", u"upnp", u"ias",
    u"qedit", u"script", u"stack.", u".theme", u"unknown", u"theme", u"clrmeta", u"ie.", u"applications", u"search.",
    u"mstsca", u"msrdp", u"certificate", u"windows.", u"tpccom", u"msrdp", u"dao.", u"xbox-", u"lospsupport",
    u"wired.", u"wireless.", u"workspace.", u"outlook", u"windowsinst", u"oobe", u"nucleustoastactivator.",
    u"syncenginestorageproviderhandlerproxy.", u"feedback", u"mscomdlg", u"wpd.windowsportabled", u"msdbctls",
    u"local settings", u"apsdaemon", u"comct", u"msstdfmt", u"windowssideshow", u"portabledevice", u"msbind",
    u"mscommlib", u"msdatalistlib", u"windowsmediacenter", u"filesyncclient.", u"bannernotificationhandler.",
    u"ie_to", u"msdaora", u"dfsshell", u"pla.", u"roamingsecurity", u"security", u"registercontrol",
    u"accclientdocmgr.", u"shellnamespace", u"wmlss.", u"wminet", u"raserver", u"remotedesktop", u"windowsstore",
    u"xboxlive", u"accdictionary", u"lpksetup", u"enrollments", u"syncengine", u"appinstaller", u"appxbundle", u"msi",
    u"windows-", u"system-", u"wmp.", u"itir.", u"portable", u"onenote", u"search", u"microsoft", u"system.",
    u"x509enrol", u"ms-", u"mapi", u"sapi", u"ime", u"dximage", u"ias", u"bdatune", u"msvid", u"msxml", u"msime",
    u"psis", u"adodb", u"adox", u"wbem", u"function"};

// Used in two ways: as names that are never candidates themselves, and as the classes whose
// handler keys ForEachShellClassListedKey walks. An entry added here changes both.
const Text kShellClassKeys[] = {u"*", u"AllFilesystemObjects", u"Anyfile", u"allfiles", u"File", u"Folder", u"Drive",
                                u"Directory", u"Lnkfile"};
const Text kStructuralNames[] = {u"wow6432node", u"clsid", u"appid", u"progid", u"software", u"SystemFileAssociations"};
// "volatile environment" beside the table's misspelt entry, so that the real hive name is left out too.
const Text kHiveNames[] = {u"appevents",  u"console",  u"control panel", u"environment", u"eudc",
                           u"keyboard layout", u"network", u"printers", u"software", u"system", u"uninstal",
                           u"uninstall", u"volatille environment", u"volatile environment", u"BCD00000000",
                           u"hardware", u"sam", u"security", u"system"};
// Names starting with these are not listed as candidates. Directly below a parent key their
// subkeys are still examined, which is why AddCandidatesBelow tests them apart from the other
// exclusions.
const Text kKnownProgramPrefixes[] = {u"{", u"excel.exe", u"wordpad", u"explorer", u"iexplorer", u"msedge",
                                      u"notepad.exe", u"winword"};
const TextView kClassSubPaths[] = {u"", u"OpenWithList\\", u"shellex\\ContextMenuHandlers\\",
                                   u"shellex\\PropertySheetHandlers\\", u"shellex\\CopyHookHandlers\\",
                                   u"shellex\\DragDropHandlers\\", u"shellex\\FolderExtensions\\"};

// Whether a name begins with one of kSkipPrefixes: one walk down a prefix tree
// instead of a comparison with each of some 130 prefixes, for every key listed.
bool HasCandidateKeySkipPrefix(TextView name) {
  // Static, so the tree is built once at the first call and then shared by the initialisation and
  // the read-ahead.
  static const TFastStringBeginSearch search(kSkipPrefixes);
  return search.Matches(name);
}

// Compares whole names, unlike the prefix test: "drive" is left out here, "drivetool" is not. The
// tables contain capitals while the names arrive in lower case, so the comparison has to ignore
// case.
bool IsClassOrStructuralName(TextView name) {
  return FastSameTextAny(name, kShellClassKeys) || FastSameTextAny(name, kStructuralNames);
}

// Whether a listed name (lower-case) below a parent is a candidate whose own subkeys are listed.
bool IsCandidateChildName(TextView name) {
  // Shared by AddCandidatesBelow and QueueCandidateKeyReads, so that the keys read ahead are the
  // same ones the initialisation opens.
  return !HasCandidateKeySkipPrefix(name) && !IsClassOrStructuralName(name) && !FastSameTextAny(name, kHiveNames);
}

// Each parent key whose subkeys are candidates, lower-case, with its 32-bit twin below "software\\".
template <typename Visit>
void ForEachCandidateParentKey(Visit visit) {
  // The single source of parent keys for both the initialisation and the read-ahead, which keeps
  // the two in step. Visit gets a temporary text and must copy it if it is needed after the call
  // returns.
  for (TextView root : kCandidateRoots) {
    const Text rootKey = Text(root) + u'\\';
    for (TextView parent : kCandidateParents) {
      const Text lower = FastLowerCase(parent);
      visit(rootKey + lower);
      // "software\" is 9 characters long, so substr(9) keeps what follows it: "software\clients\"
      // under hkey_local_machine also gives "hkey_local_machine\software\wow6432node\clients\".
      // The prefix test guarantees that the text is long enough.
      if (FastStartsText(u"software\\", lower)) visit(rootKey + u"software\\wow6432node\\" + lower.substr(9));
    }
  }
}

// Each shell class key whose subkeys are candidates.
template <typename Visit>
void ForEachShellClassListedKey(Visit visit) {
  // Yields keys such as "HKEY_CLASSES_ROOT\Folder\shellex\ContextMenuHandlers\", with the capitals
  // of the tables. A caller that needs lower case has to convert the result itself.
  for (const Text& shellClass : kShellClassKeys) {
    const Text classKey = u"HKEY_CLASSES_ROOT\\" + shellClass + u'\\';
    for (TextView subPath : kClassSubPaths) visit(classKey + Text(subPath));
  }
}

// Stores the key with and without its closing backslash, so a lookup finds it in either spelling:
// "hkey_current_user\software\" goes in as given and as "hkey_current_user\software".
void AddBothKeyEndings(TextView key) {
  Text bare(key);
  while (bare.ends_with(u'\\')) bare.pop_back();
  GLOB_DangerousData->Add(bare);
  GLOB_DangerousData->Add(bare + u'\\');
}

// "parent\name\" in one allocation: the plain sum would grow it again for the backslash.
Text ChildKey(TextView parent, TextView name) { return ConcatTexts({parent, name, u"\\"}); }

// Adds two levels of candidates below one parent: the accepted subkeys and, right behind each, its
// own accepted subkeys. The parent itself goes into GLOB_DangerousData instead, and does so before
// the listing, hence even when nothing can be listed below it. Keys of many programs share such a
// parent, so it belongs to none of them.
void AddCandidatesBelow(const Text& parentKey) {
  AddBothKeyEndings(parentKey);
  // Each name is lower-cased in one reused buffer: most are passed over.
  Text name;
  Text sub;
  platform::RegNameList names;
  // A second list is needed because the first is still being walked while the subkeys of one of
  // its names are read.
  platform::RegNameList subs;
  for (const TextView rawName : SubKeyNamesInto(parentKey, names)) {
    name.assign(rawName);
    FastLowerCaseInPlace(name);
    if (!IsCandidateChildName(name)) continue;
    // Built even for a name that will not be listed itself, since its subkeys are read through it:
    // "notepad.exe" is left out, but an accepted key below it is still added.
    Text key = ChildKey(parentKey, name);
    // The key goes in ahead of its children, moved there once they no longer need it.
    const bool listed = !FastStartsWithAnyText(kKnownProgramPrefixes, name);
    // Remembers where the children will start. With 10 entries in the list and 3 children, these
    // land at 10 to 12; inserting the key at 10 then moves them to 11 to 13, directly behind it.
    // This works only while the list keeps the order in which entries were added.
    const int32_t place = GLOB_AllPotentialSoftwareKeysAll->Count();
    for (const TextView rawSub : SubKeyNamesInto(key, subs)) {
      sub.assign(rawSub);
      FastLowerCaseInPlace(sub);
      // The second level has its own set of tests: names ending in "-ms" and those with a known
      // program's prefix are dropped altogether, while the hive names are not checked here.
      if (HasCandidateKeySkipPrefix(sub) || FastStartsWithAnyText(kKnownProgramPrefixes, sub) ||
          FastEndsText(u"-ms", sub) || IsClassOrStructuralName(sub))
        continue;
      GLOB_AllPotentialSoftwareKeysAll->Add(ChildKey(key, sub));
    }
    // Has to follow the loop, because the key is moved away here and each child's path above is
    // built from it.
    if (listed) GLOB_AllPotentialSoftwareKeysAll->Insert(place, std::move(key));
  }
}

}  // namespace

// Fills the list in two walks: first the parent keys with two levels each, then the handler keys
// of the shell classes with one level. Only the first walk records its parents in
// GLOB_DangerousData.
void InstalledApps_Init_AllPotentialSoftwareKeysAll() {
  ForEachCandidateParentKey(AddCandidatesBelow);
  // A class key that does not open lists nothing below it.
  ForEachShellClassListedKey([](const Text& listed) {
    platform::RegNameList read;
    Text lower;
    for (const TextView name : SubKeyNamesInto(listed, read)) {
      lower.assign(name);
      FastLowerCaseInPlace(lower);
      // Stricter than the walk above: the name must also not be a term too vague to search for,
      // and a known program's prefix rules it out with nothing read below it.
      if (HasCandidateKeySkipPrefix(lower) || IsClassOrStructuralName(lower) ||
          FastStartsWithAnyText(kKnownProgramPrefixes, lower) || InvalidFuzzySoftwareSearchElems_Exists(lower))
        continue;
      Text key = ChildKey(listed, name);
      // The whole key is lower-cased, not just the name, because the listed key carries the
      // capitals of the shell class tables. The entries from the first walk are lower-case too.
      FastLowerCaseInPlace(key);
      GLOB_AllPotentialSoftwareKeysAll->Add(std::move(key));
    }
  });
}

// Queues the subkey listings that the initialisation above will ask for, using the same two walks,
// and changes none of the global lists.
void QueueCandidateKeyReads(TRegReadAhead& reads) {
  ForEachCandidateParentKey([&reads](const Text& parentKey) {
    QueueSubKeyNamesAhead(reads, parentKey,
                          [parentKey](TRegReadAhead& r, platform::RegRoot, const Text&, const std::vector<Text>& names) {
                            for (const Text& rawName : names) {
                              const Text name = FastLowerCase(rawName);
                              // Applies the same test as AddCandidatesBelow and spells the key the
                              // same way, in lower case with a closing backslash. Names with a
                              // known program's prefix are queued as well, since their subkeys are
                              // read there too.
                              if (IsCandidateChildName(name)) QueueSubKeyNamesAhead(r, parentKey + name + u'\\');
                            }
                          });
  });
  // No callback here, because only one level is read below the shell class keys.
  ForEachShellClassListedKey([&reads](const Text& listed) { QueueSubKeyNamesAhead(reads, listed); });
}
