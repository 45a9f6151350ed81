// The restore point's system services on every machine. No test makes a
// restore point: under Wine the restore client is a stub that makes none.
#include <gtest/gtest.h>

#include "ContractMachine.h"

namespace {

class SystemRestoreContract : public testing::Test {
 protected:
  platform::SystemRestore& restore() { return FContract.Get().systemRestore(); }
  testsupport::ContractMachine FContract;
};

// In the Windows build a library named like the restore client, without its
// export, lies beside the test program: loading it instead would lose the export.
TEST_F(SystemRestoreContract, RestoreClientComesFromTheSystemFolder) {
  std::unique_ptr<platform::RestoreClient> client = restore().LoadRestoreClient();
  ASSERT_NE(client, nullptr);
  EXPECT_TRUE(client->HasSetRestorePoint());
}

TEST_F(SystemRestoreContract, SystemErrorTextIsReadable) {
  EXPECT_FALSE(restore().SystemErrorText(5).empty());
}

TEST_F(SystemRestoreContract, ComCanBeInitialisedAndUninitialisedInPairs) {
  restore().ComInitialize();
  restore().ComInitialize();
  restore().ComUninitialize();
  restore().ComUninitialize();
  SUCCEED();
}

}  // namespace
