// The seam's services for start-up: the process's own command line and path,
// named mutexes, writing registry values into existing keys and deleting files.
// Natively against a fresh fake machine; in the Windows build against the real API
// with the contract's fixtures in place.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/text/Text.h"
#include "ContractMachine.h"
#include "platform/Machine.h"

#ifdef _WIN32
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#else
#include "platform/fake/FakeMachine.h"
#endif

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

// Another account makes the mutex first and keeps it: it is not ours, whoever holds it.
TEST_F(StartupServicesContract, AMutexOthersOwnIsHeldByOther) {
  const std::u16string name = u"Global\\sweepnova_contract_squatted";
#ifdef _WIN32
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"O:BUD:(A;;GA;;;WD)", SDDL_REVISION_1, &descriptor, nullptr));
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  HANDLE squatter = CreateMutexW(&attributes, FALSE, reinterpret_cast<const wchar_t*>(name.c_str()));
  const DWORD error = GetLastError();
  LocalFree(descriptor);
  if (!squatter && error == ERROR_INVALID_OWNER) GTEST_SKIP() << "this account may not name the users group as owner";
  ASSERT_NE(squatter, nullptr);
#else
  dynamic_cast<FakeMachine&>(M()).mutexNames.HoldForeign(name);
#endif
  MutexCreation result = MutexCreation::Failed;
  EXPECT_EQ(M().mutexes().CreateOwned(name, result), nullptr);
  EXPECT_EQ(result, MutexCreation::HeldByOther);
#ifdef _WIN32
  CloseHandle(squatter);
#endif
}

#ifdef _WIN32
// Nobody but administrators and SYSTEM may open it: a handle held by anyone else
// would keep the name taken after the program ends.
TEST_F(StartupServicesContract, OurMutexLetsOnlyAdministratorsIn) {
  MutexCreation result = MutexCreation::Failed;
  auto held = M().mutexes().CreateOwned(u"Global\\sweepnova_contract_acl", result);
  ASSERT_EQ(result, MutexCreation::Created);
  HANDLE opened = OpenMutexW(READ_CONTROL, FALSE, L"Global\\sweepnova_contract_acl");
  ASSERT_NE(opened, nullptr);
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PSID owner = nullptr;
  PACL dacl = nullptr;
  ASSERT_EQ(GetSecurityInfo(opened, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                            nullptr, &dacl, nullptr, &descriptor),
            static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_TRUE(IsWellKnownSid(owner, WinBuiltinAdministratorsSid));
  ASSERT_NE(dacl, nullptr);
  EXPECT_EQ(dacl->AceCount, 2);
  for (DWORD k = 0; k < dacl->AceCount; ++k) {
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(dacl, k, &ace));
    PSID sid = &static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart;
    EXPECT_TRUE(IsWellKnownSid(sid, WinBuiltinAdministratorsSid) || IsWellKnownSid(sid, WinLocalSystemSid)) << k;
  }
  LocalFree(descriptor);
  CloseHandle(opened);
}
#endif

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
