#include "support/SyntheticMachine.h"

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
  for (int32_t i = 0; i < shape.Programs; ++i) AddSyntheticProgram(m, i, shape);
}

}  // namespace testsupport
