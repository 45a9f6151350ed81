// A whole scan (every pass built so far) on a synthetic fake machine of N
// programs, each with an uninstall entry, a settings key of 194 values (200
// registry values in all), 300 files in its folder and a Start menu shortcut,
// beside the raw enumeration of the same machine through the seam (every
// folder, file, key and value) as the base of the ratio.
// CI's run-once pass (BenchQuick) measures only a small machine; a plain run
// adds the machines of 250, 500 and 1,000 programs.
#include <benchmark/benchmark.h>

#include "BenchQuick.h"

#include <cstdlib>
#include <map>
#include <memory>

#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/model/index/AppModel.h"
#include "platform/fake/FakeMachine.h"

namespace {

constexpr int kSettingsValues = 194;
constexpr int kFilesPerFolder = 100;

// A made-up word for a number, so that every program has a name of letters.
Text Word(int n) {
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

void AddProgram(platform::FakeMachine& m, int i) {
  using platform::RegRoot;
  using platform::RegValue;
  const Text vendor = Word(i) + u"soft";
  const Text product = Word(i + 7919) + u" Studio";
  const Text folder = u"C:\\Program Files\\" + vendor + u"\\" + product + u"\\";
  m.fs.AddFile(folder + u"studio.exe", "MZ");
  m.fs.AddFile(folder + u"uninstall.exe", "MZ");
  for (const char16_t* sub : {u"bin\\", u"data\\", u"lang\\"}) {
    const int count = sub[0] == u'l' ? kFilesPerFolder - 2 : kFilesPerFolder;
    for (int f = 0; f < count; ++f) m.fs.AddFileOfSize(folder + sub + u"part" + IntToStr(f) + u".dat", 1024);
  }
  const Text key = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + vendor + u"." + Word(i + 7919);
  m.reg.CreateKey(RegRoot::LocalMachine, key);
  for (auto [name, value] : {std::pair<const char16_t*, Text>{u"DisplayName", vendor + u" " + product},
                             {u"Publisher", vendor + u" Ltd"},
                             {u"InstallLocation", folder},
                             {u"DisplayIcon", folder + u"studio.exe,0"},
                             {u"UninstallString", u"\"" + folder + u"uninstall.exe\""},
                             {u"DisplayVersion", u"1." + IntToStr(i % 10) + u".0"}})
    m.reg.SetValue(RegRoot::LocalMachine, key, RegValue::Sz(name, value));
  const Text settings = u"SOFTWARE\\" + vendor + u"\\" + product + u"\\Settings";
  m.reg.CreateKey(RegRoot::CurrentUser, settings);
  for (int v = 0; v < kSettingsValues; ++v)
    m.reg.SetValue(RegRoot::CurrentUser, settings, RegValue::Sz(u"Option" + IntToStr(v), u"value"));
  (void)m.links.Write(u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\" + product + u".lnk",
                {folder + u"studio.exe", u"", u""});
}

platform::FakeMachine& SyntheticMachine(int programs) {
  static std::map<int, std::unique_ptr<platform::FakeMachine>> machines;
  std::unique_ptr<platform::FakeMachine>& slot = machines[programs];
  if (!slot) {
    slot = std::make_unique<platform::FakeMachine>();
    slot->env.Set(u"SystemRoot", u"C:\\Windows");
    slot->env.Set(u"ProgramFiles", u"C:\\Program Files");
    slot->fs.AddFolder(u"C:\\Users\\User\\AppData\\Local\\Temp");
    slot->fs.AddFolder(u"C:\\Users\\User\\AppData\\Roaming");
    for (int i = 0; i < programs; ++i) AddProgram(*slot, i);
  }
  return *slot;
}

void WholeScan(benchmark::State& state) {
  const int programs = static_cast<int>(state.range(0));
  platform::ScopedMachine scoped(SyntheticMachine(programs));
  InstalledApps_Helper_Init();
  InstalledApps_Init();
  InitAppModel();
  InstalledApps_Scan_Init();
  size_t found = 0;
  for (auto _ : state) {
    Main_InstalledApps_GenerateList(TScanMode::smNormal);
    found = GLOB_AppList->size();
  }
  state.counters["programs_found"] = static_cast<double>(found);
  GLOB_AppList->clear();
}

void ListTree(platform::FileSystem& fs, const Text& folder, size_t& count) {
  std::vector<platform::FileEntry> entries;
  (void)fs.ListFolder(folder, u"*", entries);  // the machine built here lists whole
  for (const platform::FileEntry& e : entries) {
    ++count;
    if (e.IsDirectory()) ListTree(fs, folder + e.name + u"\\", count);
  }
}

void ListKeys(platform::Registry& reg, platform::RegRoot root, const Text& key, size_t& count) {
  std::vector<platform::RegValue> values;
  (void)reg.EnumValues(root, key, platform::RegView::Key64, values);
  count += values.size();
  std::vector<std::u16string> names;
  (void)reg.EnumSubKeys(root, key, platform::RegView::Key64, names);
  for (const Text& name : names) {
    ++count;
    ListKeys(reg, root, key + name + u"\\", count);
  }
}

void RawEnumeration(benchmark::State& state) {
  platform::FakeMachine& m = SyntheticMachine(static_cast<int>(state.range(0)));
  size_t count = 0;
  for (auto _ : state) {
    count = 0;
    ListTree(m.fs, u"C:\\", count);
    for (auto root : {platform::RegRoot::LocalMachine, platform::RegRoot::CurrentUser})
      ListKeys(m.reg, root, u"", count);
    benchmark::DoNotOptimize(count);
  }
  state.counters["items"] = static_cast<double>(count);
}

const bool kRegistered = [] {
  const bool all = !BenchQuick();
  for (auto* bench : {benchmark::RegisterBenchmark("WholeScan", WholeScan),
                      benchmark::RegisterBenchmark("WholeScanRawEnumeration", RawEnumeration)}) {
    bench->Unit(benchmark::kMillisecond)->Arg(20);
    if (all) bench->Arg(250)->Arg(500)->Arg(1000)->Iterations(1);
  }
  return true;
}();

}  // namespace
