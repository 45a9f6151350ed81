// The folder of scripts that run elevated or at boot: made for administrators
// and SYSTEM alone, and any other folder refused. Natively against a fresh fake
// machine; in the Windows build against the real API.
#include <gtest/gtest.h>

#include "ContractMachine.h"
#include "platform/Machine.h"

using namespace platform;
using testsupport::kWritable;

namespace {

class ProtectedFoldersContract : public testing::Test {
 protected:
  Machine& M() { return FContract.Get(); }
  const std::u16string FFolder = std::u16string(kWritable) + u"\\Protected";

 private:
  testsupport::ContractMachine FContract;
};

TEST_F(ProtectedFoldersContract, MadeForAdministratorsAloneAndTakenAgainOnlySo) {
  // A run before may have left it: an existing protected folder is taken as it is.
  ASSERT_EQ(M().protectedFolders().Prepare(FFolder), Status::Ok);
  EXPECT_TRUE(M().files().DirectoryExists(FFolder));
  EXPECT_EQ(M().protectedFolders().Verify(FFolder), Status::Ok);
  EXPECT_EQ(M().protectedFolders().Prepare(FFolder + u"\\"), Status::Ok);
  const std::u16string script = FFolder + u"\\Check.bat";
  ASSERT_EQ(M().files().WriteFileBytes(script, "@echo off\r\n"), Status::Ok);
  EXPECT_EQ(M().fileRemoval().RemoveFile(script), Status::Ok);
}

TEST_F(ProtectedFoldersContract, OrdinaryFoldersFilesAndMissingPathsAreRefused) {
  // The fixtures' folder is an ordinary one: its owner and list are not ours.
  EXPECT_EQ(M().protectedFolders().Verify(kWritable), Status::AccessDenied);
  EXPECT_EQ(M().protectedFolders().Prepare(kWritable), Status::AccessDenied);
  const std::u16string kept = std::u16string(kWritable) + u"\\Kept.txt";
  EXPECT_EQ(M().protectedFolders().Verify(kept), Status::AccessDenied);
  EXPECT_EQ(M().protectedFolders().Prepare(kept), Status::AccessDenied);
  const std::u16string missing = std::u16string(kWritable) + u"\\NoSuchFolder";
  EXPECT_EQ(M().protectedFolders().Verify(missing), Status::NotFound);
  EXPECT_EQ(M().protectedFolders().Prepare(missing + u"\\Protected"), Status::NotFound);
  EXPECT_FALSE(M().files().DirectoryExists(missing));
}

}  // namespace
