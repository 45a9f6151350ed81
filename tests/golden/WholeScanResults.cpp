// Scans the synthetic machine of each size given on the command line and
// writes what the scan found, sorted: per program its name, publisher, main
// folder, main executable and every data item, one line each. With --hash only
// one hash line per size, for scripts/scan_results.py to keep and check.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/model/index/AppModel.h"
#include "engine/model/record/App.h"
#include "foundation/runtime/Startup.h"
#include "platform/fake/FakeMachine.h"
#include "support/SyntheticMachine.h"

namespace {

std::vector<std::string> ProgramLines(const TApp& app) {
  std::vector<std::string> lines;
  const std::string head = TextToUtf8(app.Name()) + "|" + TextToUtf8(app.Publisher()) + "|" +
                           TextToUtf8(app.MainAppDir()) + "|" + TextToUtf8(app.MainExeFile());
  lines.push_back(head);
  for (const TStringList* data : {&app.Dirs(), &app.Files(), &app.RegKeys(), &app.RegEntries()})
    for (const Text& item : *data) lines.push_back(head + " > " + TextToUtf8(item));
  return lines;
}

uint64_t Fnv1a(const std::string& text, uint64_t hash) {
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

}  // namespace

int main(int argc, char** argv) {
  bool hashOnly = false;
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hash") == 0)
      hashOnly = true;
    else
      sizes.push_back(std::atoi(argv[i]));
  }
  static platform::FakeMachine empty;
  platform::SetCurrent(&empty);
  InitFoundation();
  for (int programs : sizes) {
    platform::FakeMachine machine;
    testsupport::BuildSyntheticMachine(machine, {programs, 100, 194});
    platform::ScopedMachine scoped(machine);
    InstalledApps_Helper_Init();
    InstalledApps_Init();
    InitAppModel();
    InstalledApps_Scan_Init();
    Main_InstalledApps_GenerateList(TScanMode::smNormal);

    std::vector<std::string> lines;
    for (const auto& [id, app] : *GLOB_AppList)
      if (app)
        for (std::string& line : ProgramLines(*app)) lines.push_back(std::move(line));
    std::sort(lines.begin(), lines.end());
    uint64_t hash = 14695981039346656037ull;
    for (const std::string& line : lines) {
      hash = Fnv1a(line + "\n", hash);
      if (!hashOnly) std::printf("%s\n", line.c_str());
    }
    std::printf("%d programs, %zu lines: %016llx\n", programs, lines.size(), static_cast<unsigned long long>(hash));
    GLOB_AppList->clear();
  }
  return 0;
}
