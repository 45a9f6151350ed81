// The scan's context and candidate steps on a synthetic fake machine with the
// folders, shortcuts and registry keys of 1,000 programs and two profiles,
// beside the raw enumeration of the same machine through the seam (every
// folder down to the depth the steps reach, every key below the roots they
// read) as the base of the ratio.
#include <benchmark/benchmark.h>

#include "engine/discovery/candidates/CandidateSteps.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "platform/fake/FakeMachine.h"

namespace {

constexpr int kPrograms = 1000;

// Built once, on the first call, and kept until the process ends, so both benchmarks measure the
// same folders and keys. Each asks for it ahead of its loop, which keeps the building out of the
// measured time.
platform::FakeMachine& SyntheticMachine() {
  static platform::FakeMachine* machine = [] {
    auto* m = new platform::FakeMachine();
    m->env.Set(u"SystemRoot", u"C:\\Windows");
    // The second entry is the bin folder the loop below makes for i = 1, so the path has one entry
    // inside a program's folder.
    m->env.Set(u"path", u"C:\\Windows\\System32;C:\\Program Files\\Vendor1\\Product1\\bin");
    for (int i = 0; i < kPrograms; ++i) {
      const Text n = IntToStr(i);
      // Odd numbers go to Alice and even ones, 0 included, to Bob: 500 programs for each profile.
      const Text user = i % 2 ? u"C:\\Users\\Alice\\" : u"C:\\Users\\Bob\\";
      const Text program = u"C:\\Program Files\\Vendor" + n + u"\\Product" + n;
      m->fs.AddFile(program + u"\\product" + n + u".exe", "MZ");
      m->fs.AddFile(program + u"\\bin\\helper.dll", "MZ");
      m->fs.AddFile(user + u"AppData\\Roaming\\Vendor" + n + u"\\Product" + n + u"\\settings.ini", "x");
      (void)m->links.Write(user + u"AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Product" + n + u".lnk",
                     {program + u"\\product" + n + u".exe", u"", u""});
      m->reg.CreateKey(platform::RegRoot::LocalMachine, u"Software\\Vendor" + n + u"\\Product" + n + u"\\Settings");
      m->reg.CreateKey(platform::RegRoot::LocalMachine,
                       u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Product" + n);
      m->reg.CreateKey(platform::RegRoot::CurrentUser, u"Software\\Vendor" + n + u"\\Product" + n);
    }
    // The loop writes only below Roaming, so the Local folders have to be added by themselves;
    // they stay empty.
    for (auto folder : {u"C:\\Users\\Alice\\AppData\\Local", u"C:\\Users\\Bob\\AppData\\Local"}) m->fs.AddFolder(folder);
    return m;
  }();
  return *machine;
}

void ContextSteps(benchmark::State& state) {
  // The steps take no machine as an argument, so the fake one must be in place before the first of
  // them runs.
  platform::ScopedMachine scoped(SyntheticMachine());
  InstalledApps_Init();
  GLOB_ScanMode = TScanMode::smNormal;
  for (auto _ : state) {
    // Clearing belongs to the measured time; without it a second iteration would start from the
    // lists the first one filled.
    InstalledApps_ClearAll();
    InstalledApps_Init_AllUserDirs();
    InstalledApps_Init_AllUserRootkeys();
    InstalledApps_Init_PackageDirs();
    InstalledApps_Init_DangerousDirs();
    InstalledApps_Init_AllShortcuts();
    InstalledApps_Init_Path();
    InstalledApps_Init_GLOB_AllAppMainDirs();
    InstalledApps_Init_GLOB_AllPotPortableAppDirs();
    InstalledApps_Init_AllUserDirFiles();
    InstalledApps_Init_AllPotentialSoftwareDirsAll();
    InstalledApps_Init_AllPotentialSoftwareKeysAll();
    benchmark::DoNotOptimize(GLOB_AllPotentialSoftwareDirsAll->Count());
  }
  InstalledApps_ClearAll();
}
BENCHMARK(ContextSteps)->Unit(benchmark::kMillisecond);

// The folder must end in a backslash, as names are appended directly. Depth 0 still lists and
// counts a folder's entries but enters none, so a start at 6 counts seven levels:
// C:\Users\Bob\AppData\Roaming\Vendor0\Product0\settings.ini is on the seventh and counted.
void ListTree(platform::FileSystem& fs, const Text& folder, int depth, size_t& count) {
  std::vector<platform::FileEntry> entries;
  (void)fs.ListFolder(folder, u"*", entries);  // the machine built here lists whole
  for (const platform::FileEntry& e : entries) {
    ++count;
    if (e.IsDirectory() && depth > 0) ListTree(fs, folder + e.name + u"\\", depth - 1, count);
  }
}

// Descends as ListTree does, from an empty key for the root itself. The Uninstall\Product keys are
// on the sixth level, within the seven counted.
void ListKeys(platform::Registry& reg, platform::RegRoot root, const Text& key, int depth, size_t& count) {
  std::vector<std::u16string> names;
  (void)reg.EnumSubKeys(root, key, platform::RegView::Key64, names);
  for (const Text& name : names) {
    ++count;
    if (depth > 0) ListKeys(reg, root, key + name + u"\\", depth - 1, count);
  }
}

void RawEnumeration(benchmark::State& state) {
  platform::FakeMachine& m = SyntheticMachine();
  for (auto _ : state) {
    // Starts at zero in each iteration, so the count is that of one pass over folders and both
    // roots.
    size_t count = 0;
    ListTree(m.fs, u"C:\\", 6, count);
    for (auto root : {platform::RegRoot::LocalMachine, platform::RegRoot::CurrentUser})
      ListKeys(m.reg, root, u"", 6, count);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(RawEnumeration)->Unit(benchmark::kMillisecond);

}  // namespace
