#pragma once
// The traces Windows keeps of installed programs in its own places, as a real
// machine has them: temp folders and files, prefetch files, the installer
// cache, the search's icon cache, folders on the PATH and policy keys. Each
// is handed to `expect` with the index of its program, or -1 for Windows' own
// and shared traces. Header only, for the whole-scan ownership fixtures.
#include <functional>

#include "engine/discovery/registry/RegistryPass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/fake/FakeMachine.h"

namespace windows_places {

using TExpect = std::function<void(Text item, int32_t owner)>;

constexpr TextView kUserTemp = u"C:\\Users\\User\\AppData\\Local\\Temp\\";
constexpr TextView kWindowsTemp = u"C:\\Windows\\Temp\\";
constexpr TextView kPrefetch = u"C:\\Windows\\Prefetch\\";
constexpr TextView kInstallerCache = u"C:\\Windows\\Installer\\";
constexpr TextView kIconCache =
    u"C:\\Users\\User\\AppData\\Local\\Packages\\Microsoft.Windows.Search_cw5n1h2txyewy\\LocalState\\AppIconCache\\100\\";
constexpr TextView kProgramFiles = u"C:\\Program Files\\";
constexpr TextView kProgramFilesX86 = u"C:\\Program Files (x86)\\";
// The known-folder ids by which the icon cache names the two program-files folders.
constexpr TextView kProgramFilesId = u"{6D809377-6AF0-444B-8957-A3773F02200E}";
constexpr TextView kProgramFilesX86Id = u"{7C5A40EF-A0FB-4BFC-874A-C0F2E0B9FA8E}";
constexpr TextView kPolicies = u"SOFTWARE\\Policies\\";
constexpr TextView kPolicies32 = u"SOFTWARE\\Wow6432Node\\Policies\\";

inline Text ReplaceChars(Text text, TextView from, char16_t to) {
  for (char16_t& c : text)
    if (from.find(c) != TextView::npos) c = to;
  return text;
}

// Windows sets both temp variables to the user's temp folder.
inline void SetTempVariables(platform::FakeMachine& m) {
  const Text temp(kUserTemp.substr(0, kUserTemp.size() - 1));
  m.env.Set(u"TEMP", temp);
  m.env.Set(u"TMP", temp);
  m.fs.AddFolder(temp);
  m.fs.AddFolder(kWindowsTemp.substr(0, kWindowsTemp.size() - 1));
}

// The icon cache's name of an executable: its path below a program-files
// folder with "_" for "\" and ".", after the folder's id, or the whole path
// with "__" for ":\" when the shortcut named the drive.
inline Text IconCacheName(const Text& exe, bool byDrive) {
  if (byDrive) return u"C__" + ReplaceChars(exe.substr(3), u"\\.", u'_');
  const bool x86 = FastStartsText(kProgramFilesX86, exe);
  const TextView base = x86 ? kProgramFilesX86 : kProgramFiles;
  return Text(x86 ? kProgramFilesX86Id : kProgramFilesId) + u"_" + ReplaceChars(exe.substr(base.size()), u"\\.", u'_');
}

// The program's `FFolder` ends with "\"; `index` below 10.
template <class TProgram>
void AddTraces(platform::FakeMachine& m, const TProgram& p, int32_t index, const TExpect& expect) {
  const Text exe = Text(p.FFolder) + p.FExe;

  const Text tempFolder = Text(kUserTemp) + p.FName + u"\\";
  m.fs.AddFile(tempFolder + u"session.dat", "x");
  expect(tempFolder, index);

  const Text prefetch = Text(kPrefetch) + FastUpperCase(p.FExe) + u"-1A2B3C4D.pf";
  m.fs.AddFile(prefetch, "x");
  expect(prefetch, index);

  const Text cache = Text(kInstallerCache) + u"{0B8E7C21-55A4-4F0E-9D2A-7A3B9C1D2E4" +
                     static_cast<char16_t>(u'0' + index) + u"}\\";
  m.fs.AddFile(cache + p.FName + u".ico", "ico");
  expect(cache, index);

  const Text icon = Text(kIconCache) + IconCacheName(exe, index % 2 == 1);
  m.fs.AddFile(icon, "PNG");
  expect(icon, index);

  // The user's policies of the odd programs; one machine policy in the 32-bit view.
  const platform::RegRoot root = index % 2 == 0 ? platform::RegRoot::LocalMachine : platform::RegRoot::CurrentUser;
  const TextView policies = index == 4 ? kPolicies32 : kPolicies;
  const Text policy = Text(policies) + p.FPublisher + u"\\" + p.FName;
  m.reg.SetValue(root, policy, platform::RegValue::Dword(u"AutoUpdate", 0));
  expect(RegKeyItem(root, policy), index);

  // A temp file named after the program with a copy number in brackets, and
  // the program's folder in Windows' temp with "_" for its blanks.
  const Text tempFile = Text(kUserTemp) + p.FName + u"[2].log";
  m.fs.AddFile(tempFile, "x");
  expect(tempFile, index);
  const Text windowsTemp = Text(kWindowsTemp) + ReplaceChars(Text(p.FName), u" ", u'_') + u"\\";
  m.fs.AddFile(windowsTemp + u"install.log", "x");
  expect(windowsTemp, index);
}

// Folders on the PATH, each with its program's index.
inline void SetPath(platform::FakeMachine& m, std::initializer_list<std::pair<Text, int32_t>> entries,
                    const TExpect& expect) {
  Text path;
  for (const auto& [folder, owner] : entries) {
    m.fs.AddFolder(folder);
    path += (path.empty() ? u"" : u";") + folder;
    expect(folder + u"\\", owner);
  }
  m.env.Set(u"Path", path);
}

// Windows' own traces of the same kinds, a maker's folders and keys that hold
// two programs' traces, and the traces of a program that is not installed.
inline void AddSharedTraces(platform::FakeMachine& m, const TExpect& expect) {
  const Text makerTemp = Text(kUserTemp) + u"Harborlight\\";
  m.fs.AddFile(makerTemp + u"Sync\\sync.log", "x");
  m.fs.AddFile(makerTemp + u"Updater\\update.log", "x");
  expect(makerTemp, -1);
  for (const Text& file : {Text(kWindowsTemp) + u"MpSigStub.log", Text(kUserTemp) + u"wct4C2A.tmp",
                           Text(kUserTemp) + u"Brightwave Reader[1].log"}) {
    m.fs.AddFile(file, "x");
    expect(file, -1);
  }
  for (const char16_t* name : {u"SVCHOST.EXE-0F1E2D3C.pf", u"EXPLORER.EXE-A80E4F97.pf"}) {
    m.fs.AddFile(Text(kPrefetch) + name, "x");
    expect(Text(kPrefetch) + name, -1);
  }
  // A cache whose files carry a Windows marker is never a program's, whatever else it holds.
  const Text markedCache = Text(kInstallerCache) + u"{90160000-008C-0000-0000-0000000FF1CE}\\";
  m.fs.AddFile(markedCache + u"Microsoft Office.ico", "ico");
  m.fs.AddFile(markedCache + u"Acme Writer.ico", "ico");
  expect(markedCache, -1);
  for (const Text& name :
       {Text(u"{1AC14E77-02E7-4E5D-B744-2EB1AE5198B7}_WindowsPowerShell_v1_0_powershell_exe"),
        Text(u"{1AC14E77-02E7-4E5D-B744-2EB1AE5198B7}_notepad_exe"), Text(u"Microsoft_WindowsCalculator_8wekyb3d8bbwe!App"),
        Text(u"{6D809377-6AF0-444B-8957-A3773F02200E}_Common Files_Acme_acmeshared_exe")}) {
    m.fs.AddFile(Text(kIconCache) + name, "PNG");
    expect(Text(kIconCache) + name, -1);
  }
  for (const char16_t* key : {u"Acme Software", u"Harborlight", u"Microsoft\\Windows\\WindowsUpdate", u"Brightwave\\Reader"}) {
    m.reg.CreateKey(platform::RegRoot::LocalMachine, Text(kPolicies) + key);
    expect(RegKeyItem(platform::RegRoot::LocalMachine, Text(kPolicies) + key), -1);
  }
}

}  // namespace windows_places
