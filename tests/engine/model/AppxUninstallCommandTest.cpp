/*
 * Checks the PowerShell command that removes a Store package for all users, and which package
 * names and commands are accepted. A refused name gives an empty command, and a program offered a
 * command of another form keeps the one it has.
 */
#include "engine/model/store/AppxUninstallCommand.h"

#include <gtest/gtest.h>

#include "engine/knowledge/CalculatorPackageNames.h"
#include "engine/model/record/App.h"

namespace {

TEST(MakeAppxUninstallCommand, RealPackageNamesInSingleQuotes) {
  EXPECT_EQ(MakeAppxUninstallCommand(kCalculatorFull),
            u"Get-AppxPackage -all 'Microsoft.WindowsCalculator_11.2307.4.0_x64__8wekyb3d8bbwe' | "
            u"Remove-AppxPackage -AllUsers");
  EXPECT_EQ(MakeAppxUninstallCommand(u"SpotifyAB.SpotifyMusic"),
            u"Get-AppxPackage -all 'SpotifyAB.SpotifyMusic' | Remove-AppxPackage -AllUsers");
  EXPECT_TRUE(IsSafeAppxPackageName(u"Microsoft.VCLibs.140.00_14.0.30704.0_x64__8wekyb3d8bbwe"));
}

TEST(MakeAppxUninstallCommand, HostileNamesYieldNoCommand) {
  // The 256 letters are refused for their length alone. The last row states its length, 7, because
  // the text would otherwise end at the null character and be plain "Foo".
  const Text hostile[] = {
      u"",
      u"Foo'; Remove-Item C:\\ -Recurse; '",
      u"Foo\"Bar",
      u"Foo$(Stop-Computer)",
      u"Foo`nBar",
      u"Foo;Bar",
      u"Foo\r\nStop-Computer",
      u"Foo Bar",
      u"Foo|Bar",
      u"Foo\u2019Bar",  // PowerShell closes single-quoted strings at typographic quotes too
      u"Foo\u00e9",
      Text(256, u'a'),
      Text(u"Foo\0Bar", 7),
  };
  for (const Text& name : hostile) {
    EXPECT_FALSE(IsSafeAppxPackageName(name)) << TextToUtf8(name);
    EXPECT_EQ(MakeAppxUninstallCommand(name), u"") << TextToUtf8(name);
    // The command is put together by hand, since MakeAppxUninstallCommand returns an empty text
    // for these names and the command check would never see them.
    EXPECT_FALSE(IsSafeAppxUninstallCommand(u"Get-AppxPackage -all '" + name + u"' | Remove-AppxPackage -AllUsers"));
  }
}

TEST(AppxUninst, AProgramStoresOnlyTheSafeCommand) {
  const auto app = TApp::Create(u"Spotify Music");
  const Text safe = MakeAppxUninstallCommand(u"SpotifyAB.SpotifyMusic");
  app->SetAppxUninst(safe);
  EXPECT_EQ(app->AppxUninst(), safe);
  app->SetAppxUninst(u"Get-AppxPackage -all \"Foo$(Stop-Computer)\" | Remove-AppxPackage -AllUsers");
  EXPECT_EQ(app->AppxUninst(), safe) << "a command of another form is not taken";
  // This text begins and ends like an accepted command; only the quotes within the name part give
  // it away.
  app->SetAppxUninst(u"Get-AppxPackage -all 'a'; Stop-Computer; 'b' | Remove-AppxPackage -AllUsers");
  EXPECT_EQ(app->AppxUninst(), safe);
  // An empty text is not refused: it clears the stored command.
  app->SetAppxUninst(u"");
  EXPECT_EQ(app->AppxUninst(), u"");
}

}  // namespace
