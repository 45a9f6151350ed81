// Scans the synthetic machine of each size given on the command line and
// writes what the scan found, sorted: per program its name, publisher, main
// folder, main executable and every data item, one line each. With --hash only
// one hash line per size, for scripts/scan_results.py to keep and check. With
// --prepared every program is first prepared for showing, as the list does.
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
#include "engine/model/index/AppStoreLookup.h"
#include "engine/model/record/App.h"
#include "foundation/runtime/Startup.h"
#include "platform/fake/FakeMachine.h"
#include "support/ScanResultLines.h"
#include "support/SyntheticMachine.h"

namespace {

uint64_t Fnv1a(const std::string& text, uint64_t hash) {
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

}  // namespace

int main(int argc, char** argv) {
  bool hashOnly = false;
  bool prepared = false;
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hash") == 0)
      hashOnly = true;
    else if (std::strcmp(argv[i], "--prepared") == 0)
      prepared = true;
    else
      sizes.push_back(std::atoi(argv[i]));
  }
  static platform::FakeMachine empty;
  platform::SetCurrent(&empty);
  InitFoundation();
  for (int programs : sizes) {
    platform::FakeMachine machine;
    testsupport::BuildSyntheticMachine(machine, {programs, 100, 194, true});
    platform::ScopedMachine scoped(machine);
    InstalledApps_Helper_Init();
    InstalledApps_Init();
    InitAppModel();
    InstalledApps_Scan_Init();
    Main_InstalledApps_GenerateList(TScanMode::smNormal);
    if (prepared)
      for (const std::shared_ptr<TApp>& app : AppListSnapshot()) app->Finalize_PrepareForShowing();

    const std::vector<std::string> lines = ScanResultLines();
    uint64_t hash = 14695981039346656037ull;
    for (const std::string& line : lines) {
      hash = Fnv1a(line + "\n", hash);
      if (!hashOnly) std::printf("%s\n", line.c_str());
    }
    std::printf("%d programs%s, %zu lines: %016llx\n", programs, prepared ? " prepared" : "", lines.size(), static_cast<unsigned long long>(hash));
    GLOB_AppList->clear();
  }
  return 0;
}
