// The seam's services for start-up: the process's own command line and path,
// named mutexes, writing registry values into existing keys and deleting files.
// Natively against a fresh fake machine; in the Windows build against the real API
// with the contract's fixtures in place.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/text/Text.h"
#include "ContractMachine.h"
#include "platform/Machine.h"

using namespace platform;
using testsupport::kWritable;

namespace {

// A key of its own: other test programs read the contract keys at the same time.
constexpr std::u16string_view kSubKey = u"SOFTWARE\\SweepnovaContractWritable";

class StartupServicesContract : public testing::Test {
 protected:
  Machine& M() { return FContract.Get(); }

 private:
  testsupport::ContractMachine FContract;
};

TEST_F(StartupServicesContract, KnowsItsOwnProgram) {
  const std::u16string path = M().self().ExecutablePath();
  // A full path; Wine names a program outside its drives by a "unix" path, so no drive letter is asked for.
  ASSERT_GT(path.size(), 4u) << TextToUtf8(path);
  ASSERT_NE(path.find(u'\\'), std::u16string::npos) << TextToUtf8(path);
  std::u16string extension = path.substr(path.size() - 4);
  for (char16_t& c : extension) c = static_cast<char16_t>(c >= u'A' && c <= u'Z' ? c + 32 : c);
  EXPECT_EQ(extension, u".exe");
  const std::u16string file = path.substr(path.rfind(u'\\') + 1);
  EXPECT_NE(M().self().CommandLine().find(file.substr(0, file.size() - 4)), std::u16string::npos);
}

TEST_F(StartupServicesContract, ANamedMutexIsHeldUntilReleased) {
  for (std::u16string_view name : {u"Global\\sweepnova_contract", u"Local\\sweepnova_contract"}) {
    MutexCreation first = MutexCreation::Failed, second = MutexCreation::Failed, third = MutexCreation::Failed;
    auto held = M().mutexes().CreateOwned(name, first);
    ASSERT_EQ(first, MutexCreation::Created);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(M().mutexes().CreateOwned(name, second), nullptr);
    EXPECT_EQ(second, MutexCreation::AlreadyExists);
    held.reset();
    auto again = M().mutexes().CreateOwned(name, third);
    EXPECT_EQ(third, MutexCreation::Created);
  }
}

TEST_F(StartupServicesContract, WritesValuesOnlyIntoExistingKeys) {
  RegistryWriter& writer = M().registryWriter();
  ASSERT_EQ(writer.SetText(RegRoot::LocalMachine, kSubKey, RegView::Key64, u"Written", u"Grüße Ω"), Status::Ok);
  ASSERT_EQ(writer.SetNumber(RegRoot::LocalMachine, kSubKey, RegView::Key64, u"Count", 0xFFFFFFFEu), Status::Ok);
  RegValue text, number;
  ASSERT_EQ(M().registry().ReadValue(RegRoot::LocalMachine, kSubKey, RegView::Key64, u"Written", text), Status::Ok);
  EXPECT_EQ(text.type, RegType::Sz);
  EXPECT_EQ(text.text, u"Grüße Ω");
  ASSERT_EQ(M().registry().ReadValue(RegRoot::LocalMachine, kSubKey, RegView::Key64, u"Count", number), Status::Ok);
  EXPECT_EQ(number.type, RegType::Dword);
  EXPECT_EQ(number.number, 0xFFFFFFFEu);
  ASSERT_EQ(writer.SetText(RegRoot::LocalMachine, kSubKey, RegView::Key64, u"Written", u""), Status::Ok);
  ASSERT_EQ(M().registry().ReadValue(RegRoot::LocalMachine, kSubKey, RegView::Key64, u"Written", text), Status::Ok);
  EXPECT_EQ(text.text, u"");

  const std::u16string missing = u"SOFTWARE\\SweepnovaContract\\NotThere";
  EXPECT_EQ(writer.SetText(RegRoot::LocalMachine, missing, RegView::Key64, u"x", u"y"), Status::NotFound);
  EXPECT_EQ(writer.SetNumber(RegRoot::LocalMachine, missing, RegView::Key64, u"x", 1), Status::NotFound);
  EXPECT_EQ(M().registry().KeyExists(RegRoot::LocalMachine, missing, RegView::Key64), Status::NotFound);
  // The 64-bit key has no twin in the 32-bit view, and none is made.
  EXPECT_EQ(writer.SetText(RegRoot::LocalMachine, u"SOFTWARE\\SweepnovaContract", RegView::Key32, u"x", u"y"),
            Status::NotFound);
}

TEST_F(StartupServicesContract, DeletesFilesButNotFoldersOrReadOnlyFiles) {
  const std::u16string file = std::u16string(kWritable) + u"\\ToDelete.tmp";
  ASSERT_EQ(M().files().WriteFileBytes(file, "x"), Status::Ok);
  EXPECT_EQ(M().fileRemoval().RemoveFile(file), Status::Ok);
  EXPECT_FALSE(M().files().FileExists(file));
  EXPECT_EQ(M().fileRemoval().RemoveFile(file), Status::NotFound);
  EXPECT_EQ(M().fileRemoval().RemoveFile(u"C:\\SweepnovaContract\\NoFolder\\x.tmp"), Status::NotFound);

  const std::u16string kept = std::u16string(kWritable) + u"\\Kept.txt";
  EXPECT_EQ(M().fileRemoval().RemoveFile(kept), Status::AccessDenied);
  EXPECT_TRUE(M().files().FileExists(kept));
  EXPECT_NE(M().fileRemoval().RemoveFile(kWritable), Status::Ok);
  EXPECT_TRUE(M().files().DirectoryExists(kWritable));
}

}  // namespace
