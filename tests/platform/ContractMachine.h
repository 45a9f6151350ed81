#pragma once
// The machine every contract test runs against: natively a fresh fake machine
// built from the fixtures; in the Windows build the real one, whose fixtures
// install-fixtures.sh put in place. Not shared between threads.
#include <memory>
#include <string_view>

#include "platform/Machine.h"

namespace testsupport {

// A folder the fixtures create empty, for tests that write and remove files.
constexpr std::u16string_view kWritable = u"C:\\SweepnovaContract\\Writable";

class ContractMachine {
 public:
  ContractMachine();
  ~ContractMachine();
  platform::Machine& Get() { return *FMachine; }

 private:
  std::unique_ptr<platform::Machine> FOwned;
  platform::Machine* FMachine = nullptr;
};

}  // namespace testsupport
