// Which uninstall-entry texts may serve as a program's display name.
#include <gtest/gtest.h>

#include "VerdictCases.h"
#include "engine/knowledge/names/AppNameValidity.h"

namespace {

void ExpectNames(std::initializer_list<VerdictCase> cases) { ExpectVerdicts(IsValidAppNameCore, cases); }

TEST(IsValidAppName, RealProgramNamesWithVersionsAndBitness) {
  ExpectNames({
      {u"7-Zip 23.01 (x64)", true},
      {u"Mozilla Firefox (x64 en-US)", true},
      {u"Notepad++ (64-bit x64)", true},
      {u"VLC media player", true},
      {u"Microsoft Visual C++ 2015-2022 Redistributable (x64) - 14.38.33130", true},
      {u"Microsoft .NET Runtime - 6.0.25 (x64)", true},
      {u"Adobe Acrobat Reader DC", true},
      {u"Java 8 Update 381", true},
      {u"WinRAR 6.24 (64-bit)", true},
      {u"Python 3.11.4 (64-bit)", true},
      {u"KeePass Password Safe 2.55", true},
      {u"NVIDIA Graphics Driver 537.58", true},
      {u"Intel(R) Graphics Driver", true},
      {u"Realtek High Definition Audio Driver", true},
      {u"Windows Software Development Kit - Windows 10.0.22621.755", true},
      {u"PuTTY release 0.79 (64-bit)", true},
      {u"Opera Stable 105.0.4970.21", true},
      {u"Update for KB2504637", true},  // Windows updates are programs of their own type
  });
}

TEST(IsValidAppName, NonLatinNames) {
  ExpectNames({
      {u"\u042F\u043D\u0434\u0435\u043A\u0441 \u0411\u0440\u0430\u0443\u0437\u0435\u0440", true},  // Yandex browser
      {u"\u7231\u5947\u827A\u64AD\u653E\u5668", true},  // one word
      {u"\u817E\u8BAFQQ", false},                          // four characters: the common set decides
      {u"Herramientas de actualizaci\u00F3n de Microsoft", true},
      // UTF-8 shown in the Windows-1252 code page.
      {u"\u00D0\u00B0\u00D0\u00BD\u00D1\u201A\u00D0\u00B8\u00D0\u00B2\u00D0\u00B8\u00D1\u20AC\u00D1\u0192\u00D1", false},
      // One word holding a dot is not a name unless it is a common one.
      {u"\u041A\u043E\u043D\u0442\u0443\u0440.\u041F\u043B\u0430\u0433\u0438\u043D", false},
  });
}

TEST(IsValidAppName, JunkFromUninstallEntries) {
  ExpectNames({
      {u"{26A24AE4-039D-4CA4-87B4-2F64180421F0}", false},
      {u"26A24AE4-039D-4CA4-87B4-2F64180421F0", false},
      {u"Microsoft.VCLibs.140.00_14.0.33519.0_x64__8wekyb3d8bbwe", false},
      {u"@{Microsoft.Windows.Photos_2023.11110.8002.0_x64__8wekyb3d8bbwe?ms-resource://Microsoft.Windows.Photos/Resources/AppName}",
       false},
      {u"ms-resource:AppDisplayName", false},
      {u"Copyright (c) 2023 Contoso", false},
      {u"Uninstall Information", false},
      {u"setup.exe", false},
      {u"C:\\Program Files\\Contoso\\app", false},
      {u"Contoso Tools (2)", false},
      {u"Contoso Inc", false},
      {u"Contoso Ltd.", false},
      {u"Version 1.2", false},
      {u"Windows", false},
      {u"Tom &amp; Jerry", false},
      {u"Contoso Sync - Shortcut", false},
      {u"Contoso App...", false},
      {u"Contoso\u2026 Setup", false},
      {u"Contoso_x64_Setup", false},
      {u"Contoso  Setup", false},  // doubled blank outside Microsoft names
      {u"Microsoft  Office", true},
      {u"A B C D E", false},
  });
}

// A file name's ending counts only with its dot right before it.
TEST(IsValidAppName, FileNameEndings) {
  ExpectNames({{u"Contoso Setup.inf", false},
               {u"Contoso Driver.vxd", false},
               {u"Contoso Setup.INF", false},
               {u"Contoso Setupinf", true},
               {u"Contoso Setup inf", true},
               {u"Contoso Setup..inf", false}});
}

TEST(IsValidAppName, ShortNamesNeedTheCommonSet) {
  ExpectNames({{u"Git", true}, {u"VLC", true}, {u"Zoom", true}, {u"x64", false}, {u"Abcd", false}, {u"Go", false}, {u"", false}});
}

TEST(IsValidAppName, SteamAndThePortableAppsPlatform) {
  ExpectNames({{u"Steam", true},
               {u"Steamworks", true},
               {u"STEAM", true},
               {u"Steam Client", false},
               {u"SteamVR", false},
               {u"PortableApps.com", false}});
}

TEST(IsValidAppName, MicrosoftNames) {
  ExpectNames({{u"Microsoft", false},
               {u"Microsoft Corporation", false},
               {u"Microsoft Corp. Tools", false},
               {u"MicrosoftCorp Tools", false},
               {u"Microsoft Edge", true},
               {u"Microsoft Update Health Tools", true},
               {u"Microsoft.Office", false},
               {u"Microsoft Edge WebView", false}});
}

TEST(IsValidAppName, DoubledNamesAndRepeatedFirstWords) {
  ExpectNames({
      {u"Zoom Zoom", false},        // one half twice around a blank
      {u"ContosoContoso", false},   // one half twice
      {u"Contoso-Contoso", false},  // around a dash
      {u"AppApp", true},            // too short for the rule
      {u"Contoso Contoso Sync", false},
      {u"Zoom Zoom Meetings", false},  // the repeated word is not a common name
  });
}

TEST(IsValidAppName, ParenthesesAndMarks) {
  ExpectNames({{u"Contoso Writer (1)", false},
               {u"Contoso Writer (12)", false},
               {u"Contoso Writer (r)", true},
               {u"Contoso(R) Writer", true},
               {u"Contoso Writer (x)", false},
               {u"Contoso Writer ()", false},
               {u"Contoso Writer (beta", false},
               {u"Contoso (Writer) (Tools) (Suite) (Pro)", false}});
}

TEST(IsValidAppName, ColonInsideANameFollowsTheSteps) {
  // Only the listed markers reject: ":\" is one, a plain ":" is not.
  ExpectNames({{u"Contoso: The Game", true}, {u"Contoso:\\Game", false}, {u"Contoso Game:", false}});
}

TEST(IsValidAppName, OneWordNames) {
  ExpectNames({{u"Notepad++", true},
               {u"TeamViewer", true},
               {u"Contosowriter", true},
               {u"Contoso2000", false},  // a number at the end of a longer word
               {u"Contoso2021", false},  // two digits
               {u"Contoso.Writer", false},
               {u"Contoso_Writer", false},
               {u"Contosowriter2", true},
               {u"Contosowriterprofessional", false},  // longer than 16
               {u"Contosouser", false},
               {u"Paint.NET", true},  // a common name may hold a dot
               {u"Node.js", true}});
}

TEST(IsValidAppName, CompanyWordsNeedTheCommonSet) {
  ExpectNames({{u"Contoso Group", false}, {u"Group Contoso", false}, {u"Epic Games Launcher", true}});
}

TEST(IsValidAppName, KnownGoodNamesPassWithoutHeuristics) {
  const Text name = u"Contoso Game (2)";
  EXPECT_FALSE(IsValidAppName(name));
  AddKnownGoodAppName(u"contoso game (2)");
  EXPECT_TRUE(IsValidAppName(name));
  EXPECT_FALSE(IsValidAppNameCore(name));
}

}  // namespace
