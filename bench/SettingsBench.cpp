// Loading a large settings file: the other product's files reach hundreds of
// kilobytes, and one start loads the settings file once per key it reads.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/fake/FakeMachine.h"
#include "settings/MemIniFile.h"

namespace {

// About 190 KB: 4,500 keys in one section, their values of some length.
std::string LargeSettingsFile() {
  std::string body = "; settings\r\n[Settings]\r\n";
  for (int i = 0; i < 4500; ++i) body += "SomeSettingKey" + std::to_string(i) + "=value of setting " + std::to_string(i) + "\r\n";
  return body;
}

void BM_MemIniFileLoadLarge(benchmark::State& state) {
  platform::FakeMachine machine;
  platform::ScopedMachine scope(machine);
  machine.fs.AddFile(u"C:\\Settings\\Uninstaller.dat", LargeSettingsFile());
  for (auto _ : state) {
    TMemIniFile ini;
    benchmark::DoNotOptimize(ini.Load(u"C:\\Settings\\Uninstaller.dat"));
    benchmark::DoNotOptimize(ini.ValueExists(u"Settings", u"SomeSettingKey4499"));
  }
}
BENCHMARK(BM_MemIniFileLoadLarge)->Unit(benchmark::kMillisecond);

}  // namespace
