/*
 * Holds one table of prefixes and derives two things from it: a search over the table as it
 * stands, and a narrower list for judging class names. The search is built on request and then
 * kept in a global pointer. The class list is worked out afresh on each call by walking the table
 * in order, leaving some entries out and shortening others. An edit to the table therefore changes
 * both, and the place of an entry matters as well as its text.
 */
#include "engine/knowledge/names/BadTermPrefixes.h"

#include "foundation/search/FastStringSearchUtils.h"

// Starts as null, so code that may run before CreateBadTermPrefixes has to allow for that.
TFastStringBeginSearch* GLOB_BadTermPrefixes = nullptr;

namespace {

// The Windows folders from "c:\windows\" down to the Common Files system folder:
// protected as class names too.
constexpr int32_t kWindowsFolderCount = 25;

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Trailing blanks and dots are part of an entry: "com " fits "com surrogate" but not
// "comodo". Some entries occur more than once, and the derived class list keeps such repeats.
const std::vector<Text>& BadTermPrefixList() {
  static const std::vector<Text> list = {
    u"Microsoft", u"mswindows", u"startuptnoti", u"netcore,", u"cm_g_", u"cm_c_", u"application_",
    u"applicationframehost", u"audio/x-ms", u"video/x-ms", u"mso-", u"ms-", u"mscomct", u"internetexplorer",
    u"internet explorer", u"inetworkoperat", u"imapi.", u"imapi2.", u"ioffline", u"iwmdmoperation", u"lobackup",
    u"inetworkoperator", u"powershell", u"iasyncoperation", u"fiasyncoperation", u"asyncoperation", u"comsnap",
    u"noncritical_update", u"critical_update", u"https--microsoft", u"http--microsoft", u"https--go.microsoft",
    u"http--go.microsoft", u"msplay", u"UIHost", u"NetFx_", u"1527c705-839a-4832-9118-54d4Bd6a0c89_", u"vcruntime",
    u"dd_vcredist_", u"Installerupt", u"prop:system", u"prop:~system", u"prop:*system", u"prop:windows",
    u"prop:~windows", u"prop:*windows", u"edbres0", u"ncsiuwpapp_", u"Shell.", u"Object.Microsoft",
    u"Object.Windows", u"com ", u"enum ", u"ntuser", u"mediafoundation", u"intel-", u"gm_Lang", u"api-ms-", u"ms-",
    u"sharedassets", u"UPnP", u"WMPlayer", u"WMP11.", u"*pid0000", u"pid0000", u"S-1-5-2", u"http:", u"https:",
    u"url:", u"ProxyStub", u"appx", u"msedge", u"ms ", u"c:\\windows\\", u"c:\\?windows\\", u"?:\\windows\\",
    u":\\windows\\", u"\\windows\\", u"\\\\windows\\", u"windows\\", u"C:\\Program Files\\WindowsApps\\Microsoft",
    u"C:\\Program Files (x86)\\WindowsApps\\Microsoft", u"C:\\Program Files\\Microsoft",
    u"C:\\Program Files (x86)\\Microsoft", u"C:\\Program Files\\Windows Media",
    u"C:\\Program Files (x86)\\Windows Media", u"C:\\Program Files\\Windows NT",
    u"C:\\Program Files (x86)\\Windows NT", u"C:\\Program Files\\Windows Mail",
    u"C:\\Program Files (x86)\\Windows Mail", u"C:\\Program Files\\Windows Photo",
    u"C:\\Program Files (x86)\\Windows Photo", u"C:\\Program Files\\dvd maker",
    u"C:\\Program Files (x86)\\dvd maker", u"C:\\Program Files\\Internet Explorer",
    u"C:\\Program Files (x86)\\Internet Explorer", u"C:\\Program Files\\Common Files\\System",
    u"C:\\Program Files (x86)\\Common Files\\System", u"x-pkcs", u"x509-", u"x86 ", u"x64 ", u"vnd.ms-",
    u"securitymanager", u"capauthz", u"applicationsex", u"pushnotifications", u"policycache", u"packagestate",
    u"packagefullname", u"packagefamily", u"noncritical_", u"neutral ", u"inc ", u"forms.html",
    u"default$windows.data.apps", u"capabilityaccessmanager", u"consentstore", u"backgroundaccessapplications",
    u"apphost", u"HKLM\\", u"HKCR\\", u"EnableFullPage", u"Category\\", u": {", u"content.ie", u"software",
    u"classes", u"products", u"components", u"appid", u"progid", u"clsid", u"typelib", u"interface",
    u"activatableclasses", u"mime", u"directory", u"applications", u"protocols", u"control", u"upnp", u"ias",
    u"qedit", u"script", u"stack.", u".theme", u"unknown", u"theme", u"clrmeta", u"ie.", u"applications",
    u"search.", u"mstsca", u"msrdp", u"certificate", u"windows.", u"tpccom", u"msrdp", u"dao.", u"xbox-",
    u"lospsupport", u"wired.", u"wireless.", u"workspace.", u"outlook", u"windowsinst", u"oobe",
    u"nucleustoastactivator.", u"syncenginestorage", u"providerhandler", u"feedback", u"mscomdlg",
    u"wpd.windowsportabled", u"msdbctls", u"local settings", u"apsdaemon", u"comct", u"msstdfmt",
    u"windowssideshow", u"portabledevice", u"msbind", u"mscommlib", u"msdatalistlib", u"windowsmediacenter",
    u"filesyncclient.", u"bannernotificationhandler.", u"ie_to", u"msdaora", u"dfsshell", u"pla.",
    u"roamingsecurity", u"security", u"registercontrol", u"accclientdocmgr.", u"shellnamespace", u"wmlss.",
    u"wminet", u"raserver", u"remotedesktop", u"windowsstore", u"xboxlive", u"accdictionary", u"lpksetup",
    u"enrollments", u"syncengine", u"appinstaller", u"appxbundle", u"windows-", u"system-", u"wmp.", u"itir.",
    u"portable", u"onenote", u"search", u"microsoft", u"system.", u"x509enrol", u"ms-", u"mapi", u"sapi", u"ime",
    u"dximage", u"ias", u"bdatune", u"msvid", u"msxml", u"msime", u"psis", u"adodb", u"adox", u"wbem", u"function",
    u"appevents", u"console", u"control panel", u"environment", u"eudc", u"keyboard layout", u"network",
    u"printers", u"software", u"system", u"uninstal", u"uninstall", u"volatile environment", u"currentcontrolset",
    u"controlset", u"BCD000", u"hardware", u"security", u"system",
  };
  return list;
}

// A second call changes nothing: the first search stays in place, so pointers to it taken earlier
// remain good.
void CreateBadTermPrefixes() {
  if (GLOB_BadTermPrefixes == nullptr) GLOB_BadTermPrefixes = new TFastStringBeginSearch(BadTermPrefixList());
}

// Class names are judged by what Windows itself names, so the prefixes that
// only tell junk terms apart (a start-up id, "com ", "appx", "inc ", the
// Windows folders, markers of text dumps) are dropped, and the entries whose
// trailing separator belongs to the term form are shortened. Six entries begin
// with "http": the two bare URL schemes match the class of any vendor and are
// kept; the four vendor-link forms are dropped.
std::vector<Text> SystemClassPrefixList() {
  // Entries are compared whole, not as prefixes: "appx" is dropped while "appxbundle" stays. A
  // text here must therefore repeat the table's spelling, trailing blank included, or it drops
  // nothing.
  static const Text dropped[] = {u"startuptnoti", u"https--microsoft", u"http--microsoft", u"https--go.microsoft",
                                 u"http--go.microsoft", u"1527c705-839a-4832-9118-54d4Bd6a0c89_", u"com ", u"appx",
                                 u"inc ", u"EnableFullPage", u": {"};
  // Each pair holds the table's entry and the form that replaces it. The shorter form fits more
  // names: "WMP11" also covers a class called "WMP11Player", which "WMP11." would miss.
  static const Text shortened[][2] = {
      {u"enum ", u"enum"}, {u"WMP11.", u"WMP11"}, {u"neutral ", u"neutral"}, {u"Category\\", u"Category"}};
  const std::vector<Text>& all = BadTermPrefixList();
  std::vector<Text> result;
  bool inWindowsFolders = false;
  // Must equal the length of the folder run in the table, which goes from "c:\windows\" to the
  // second "Common Files\System" entry. With a folder added and the count left at 25, the last
  // folder would slip into the class list; with one removed, "x-pkcs" would be lost.
  int32_t windowsFoldersLeft = kWindowsFolderCount;
  for (const Text& prefix : all) {
    // The run is found by its first entry, which must stay first and occur only once. A second
    // occurrence would start from a used-up count, which then never reaches 0 again, and the rest
    // of the table would be skipped.
    if (prefix == u"c:\\windows\\") inWindowsFolders = true;
    if (inWindowsFolders) {
      // The count drops before the test, so the first folder leaves 24 and the 25th leaves 0. That
      // last one is still skipped by the continue below, and copying resumes with the entry after
      // it.
      if (--windowsFoldersLeft == 0) inWindowsFolders = false;
      continue;
    }
    bool skip = false;
    for (const Text& d : dropped) skip = skip || prefix == d;
    if (skip) continue;
    Text term = prefix;
    for (const auto& pair : shortened) {
      if (prefix == pair[0]) term = pair[1];
    }
    // Entries are added in table order, and one found in neither list goes in unchanged.
    result.push_back(term);
  }
  return result;
}
