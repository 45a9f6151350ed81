#pragma once
// Pass tests over a machine with programs installed as installers leave them:
// an uninstall entry naming the program's folder and executable, turned into
// programs by the uninstall-entry pass.
#include "engine/discovery/PassFixture.h"
#include "engine/discovery/passes/uninstall/UninstallEntries.h"

class InstalledProgramsTest : public PassTest {
 protected:
  // An installed program: its folder with the executable, and its uninstall entry.
  void Install(TextView key, TextView name, TextView publisher, TextView folder, TextView exe) {
    m.fs.AddFile(Text(folder) + u"\\" + Text(exe), "MZ");
    m.fs.AddFile(Text(folder) + u"\\uninst.exe", "MZ");
    AddEntry(key, {{u"DisplayName", Text(name).c_str()},
                   {u"Publisher", Text(publisher).c_str()},
                   {u"InstallLocation", Text(folder).c_str()},
                   {u"DisplayIcon", (Text(folder) + u"\\" + Text(exe)).c_str()},
                   {u"UninstallString", (u"\"" + Text(folder) + u"\\uninst.exe\"").c_str()}});
  }
  static void FindInstalledPrograms() { FindApps_Registry_Uninstall(); }

  // Whether the program holds the item as data, potential data aside.
  static bool HoldsAsData(TApp& app, TextView item) {
    for (const Text& data : app.GetAllAddedData(false))
      if (FastSameText(data, item)) return true;
    return false;
  }
  // Whether exactly the named program holds the item, as data ("" for nobody).
  static void ExpectOwner(TextView item, TextView owner) {
    SCOPED_TRACE(TextToUtf8(item));
    std::vector<Text> owners;
    for (auto& [id, app] : *GLOB_AppList)
      if (app && HoldsAsData(*app, item)) owners.push_back(app->Name());
    if (owner.empty()) {
      EXPECT_TRUE(owners.empty()) << TextToUtf8(owners.front());
    } else {
      ASSERT_EQ(owners.size(), 1u);
      EXPECT_TRUE(FastSameText(owners.front(), owner)) << TextToUtf8(owners.front());
    }
  }
};
