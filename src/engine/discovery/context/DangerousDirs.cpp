// The table of folders never to be attributed or removed.
#include "engine/discovery/context/ContextListing.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

// Mixed case does no harm here, because AddAllForms lower-cases each folder before it enters the
// table.
const TextView kFixedFolders[] = {
    u"c:\\windows\\", u"c:\\program files\\", u"c:\\program files (x86)\\", u"c:\\program files\\common files\\",
    u"c:\\program files (x86)\\common files\\", u"c:\\users\\", u"c:\\programdata\\", u"c:\\documents and settings\\",
    u"c:\\documents and settings\\microsoft\\", u"c:\\boot\\", u"c:\\$recycled\\", u"c:\\$recycler\\",
    u"c:\\$recycle.bin\\", u"c:\\$recycle\\", u"c:\\PerfLogs\\", u"c:\\recovery\\", u"c:\\$sysreset\\",
    u"c:\\system volume information\\", u"c:\\programdata\\microsoft\\windows\\start menu\\programs\\",
    u"c:\\programdata\\microsoft\\windows\\start menu\\", u"c:\\programdata\\microsoft\\windows\\desktop\\",
    u"c:\\programdata\\microsoft\\windows\\", u"c:\\programdata\\microsoft\\"};

// Each level of the path is an entry of its own, since adding a folder does not add its parents.
// The entries are tried both directly below an application-data folder and below its "packages\"
// folder.
const TextView kSearchAppFolders[] = {
    u"microsoft.windows.search_cw5n1h2txyewy\\localstate\\appiconcache\\100\\",
    u"microsoft.windows.search_cw5n1h2txyewy\\localstate\\appiconcache\\",
    u"microsoft.windows.search_cw5n1h2txyewy\\localstate\\", u"microsoft.windows.search_cw5n1h2txyewy\\"};

// These are files, so they go into the table as they are, without the backslash forms that folders
// get. They must stay lower-case here, as nothing converts them later.
const TextView kProfileHiveFiles[] = {u"ntuser.ini", u"ntuser.dat", u"ntuser.dat.log", u"ntuser.dat.log1",
                                      u"ntuser.dat.log2"};

// Joined to the profile folder itself and added whether or not the folder exists.
const TextView kProfileShellFolders[] = {u"microsoft\\windows\\start menu\\programs\\", u"microsoft\\windows\\start menu\\",
                                         u"microsoft\\windows\\desktop\\", u"microsoft\\windows\\", u"microsoft\\"};

const TextView kPerUserNames[] = {
    u"Microsoft", u"Windows", u"Microsoft\\Internet Explorer", u"Microsoft\\Edge", u"Microsoft\\Windows",
    u"packages\\microsoft.windows.search_cw5n1h2txyewy\\localstate\\appiconcache\\100",
    u"packages\\microsoft.windows.search_cw5n1h2txyewy\\localstate\\appiconcache",
    u"packages\\microsoft.windows.search_cw5n1h2txyewy\\localstate", u"packages\\microsoft.windows.search_cw5n1h2txyewy",
    u"microsoft.windows.search_cw5n1h2txyewy\\localstate\\appiconcache\\100",
    u"microsoft.windows.search_cw5n1h2txyewy\\localstate\\appiconcache",
    u"microsoft.windows.search_cw5n1h2txyewy\\localstate", u"microsoft.windows.search_cw5n1h2txyewy",
    u"microsoft\\windows\\recent", u"microsoft\\windows\\start menu", u"microsoft\\windows\\inetcache\\ie",
    u"microsoft\\windows\\inetcache", u"Microsoft\\CLR_v4.0", u"Microsoft\\CLR_v4.0_32", u"Microsoft\\Credentials",
    u"Microsoft\\input", u"Microsoft\\InputPersonalization", u"Microsoft\\XboxLive", u"Microsoft\\WindowsApps",
    u"WindowsApps", u"PackageAware", u"Publishers", u"Cache", u"CrashDumps", u"logs", u"Shared", u"Lib", u"Bin",
    u"Tmp", u"Comms", u"ConnectedDevicesPlatform", u"D3DSCache", u"PeerDistRepub", u"CrashLogs", u"Placeholder",
    u"PlaceholderTileLogoFolder", u"Programs", u"Temp", u"VirtualStore", u"Windows Kits"};

// Joined to both program folders. The names carry no closing backslash; AddBothEndings supplies
// that form.
const TextView kProgramFilesNames[] = {
    u"Microsoft", u"Windows", u"Microsoft\\Windows", u"Microsoft\\WindowsApps", u"WindowsApps", u"Windows Kits",
    u"Packages", u"PackageAware", u"Reference Assemblies", u"msbuild", u"Reference Assemblies\\microsoft",
    u"Reference Assemblies\\microsoft\\framework", u"Common Files\\Microsoft", u"Common Files\\Microsoft Shared",
    u"Common Files\\Services", u"Windows Defender Advanced Threat Protection", u"Common Files\\System",
    u"ModifiableWindowsApps", u"WindowsApps", u"Reference Assemblies\\Microsoft", u"Reference Assemblies", u"MSBuild",
    u"Internet Explorer", u"Microsoft.NET", u"Windows Defender", u"Windows Kits", u"Windows Mail",
    u"Windows Media Player", u"Windows Multimedia Platform", u"Windows NT", u"Windows Photo Viewer",
    u"Windows Portable Devices", u"WindowsPowerShell"};

