#include "support/SyntheticMachine.h"

#include <cstdio>
#include <utility>

namespace testsupport {

namespace {

// A made-up word for a number, so that every program has a name of letters.
Text SyntheticWord(int32_t n) {
  static const char16_t* kSyllables[] = {u"ka", u"lo", u"mi", u"ra", u"te", u"vu", u"zo", u"ne",
                                         u"pi", u"su", u"do", u"fa", u"gi", u"ho", u"je", u"bu"};
  Text word;
  do {
    word += kSyllables[n % 16];
    n /= 16;
  } while (n > 0);
  word[0] = static_cast<char16_t>(word[0] - u'a' + u'A');
  return word + u"ra";
}

Text SyntheticVendor(int32_t index) { return SyntheticWord(index) + u"soft"; }
Text SyntheticProduct(int32_t index) { return SyntheticWord(index + 7919) + u" Studio"; }

// A class id of its own for each program and kind of registration.
Text SyntheticGuid(int32_t index, int32_t kind) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "{%08X-%04X-4A5B-9C6D-%012X}", static_cast<unsigned>(index) * 2654435761u,
                static_cast<unsigned>(kind), static_cast<unsigned>(index) * 40503u + static_cast<unsigned>(kind));
  return Utf8ToText(buffer).value_or(Text());
}

// A product code in the packed form the installer's keys use.
Text PackedProductCode(int32_t index, int32_t kind) {
  Text packed;
  for (char16_t c : SyntheticGuid(index, kind))
    if (c != u'{' && c != u'}' && c != u'-') packed += c;
  return packed;
}

constexpr int32_t kClassesPerProgram = 4;
constexpr int32_t kInterfacesPerProgram = 3;
constexpr int32_t kTypeLibsPerProgram = 2;
constexpr int32_t kComponentsPerProgram = 5;

// The traces a program leaves outside its folder and uninstall entry, in the
// proportions of a real machine (a service for one program in four, a temp
// folder for one in three, roaming settings for one in two).
void AddSyntheticTraces(platform::FakeMachine& m, int32_t i) {
  using platform::RegRoot;
  using platform::RegValue;
  const SyntheticProgram p = SyntheticProgramAt(i);
  const Text vendor = SyntheticVendor(i);
  const Text product = SyntheticProduct(i);
  const Text word = SyntheticWord(i + 7919);
  const Text exe = p.Folder + u"studio.exe";
  const Text progId = vendor + u"." + word + u".1";
  auto set = [&](RegRoot root, const Text& key, const Text& name, const Text& value) {
    m.reg.SetValue(root, key, RegValue::Sz(name, value));
  };

  for (int32_t k = 0; k < kClassesPerProgram; ++k) {
    const Text clsid = u"CLSID\\" + SyntheticGuid(i, k);
    set(RegRoot::ClassesRoot, clsid, u"", product + u" Class " + IntToStr(k));
    set(RegRoot::ClassesRoot, clsid + u"\\InprocServer32", u"", p.Folder + u"bin\\part" + IntToStr(k) + u".dat");
    set(RegRoot::ClassesRoot, clsid + u"\\ProgID", u"", progId);
  }
  for (int32_t k = 0; k < kInterfacesPerProgram; ++k) {
    const Text key = u"Interface\\" + SyntheticGuid(i, 16 + k);
    set(RegRoot::ClassesRoot, key, u"", u"I" + word + u"Control" + IntToStr(k));
    set(RegRoot::ClassesRoot, key + u"\\TypeLib", u"", SyntheticGuid(i, 32));
  }
  for (int32_t k = 0; k < kTypeLibsPerProgram; ++k) {
    const Text key = u"TypeLib\\" + SyntheticGuid(i, 32 + k) + u"\\1.0";
    set(RegRoot::ClassesRoot, key, u"", product + u" Type Library");
    set(RegRoot::ClassesRoot, key + u"\\0\\win32", u"", exe);
    set(RegRoot::ClassesRoot, key + u"\\HELPDIR", u"", p.Folder);
  }
  set(RegRoot::ClassesRoot, u"AppID\\" + SyntheticGuid(i, 48), u"", product);
  set(RegRoot::ClassesRoot, u"AppID\\studio" + IntToStr(i) + u".exe", u"AppID", SyntheticGuid(i, 48));
  // A document type: its extension, its class with an icon and an open verb.
  const Text extension = u".z" + word;
  set(RegRoot::ClassesRoot, extension, u"", progId);
  set(RegRoot::ClassesRoot, progId, u"", product + u" Document");
  set(RegRoot::ClassesRoot, progId + u"\\CLSID", u"", SyntheticGuid(i, 0));
  set(RegRoot::ClassesRoot, progId + u"\\DefaultIcon", u"", exe + u",1");
  set(RegRoot::ClassesRoot, progId + u"\\shell\\open\\command", u"", u"\"" + exe + u"\" \"%1\"");

  // Windows Installer: the product, its features and the components that name its files.
  const Text packed = PackedProductCode(i, 64);
  set(RegRoot::ClassesRoot, u"Installer\\Products\\" + packed, u"ProductName", p.Name);
  set(RegRoot::ClassesRoot, u"Installer\\Features\\" + packed, word + u"Core", u"");
  set(RegRoot::ClassesRoot, u"Installer\\Features\\" + packed, word + u"Help", u"");
  const Text userData = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\";
  const Text properties = userData + u"Products\\" + packed + u"\\InstallProperties";
  set(RegRoot::LocalMachine, properties, u"DisplayName", p.Name);
  set(RegRoot::LocalMachine, properties, u"Publisher", p.Publisher);
  set(RegRoot::LocalMachine, properties, u"DisplayVersion", p.Version);
  set(RegRoot::LocalMachine, properties, u"InstallLocation", p.Folder);
  for (int32_t k = 0; k < kComponentsPerProgram; ++k)
    set(RegRoot::LocalMachine, userData + u"Components\\" + PackedProductCode(i, 80 + k), packed,
        p.Folder + u"data\\part" + IntToStr(k) + u".dat");

  // What the shell remembers of the program's windows.
  const Text muiCache = u"Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache";
  set(RegRoot::ClassesRoot, muiCache, exe + u".FriendlyAppName", p.Name);
  set(RegRoot::ClassesRoot, muiCache, exe + u".ApplicationCompany", p.Publisher);

  if (i % 4 == 0) {
    const Text service = u"SYSTEM\\CurrentControlSet\\Services\\" + vendor + u"Update";
    set(RegRoot::LocalMachine, service, u"ImagePath", u"\"" + exe + u"\" /service");
    set(RegRoot::LocalMachine, service, u"DisplayName", product + u" Update Service");
    m.reg.SetValue(RegRoot::LocalMachine, service, RegValue::Dword(u"Start", 2));
    m.reg.SetValue(RegRoot::LocalMachine, service, RegValue::Dword(u"Type", 16));
  }
  if (i % 3 == 0) m.fs.AddFileOfSize(u"C:\\Users\\User\\AppData\\Local\\Temp\\" + vendor + u"\\setup.log", 512);
  if (i % 2 == 0)
    m.fs.AddFileOfSize(u"C:\\Users\\User\\AppData\\Roaming\\" + vendor + u"\\" + product + u"\\settings.ini", 256);
  const Text menu = u"C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\" + vendor;
  m.fs.AddFolder(menu);
  (void)m.links.Write(menu + u"\\" + product + u" Help.lnk", {p.Folder + u"uninstall.exe", u"/help", u""});
}

