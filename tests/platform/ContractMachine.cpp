#include "ContractMachine.h"

#ifndef _WIN32
#include "platform/fake/FakeMachine.h"
#include "support/FakeTreeLoader.h"
#endif

namespace testsupport {

ContractMachine::ContractMachine() {
#ifdef _WIN32
  FMachine = &platform::Current();
#else
  auto fake = std::make_unique<platform::FakeMachine>();
  LoadRegFileIntoFake(fake->reg, SWEEPNOVA_PLATFORM_FIXTURES "/contract.reg");
  LoadFolderIntoFake(fake->fs, SWEEPNOVA_PLATFORM_FIXTURES "/files/SweepnovaContract", u"C:\\SweepnovaContract");
  // Git keeps no read-only flag; the real machine's copy gets it from its installer.
  fake->fs.AddFile(u"C:\\SweepnovaContract\\Writable\\Kept.txt", "kept", platform::attr::ReadOnly);
  fake->env.Set(u"SystemRoot", u"C:\\windows");
  FMachine = fake.get();
  FOwned = std::move(fake);
#endif
}

ContractMachine::~ContractMachine() = default;

}  // namespace testsupport
