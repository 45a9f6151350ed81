// Two programs of one maker, one named as the other's prefix, with their
// settings keys under the maker's key: a pass that cannot tell them apart
// leaves the shorter-named program's key as potential data of both. Whichever
// program is prepared for display first, the key is that program's own data.
#include <array>

#include "engine/discovery/RegistryPassTestBase.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "support/EngineStart.h"

namespace {

using platform::RegRoot;

struct TFamilyProgram {
  const char16_t* FName;
  const char16_t* FFolder;  // without the closing "\"
  const char16_t* FExe;
};

const TFamilyProgram kFamily[] = {
    {u"Foomark", u"C:\\Program Files\\Foomark Labs\\Foomark", u"Foomark.exe"},
    {u"Foomark Tools", u"C:\\Program Files\\Foomark Labs\\Foomark Tools", u"FoomarkTools.exe"},
};

constexpr TextView kVendorKey = u"Software\\Foomark Labs\\Foomark";

class SiblingPreparationOrder : public RegistryPassTestBase {
 protected:
  void SetUp() override {
    StartEngineAsTheProgramDoes();
    RegistryPassTestBase::SetUp();
    for (const TFamilyProgram& p : kFamily) {
      const Text exe = Text(p.FFolder) + u"\\" + p.FExe;
      m.fs.AddFile(exe, "MZ");
      m.fs.AddFile(Text(p.FFolder) + u"\\uninstall.exe", "MZ");
      AddEntry(p.FName, {{u"DisplayName", p.FName},
                         {u"Publisher", u"Foomark Labs"},
                         {u"InstallLocation", p.FFolder},
                         {u"DisplayIcon", exe.c_str()},
                         {u"UninstallString", (u"\"" + Text(p.FFolder) + u"\\uninstall.exe\"").c_str()}});
      AddKey(RegRoot::CurrentUser, u"Software\\Foomark Labs\\" + Text(p.FName), {{u"Language", u"en"}});
    }
  }

  static bool HoldsAsItsOwn(TApp& app, TextView item) {
    return app.GetAllAddedData(false).IndexOf(FastLowerCase(item)) >= 0;
  }
};

TEST_F(SiblingPreparationOrder, TheShorterNamedProgramsKeyIsItsOwnWhicheverProgramIsPreparedFirst) {
  const Text key = Text(kUserRoot) + Text(kVendorKey) + u"\\";
  for (const bool ownerFirst : {true, false}) {
    SCOPED_TRACE(ownerFirst ? "Foomark prepared first" : "Foomark Tools prepared first");
    Main_InstalledApps_GenerateList(TScanMode::smNormal);
    TApp* owner = OneApp(u"Foomark");
    TApp* sibling = OneApp(u"Foomark Tools");
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(sibling, nullptr);
    const std::array<TApp*, 2> order = ownerFirst ? std::array{owner, sibling} : std::array{sibling, owner};
    for (TApp* app : order) {
      app->Finalize_PrepareForShowing();
      EXPECT_TRUE(HoldsAsItsOwn(*owner, key)) << "after " << TextToUtf8(app->Name());
    }
    EXPECT_FALSE(HoldsAsItsOwn(*sibling, key));
  }
}

}  // namespace