// The form without trailing backslashes and the form with exactly one.
void AddBothEndings(TextView folder) {
  const Text bare = TrimTrailingBackslashes(folder);
  GLOB_DangerousData->Add(bare);
  GLOB_DangerousData->Add(bare + u'\\');
}

// `folder` with its first `from` replaced by `to`, ignoring case; empty when it has none.
Text ReplaceFirst(TextView folder, TextView from, TextView to) {
  // The position counts from one, and a value below one means not found. In "c:\program
  // files\tool\" the text "\program files\" is at 3, so the first two characters "c:" are kept,
  // and the rest resumes at index 2 + 15 = 17 with "tool\".
  const int32_t pos = FastPosText(from, folder);
  if (pos < 1) return Text();
  return Text(folder.substr(0, size_t(pos - 1))) + Text(to) + Text(folder.substr(size_t(pos - 1) + from.size()));
}

// Writes each spelling of one folder into the table: lower-case, with and without the closing
// backslash, the generic form and the twin in the other program folder. All entries are
// lower-case, so a new form must be lower-cased as well.
void AddAllForms(TextView folder) {
  const Text lower = FastLowerCase(folder);
  GLOB_DangerousData->Add(lower);
  AddBothEndings(lower);
  const Text generic = GetGenericPath(lower);
  // The generic form is added just when there is one and it differs from the plain path, as it
  // would otherwise repeat the entries above.
  if (!generic.empty() && !FastSameText(generic, lower)) {
    const Text genericLower = FastLowerCase(generic);
    GLOB_DangerousData->Add(genericLower);
    AddBothEndings(genericLower);
  }
  // The closing backslash in the pattern matters: without it "\program files (x86)\" would match
  // the first pattern too and gain a second "(x86)". As it is, "c:\program files\msbuild" gives
  // "c:\program files (x86)\msbuild" and the other way round. A path under neither folder has no
  // twin.
  Text twin = ReplaceFirst(lower, u"\\program files\\", u"\\program files (x86)\\");
  if (twin.empty()) twin = ReplaceFirst(lower, u"\\program files (x86)\\", u"\\program files\\");
  if (!twin.empty()) AddBothEndings(twin);
}

}  // namespace

// Gathers plain folders in a local list first and expands them all at the end, so folders found on
// disk get the same forms as the fixed ones. A table that already has entries is left as it is.
void InstalledApps_Init_DangerousDirs() {
  if (GLOB_DangerousData->Count() != 0) return;
  // The loops below run over the profiles and their application-data folders; with those lists
  // empty they would add nothing, and the filled table would keep a later call from making up for
  // it.
  if (GLOB_AllUserDirs->Empty()) InstalledApps_Init_AllUserDirs();
  TStringList folders;
  for (TextView folder : kFixedFolders) folders.Add(Text(folder));
  for (const Text& appData : GLOB_AllUserAppDataDirs->Strings()) {
    folders.Add(appData);
    for (TextView sub : kSearchAppFolders) folders.Add(appData + Text(sub));
    for (TextView sub : kSearchAppFolders) folders.Add(appData + u"packages\\" + Text(sub));
    folders.Add(appData + u"packages\\");
    // These subfolders are read from the disk, so the table reflects what exists at this moment,
    // unlike the fixed names, which are added unseen.
    AddSubDirsIfExists(appData + u"Microsoft\\", folders);
  }
  for (const Text& user : GLOB_AllUserDirs->Strings()) {
    folders.Add(user);
    const Text lowerUser = FastLowerCase(user);
    // Written directly to the table and not to `folders`, because AddAllForms would add a form
    // with a closing backslash, which makes no sense for a file.
    for (TextView file : kProfileHiveFiles) GLOB_DangerousData->Add(lowerUser + Text(file));
    for (TextView sub : kProfileShellFolders) folders.Add(user + Text(sub));
    for (TextView name : kPerUserNames) AddSubDirsIfExists(user + Text(name), folders);
  }
  for (TextView name : kProgramFilesNames) {
    folders.Add(u"c:\\program files\\" + Text(name));
    folders.Add(u"c:\\program files (x86)\\" + Text(name));
    AddSubDirsIfExists(u"c:\\program files (x86)\\" + Text(name), folders);
  }
  // Runs last, once every loop has added its folders; a folder appended after this point would
  // never reach the table.
  for (const Text& folder : folders) AddAllForms(folder);
}