void AddSyntheticProgram(platform::FakeMachine& m, int32_t i, const SyntheticShape& shape) {
  using platform::RegRoot;
  using platform::RegValue;
  const SyntheticProgram p = SyntheticProgramAt(i);
  m.fs.AddFile(p.Folder + u"studio.exe", "MZ");
  m.fs.AddFile(p.Folder + u"uninstall.exe", "MZ");
  for (const char16_t* sub : {u"bin\\", u"data\\", u"lang\\"}) {
    const int32_t count = sub[0] == u'l' ? shape.FilesPerFolder - 2 : shape.FilesPerFolder;
    for (int32_t f = 0; f < count; ++f) m.fs.AddFileOfSize(p.Folder + sub + u"part" + IntToStr(f) + u".dat", 1024);
  }
  m.reg.CreateKey(RegRoot::LocalMachine, p.UninstallKey);
  for (auto [name, value] : {std::pair<const char16_t*, Text>{u"DisplayName", p.Name},
                             {u"Publisher", p.Publisher},
                             {u"InstallLocation", p.Folder},
                             {u"DisplayIcon", p.Folder + u"studio.exe,0"},
                             {u"UninstallString", u"\"" + p.Folder + u"uninstall.exe\""},
                             {u"DisplayVersion", p.Version}})
    m.reg.SetValue(RegRoot::LocalMachine, p.UninstallKey, RegValue::Sz(name, value));
  const Text settings = u"SOFTWARE\\" + SyntheticVendor(i) + u"\\" + SyntheticProduct(i) + u"\\Settings";
  m.reg.CreateKey(RegRoot::CurrentUser, settings);
  for (int32_t v = 0; v < shape.SettingsValues; ++v)
    m.reg.SetValue(RegRoot::CurrentUser, settings, RegValue::Sz(u"Option" + IntToStr(v), u"value"));
  (void)m.links.Write(p.Shortcut, {p.Folder + u"studio.exe", u"", u""});
  if (shape.Traces) AddSyntheticTraces(m, i);
}

}  // namespace

SyntheticProgram SyntheticProgramAt(int32_t index) {
  const Text vendor = SyntheticVendor(index);
  const Text product = SyntheticProduct(index);
  const Text folder = u"C:\\Program Files\\" + vendor + u"\\" + product + u"\\";
  return {vendor + u" " + product, vendor + u" Ltd", u"1." + IntToStr(index % 10) + u".0", folder,
          u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + vendor + u"." + SyntheticWord(index + 7919),
          u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\" + product + u".lnk"};
}

void BuildSyntheticMachine(platform::FakeMachine& m, const SyntheticShape& shape) {
  m.env.Set(u"SystemRoot", u"C:\\Windows");
  m.env.Set(u"ProgramFiles", u"C:\\Program Files");
  m.fs.AddFolder(u"C:\\Users\\User\\AppData\\Local\\Temp");
  m.fs.AddFolder(u"C:\\Users\\User\\AppData\\Roaming");
  // The shortcuts' folder: a link is written only into a folder that exists.
  m.fs.AddFolder(u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs");
  if (shape.Traces) {
    m.env.Set(u"TEMP", u"C:\\Users\\User\\AppData\\Local\\Temp");
    m.env.Set(u"TMP", u"C:\\Users\\User\\AppData\\Local\\Temp");
  }
  for (int32_t i = 0; i < shape.Programs; ++i) AddSyntheticProgram(m, i, shape);
}

}  // namespace testsupport
