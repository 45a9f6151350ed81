// Dangerous, temp and shared paths: the gates that keep the removal away from
// Windows, from what every program shares and from places it cannot judge.
#include <gtest/gtest.h>

#include <vector>

#include "../../foundation/TextCases.h"
#include "BoolCases.h"
#include "EngineFixture.h"
#include "engine/knowledge/names/BadTermPrefixes.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/DangerousPath.h"
#include "engine/knowledge/paths/EnvironmentText.h"
#include "engine/knowledge/paths/PathRoots.h"
#include "platform/fake/FakeMachine.h"

namespace {

// Pins the answers of the two path gates, IsDangerousPath and IsCommonSharedDataPath, and of the
// helpers that find temp folders, strip path roots and cut a path below a shared folder. Many
// tests pass a function and a table of inputs with expected results to ExpectBoolCases or
// ExpectTextCases. Others change state between asks: GLOB_DangerousData, to which collected paths
// are added, or the environment of a FakeMachine. Because answers can be remembered during a run,
// some tests ask the same place again, and some call ForgetWhatTheRunKept first to start from
// nothing. The fixtures add nothing to EngineTest and serve to name the suites.
class DangerousPathTest : public EngineTest {};
class CommonSharedDataPathTest : public EngineTest {};
class PathRootsTest : public EngineTest {};

TEST_F(DangerousPathTest, RootsAndWindowsOwnPlaces) {
  // True rows stand beside places below them that stay judgeable: c:\program files is dangerous,
  // c:\program files\contoso\editor is not. The two products rows differ in the same way, as the
  // key right below installer is guarded but an entry under userdata\s-1-5-18\products is not.
  // Mixed case and a closing backslash, as in D:\Windows\, must not change the answer, so a plain
  // comparison of the raw text would fail here.
  ExpectBoolCases(IsDangerousPath, {
      {u"c:\\", true},
      {u"c:\\windows", true},
      {u"D:\\Windows\\", true},
      {u"c:\\users\\anna\\appdata", true},
      {u"C:\\Users\\Anna\\AppData\\Local", true},
      {u"c:\\program files", true},
      {u"c:\\Program Files (x86)\\Common Files", true},
      {u"c:\\programdata", true},
      {u"c:\\users\\anna\\desktop", true},
      {u"c:\\microsoftupdate", true},
      {u"hkey_local_machine\\software", true},
      {u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion", true},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\installer\\products", true},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\installer\\userdata\\s-1-5-18\\products"
       u"\\x\\ : y", false},
      {u"c:\\program files\\microsoft\\edge\\application", false},
      {u"c:\\program files\\contoso\\editor", false},
      {u"c:\\users\\anna\\appdata\\local\\contoso", false},
      {u"hkey_local_machine\\software\\contoso", false},
  });
}

TEST_F(DangerousPathTest, ClassNamesOfWindowsThroughThePrefixes) {
  // The three dangerous names begin with Microsoft, WMP11 and http:, terms that
  // SystemClassPrefixesTest expects in the derived list. Contoso.Document begins with no such term
  // and stays judgeable. The prefix has to match whatever the case of the root key before it.
  EXPECT_TRUE(IsDangerousPath(u"hkey_classes_root\\Microsoft.Photos.Viewer"));
  EXPECT_TRUE(IsDangerousPath(u"HKEY_CLASSES_ROOT\\WMP11.AssocFile.MP3"));
  EXPECT_TRUE(IsDangerousPath(u"hkey_classes_root\\http:something"));
  EXPECT_FALSE(IsDangerousPath(u"hkey_classes_root\\Contoso.Document"));
}

// A prefix that ends inside the first element names a family of Windows'
// classes; one that is the whole first element names a container whose
// vendor keys stay judgeable; one that reaches past it guards all it names.
TEST_F(DangerousPathTest, ClassContainersGuardOnlyThemselves) {
  ExpectBoolCases(IsDangerousPath, {
      {u"HKEY_CLASSES_ROOT\\CLSID", true},
      {u"hkey_classes_root\\clsid\\", true},
      {u"hkey_classes_root\\clsid\\ : foo", true},
      {u"hkey_classes_root\\typelib", true},
      {u"hkey_classes_root\\Local Settings\\", true},
      {u"HKEY_CLASSES_ROOT\\WMP11.AssocFile.MP3\\shell\\open\\command\\ : @", true},
      {u"hkey_classes_root\\system.contoso\\shell", true},
      {u"hkey_classes_root\\HKLM\\Contoso", true},
      {u"hkey_classes_root\\hkcr\\contoso\\ : x", true},
      // Guarded below a container by the other rules.
      {u"hkey_classes_root\\mime\\database", true},
      {u"hkey_classes_root\\directory\\shell", true},
      {u"hkey_classes_root\\clsid\\{0000002f-0000-0000-c000-000000000046}\\inprocserver32", true},
      {u"hkey_classes_root\\applications\\iexplore.exe", true},
      {u"hkey_classes_root\\local settings\\software\\microsoft\\windows\\shell\\muicache\\", true},
      // A vendor's keys below a container.
      {u"HKEY_CLASSES_ROOT\\CLSID\\{11111111-2222-3333-4444-555555555555}\\", false},
      {u"hkey_classes_root\\clsid\\{11111111-2222-3333-4444-555555555555}\\inprocserver32\\ : @", false},
      {u"hkey_classes_root\\appid\\contoso.exe\\", false},
      {u"hkey_classes_root\\typelib\\{55555555-2222-3333-4444-555555555555}\\", false},
      {u"hkey_classes_root\\interface\\{77777777-2222-3333-4444-555555555555}", false},
      {u"hkey_classes_root\\applications\\contoso.exe\\", false},
      {u"hkey_classes_root\\directory\\shell\\contoso\\", false},
      {u"hkey_classes_root\\mime\\database\\content type\\application/x-contoso\\", false},
      {u"hkey_classes_root\\local settings\\software\\microsoft\\windows\\shell\\muicache\\ : "
       u"c:\\program files\\contoso\\contoso.exe.friendlyappname", false},
  });
}

TEST_F(DangerousPathTest, WhatTheRulesCannotJudgeIsDangerousAndNoted) {
  // Later counts are taken relative to this one, so the test does not need the message list to
  // start out empty.
  const int32_t before = GLOB_DiagMessages->Count();
  EXPECT_TRUE(IsDangerousPath(u"%appdata%\\contoso"));
  EXPECT_TRUE(IsDangerousPath(u"\\\\server\\share\\contoso"));
  EXPECT_TRUE(IsDangerousPath(u""));
  // Three asks, three notes: an unexpanded variable, a network share and an empty text. This is an
  // ASSERT because the next line reads the entry at index before, which would not exist if nothing
  // had been noted. That first note must carry the path as it was asked.
  ASSERT_EQ(GLOB_DiagMessages->Count(), before + 3);
  EXPECT_EQ((*GLOB_DiagMessages)[before], u"IsDangerousPath Invalid Input: %appdata%\\contoso");
  // Asked again, noted again: no remembered answer swallows the note.
  EXPECT_TRUE(IsDangerousPath(u"%appdata%\\contoso"));
  EXPECT_EQ(GLOB_DiagMessages->Count(), before + 4);
}

TEST_F(DangerousPathTest, ScanCollectedPaths) {
  // The first ask shows that no fixed rule covers this folder, so the later true can come only
  // from the collected path. That path is on c: while the ask is on D: with capitals and a closing
  // backslash, which means drive letter, case and closing backslash must not count in the match.
  EXPECT_FALSE(IsDangerousPath(u"d:\\games"));
  GLOB_DangerousData->Add(u"c:\\games");
  EXPECT_TRUE(IsDangerousPath(u"D:\\Games\\"));
}

// The same text asked before and after the scan collects or forgets a path:
// an answer remembered from before must not stand, in either gate.
TEST_F(DangerousPathTest, AnswersFollowTheCollectedPaths) {
  const Text asked = u"D:\\Games\\";
  // Both gates share one signature, so one loop can put them through the same three steps: not
  // collected, collected, forgotten. The asked text stays the same throughout, which gives a
  // remembered answer every chance to be wrongly reused.
  for (bool (*rule)(TextView) : {&IsDangerousPath, &IsCommonSharedDataPath}) {
    EXPECT_FALSE(rule(asked));
    GLOB_DangerousData->Add(u"c:\\games");
    EXPECT_TRUE(rule(asked));
    // Clearing does two jobs. It checks that the answer falls back to false, and it leaves the
    // list empty for the second gate, whose first check would fail if c:\games were still
    // collected.
    GLOB_DangerousData->Clear();
    EXPECT_FALSE(rule(asked));
  }
}

// Spellings of one place meet in one judgement, which must follow the
// collected paths like each spelling's own answer.
TEST_F(DangerousPathTest, SpellingsOfOnePlaceFollowTheCollectedPathsTogether) {
  // The spellings differ in drive letter, case, a trailing blank and a doubled closing backslash,
  // and none is written exactly like the collected c:\games. Each is asked once before the list
  // changes, so each has an earlier answer that could go stale.
  const Text spellings[] = {u"D:\\Games\\", u"d:\\games", u"E:\\GAMES ", u"c:\\Games\\\\"};
  for (const Text& s : spellings) EXPECT_FALSE(IsDangerousPath(s)) << TextToUtf8(s);
  GLOB_DangerousData->Add(u"c:\\games");
  for (const Text& s : spellings) EXPECT_TRUE(IsDangerousPath(s)) << TextToUtf8(s);
  GLOB_DangerousData->Clear();
  for (const Text& s : spellings) EXPECT_FALSE(IsDangerousPath(s)) << TextToUtf8(s);
  // The collected list is empty again at this point, so these answers rest on the fixed rules.
  // Forgetting collected paths must not make Windows' own folder judgeable.
  for (const Text& s : {Text(u"C:\\Windows"), Text(u"c:\\windows\\")}) EXPECT_TRUE(IsDangerousPath(s));
}

TEST(SystemClassPrefixesTest, DerivedFromTheBadTermPrefixes) {
  const std::vector<Text>& all = BadTermPrefixList();
  const std::vector<Text> classes = SystemClassPrefixList();
  // Exact sizes, so adding or dropping a term in the prefix list breaks this test until the
  // numbers are adjusted. With 252 terms in and 216 out, the derivation leaves out 36.
  EXPECT_EQ(all.size(), 252u);
  EXPECT_EQ(classes.size(), 216u);
  // Looks for a whole term, not for a prefix. That matters below, where "enum " with a closing
  // blank must be gone while "enum" is kept, and "Category\" must be gone while "Category" is
  // kept.
  auto holds = [&](const Text& term) { return std::find(classes.begin(), classes.end(), term) != classes.end(); };
  for (const Text& gone : {Text(u"startuptnoti"), Text(u"appx"), Text(u"com "), Text(u"c:\\windows\\"),
                           Text(u"C:\\Program Files (x86)\\Common Files\\System"), Text(u"https--microsoft"),
                           Text(u"enum "), Text(u"Category\\")}) {
    EXPECT_FALSE(holds(gone)) << ::testing::PrintToString(gone);
  }
  for (const Text& kept : {Text(u"enum"), Text(u"WMP11"), Text(u"neutral"), Text(u"Category"), Text(u"http:"),
                           Text(u"https:"), Text(u"Microsoft"), Text(u"volatile environment")}) {
    EXPECT_TRUE(holds(kept)) << ::testing::PrintToString(kept);
  }
}

TEST_F(PathRootsTest, TempPaths) {
  // A temp folder counts below Windows, at the drive root and under appdata\local, but not under
  // documents. The last row has its temp folder at the same depth as the temporary files row, yet
  // there the name starts 64 characters into the path instead of 33 and no longer counts.
  // Shortening that long vendor folder name would therefore take away what the row tests.
  ExpectBoolCases(IsTempPath, {
      {u"c:\\windows\\temp\\x.log", true},
      {u"c:\\temp\\setup\\", true},
      {u"C:\\Users\\X\\AppData\\Local\\Temp\\setup\\", true},
      {u"c:\\users\\x\\appdata\\local\\contoso\\temporary files\\", true},
      {u"c:\\users\\x\\documents\\temp\\", false},
      {u"c:\\users\\x\\appdata\\local\\contoso\\", false},
      {u"c:\\users\\x\\appdata\\local\\a-very-long-vendor-folder-name-to-push\\temp\\", false},
  });
}

TEST_F(PathRootsTest, StripGenericPathRoot) {
  platform::FakeMachine machine;
  // Declared after the machine and so destroyed before it, which keeps the fake alive for as long
  // as it is in use.
  const platform::ScopedMachine scoped(machine);
  // A fixed value, so the rows below do not depend on the account that runs the tests.
  machine.env.Set(u"APPDATA", u"c:\\users\\anna\\appdata\\roaming");
  // Besides the root, the icon suffixes ",0" and ",-101" go, and so does an opening quote that has
  // no partner. The longest root wins: appdata\roaming is removed whole and leaves vendor\app,
  // whereas for documents only the profile folder goes and documents\vendor remains. In the
  // registry rows wow6432node goes along with software, and everything through currentversion is
  // removed to leave run. A path inside Windows gives an empty text, so callers must be ready for
  // one.
  ExpectTextCases(StripGenericPathRoot, {
      {u"c:\\program files\\vendor\\app\\app.exe,0", u"vendor\\app\\app.exe"},
      {u"\"c:\\programdata\\vendor\\lib.dll,-101", u"vendor\\lib.dll"},
      {u"c:\\users\\anna\\appdata\\roaming\\vendor\\app", u"vendor\\app"},
      {u"c:\\users\\anna\\documents\\vendor", u"documents\\vendor"},
      {u"%appdata%\\vendor\\app", u"vendor\\app"},
      {u"hkey_local_machine\\software\\wow6432node\\vendor\\app", u"vendor\\app"},
      {u"hkey_current_user\\software\\microsoft\\windows\\currentversion\\run", u"run"},
      {u"c:\\windows\\system32\\x.dll", u""},
  });
}

TEST_F(CommonSharedDataPathTest, WindowsKeysAndFolders) {
  // Texts that cannot be placed, such as abcd, six blanks or an unexpanded variable, count as
  // shared, which is the cautious answer. The uninstall key is shared, but an entry in it, written
  // after " : ", is not. Below appdata\local\microsoft, teams is let through while credentials is
  // held back. A bare \\server is shared but a path below its share is not, although
  // IsDangerousPath refuses network paths as well.
  ExpectBoolCases(IsCommonSharedDataPath, {
      {u"c:\\", true},
      {u"abcd", true},
      {u"      ", true},
      {u"%appdata%\\x", true},
      {u"hkey_local_machine\\software\\wow6432node\\microsoft\\windows\\currentversion\\uninstall", true},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\ : x", false},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\internet settings\\zones", true},
      {u"hkey_local_machine\\system\\currentcontrolset\\services", true},
      {u"hkey_classes_root\\clsid", true},
      {u"hkey_classes_root\\contoso.document\\shell", false},
      {u"hkey_current_user\\software\\contoso", false},
      {u"c:\\users\\anna\\appdata\\roaming\\microsoft\\windows\\start menu\\programs", true},
      {u"c:\\users\\anna\\appdata\\local\\microsoft\\teams\\x", false},
      {u"c:\\users\\anna\\appdata\\local\\microsoft\\credentials", true},
      {u"c:\\windows\\system32\\x.dll", true},
      {u"c:\\windows\\syswow64\\rundll32.exe", true},
      {u"c:\\windows\\installer\\{guid}\\icon.dll", false},
      {u"c:\\program files\\Windows NT\\Accessories", true},
      {u"c:\\program files (x86)\\common files\\system\\ado\\msado15.dll", true},
      {u"c:\\program files (x86)\\msbuild\\14.0", true},
      {u"c:\\program files\\contoso\\editor", false},
      {u"c:\\users\\anna\\ntuser.dat", true},
      {u"\\\\server", true},
      {u"\\\\server\\share\\x", false},
  });
}

TEST_F(CommonSharedDataPathTest, InstallerPackageCacheIsSharedInEveryForm) {
  // Case and a closing backslash make no difference for the cache folder itself. A file in a
  // {1234} folder below it is no longer shared, so the match must cover the whole path and not
  // just its beginning.
  EXPECT_TRUE(IsCommonSharedDataPath(u"c:\\programdata\\package cache"));
  EXPECT_TRUE(IsCommonSharedDataPath(u"C:\\ProgramData\\Package Cache\\"));
  EXPECT_FALSE(IsCommonSharedDataPath(u"c:\\programdata\\package cache\\{1234}\\contoso-setup.exe"));
}

// Spellings of one place, each asked first on a fresh run and then after the
// others: whichever spelling an answer was remembered under, every other gets it.
TEST_F(CommonSharedDataPathTest, EverySpellingOfAPlaceGetsOneAnswer) {
  // Texts that must lead to the same answer, together with that answer. They need not be one
  // folder on disk: the rule also treats different drives, different accounts, both program files
  // folders, and roaming, local and programdata as alike.
  struct Place {
    std::vector<Text> spellings;
    bool shared;
  };
  const Place places[] = {
      {{u"c:\\program files (x86)\\common files\\system\\x.dll", u"C:\\Program Files\\Common Files\\System\\X.DLL",
        u"  c:\\program files\\common files\\system\\x.dll "},
       true},
      {{u"c:\\program files (x86)\\contoso\\editor", u"C:\\PROGRAM FILES\\Contoso\\Editor",
        u"d:\\program files\\contoso\\editor"},
       false},
      {{u"C:\\Users\\Anna\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs",
        u"c:\\users\\bob\\appdata\\local\\microsoft\\windows\\start menu\\programs\\",
        u"c:/users/anna/appdata/locallow/microsoft/windows/start menu/programs"},
       true},
      {{u"c:\\users\\anna\\appdata\\roaming\\contoso", u"C:\\Users\\Bob\\AppData\\Local\\Contoso\\",
        u"c:\\programdata\\contoso"},
       false},
      {{u"c:\\programdata\\package cache", u"C:\\ProgramData\\Package Cache\\", u"c:\\users\\anna\\package cache"},
       true},
      {{u"HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
        u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\"},
       true},
      {{u"%appdata%\\contoso", u"%AppData%\\Contoso"}, true},
  };
  for (const Place& place : places) {
    // Each spelling takes a turn at being asked first, so an answer stored under any of them is
    // tried against all the others.
    for (const Text& first : place.spellings) {
      // Without this, answers from the previous turn would still be remembered, and only the first
      // turn would show what an unprepared ask gives.
      ForgetWhatTheRunKept();
      EXPECT_EQ(IsCommonSharedDataPath(first), place.shared) << ::testing::PrintToString(first);
      // The list includes the first spelling too, so that one is asked a second time and must
      // repeat its answer. The failure text names both spellings, since the order of asking may be
      // what matters.
      for (const Text& other : place.spellings)
        EXPECT_EQ(IsCommonSharedDataPath(other), place.shared)
            << ::testing::PrintToString(other) << " after " << ::testing::PrintToString(first);
    }
  }
}

// Both gates over places of every kind, each beside its near misses (one
// element more or less, one unit off, another case or spelling): the answers
// the fixed lists, the canonical forms and the remembered asks give together.
TEST_F(CommonSharedDataPathTest, AnswersOverPlacesOfEveryKind) {
  // One path with the answer expected from each gate, shared for IsCommonSharedDataPath and
  // dangerous for IsDangerousPath. Neither follows from the other: the hosts file under system32
  // is shared but not dangerous, while \\server\share is dangerous but not shared.
  struct Place {
    Text path;
    bool shared;
    bool dangerous;
  };
  const Place places[] = {
      {u"c:\\", true, true},
      {u"d:\\", true, true},
      {u"C:\\Windows", true, true},
      {u"c:\\windows\\", true, true},
      {u"c:\\windows\\inf", true, true},
      {u"c:\\windows\\system", true, true},
      {u"c:\\windows\\system32", true, true},
      {u"c:\\windows\\syswow64", true, true},
      {u"c:\\windows\\system32\\drivers\\etc\\hosts", true, false},
      {u"c:\\windows\\syswow64\\msvcp140.dll", true, false},
      {u"c:\\windows\\temp\\setup.log", false, false},
      {u"c:\\windows\\installer\\{guid}\\setup.exe", false, false},
      {u"c:\\windows\\contoso.exe", false, false},
      {u"c:\\windows\\contoso\\readme.txt", false, false},
      {u"c:\\windows\\rundll32.exe", true, false},
      {u"c:\\windows\\fonts", true, true},
      {u"c:\\program files", true, true},
      {u"c:\\program files\\", true, true},
      {u"c:\\program files (x86)", true, true},
      {u"c:\\program files (x86)\\contoso", false, false},
      {u"c:\\program files\\common files", true, true},
      {u"c:\\program files\\common files\\contoso\\", false, false},
      {u"c:\\program files\\common files\\microsoft shared\\vc", true, false},
      {u"c:\\program files (x86)\\common files\\system\\ado", true, true},
      {u"c:\\program files\\windowsapps", true, true},
      {u"c:\\program files\\windowsapps\\mutablebackup", true, false},
      {u"c:\\program files\\windowsapps\\mutablebackupx", false, false},
      {u"c:\\program files\\windows nt\\accessories", true, true},
      {u"c:\\program files\\windows nt\\accessorie", false, false},
      {u"c:\\program files\\steam\\steamapps\\common", true, false},
      {u"c:\\program files\\steam\\steamapps\\common\\game", false, false},
      {u"c:\\program files\\microsoft\\edge\\application", false, false},
      {u"c:\\program files\\windows media player", false, false},
      {u"c:\\program files\\contoso\\contoso.lnk", false, false},
      {u"c:\\programdata", true, true},
      {u"c:\\programdata\\package cache", true, true},
      {u"c:\\programdata\\package cache\\{id}\\", false, false},
      {u"c:\\programdata\\contoso", false, false},
      {u"c:\\programdata\\microsoft\\windows\\start menu\\programs", true, true},
      {u"c:\\tmp", true, false},
      {u"c:\\temp", true, false},
      {u"c:\\temp\\x", false, false},
      {u"d:\\temp", true, false},
      {u"e:\\Program Files\\Contoso", false, false},
      {u"c:\\$recycle.bin\\s-1-5-21", true, false},
      {u"c:\\prog", true, false},
      {u"c:\\users", true, true},
      {u"c:\\users\\anna", true, true},
      {u"c:\\users\\anna\\", true, true},
      {u"C:\\Users\\Anna\\Documents", true, true},
      {u"c:\\users\\anna\\documents\\contoso", false, false},
      {u"c:\\users\\anna\\my documents\\contoso", false, false},
      {u"c:\\users\\anna\\downloads", true, true},
      {u"c:\\users\\anna\\saved games", true, true},
      {u"c:\\users\\anna\\saved gamesx", false, false},
      {u"c:\\users\\anna\\start menu\\programs", true, true},
      {u"c:\\users\\anna\\onedrive", true, true},
      {u"c:\\users\\anna\\onedrive\\documents", true, false},
      {u"c:\\users\\anna\\onedrive\\documents\\contoso", true, false},
      {u"c:\\users\\anna\\onedrive\\onedrive.exe", false, false},
      {u"c:\\users\\anna\\desktop\\onedrive.lnk", false, false},
      {u"c:\\users\\anna\\.thumbnails\\fail\\x", true, false},
      {u"c:\\users\\anna\\ntuser.dat", true, false},
      {u"c:\\users\\anna\\appdata", true, true},
      {u"c:\\users\\anna\\appdata\\local", true, true},
      {u"c:\\users\\anna\\appdata\\locallow", false, false},
      {u"c:\\users\\anna\\appdata\\roaming", false, false},
      {u"c:\\users\\anna\\appdata\\roaming\\contoso", false, false},
      {u"c:\\users\\anna\\appdata\\local\\programs", true, true},
      {u"c:\\users\\anna\\appdata\\local\\programs\\contoso", false, false},
      {u"c:\\users\\anna\\appdata\\local\\programs\\common", true, true},
      {u"c:\\users\\anna\\appdata\\local\\packages", true, true},
      {u"c:\\users\\anna\\appdata\\local\\packages\\microsoft.windows.search_cw5n1h2txyewy\\localstate\\appiconcache\\100", true, false},
      {u"c:\\users\\anna\\appdata\\local\\packages\\microsoft.windows.search_cw5n1h2txyewy\\localstate\\appiconcache\\100\\abcdef", true, false},
      {u"c:\\users\\anna\\appdata\\local\\packages\\microsoft.windows.search_cw5n1h2txyewy\\localstate\\appiconcache\\100\\contoso_app", false, false},
      {u"c:\\users\\anna\\appdata\\local\\microsoft\\clr_v4.0", true, false},
      {u"c:\\users\\anna\\appdata\\local\\microsoft\\clr_v4.0_32", true, false},
      {u"c:\\users\\anna\\appdata\\local\\microsoft\\clr_v4.0_64", false, false},
      {u"c:\\users\\anna\\appdata\\local\\microsoft\\windows\\inetcache\\ie", true, false},
      {u"c:\\users\\anna\\appdata\\local\\microsoft\\internet explorer\\domstore\\x", true, false},
      {u"c:\\users\\anna\\appdata\\local\\microsoft\\internet explorer\\contoso", false, false},
      {u"c:\\users\\anna\\appdata\\local\\microsoft\\teams", false, false},
      {u"c:\\users\\anna\\appdata\\local\\microsoft\\contoso", true, false},
      {u"c:\\users\\anna\\appdata\\local\\shared\\x", true, false},
      {u"c:\\users\\anna\\appdata\\local\\cef\\user data", true, false},
      {u"c:\\users\\anna\\appdata\\local\\electron", true, false},
      {u"c:\\users\\anna\\appdata\\roaming\\microsoft\\windows\\start menu\\programs\\contoso.lnk", false, false},
      {u"c:\\users\\anna\\appdata\\roaming\\microsoft\\windows\\recent", true, true},
      {u"c:\\users\\x\\downloads", true, true},
      {u"c:\\users\\x\\package cache", true, true},
      {u"\\\\server", true, true},
      {u"\\\\server\\share", false, true},
      {u"\\\\server\\share\\contoso", false, true},
      {u"%appdata%\\contoso", true, true},
      {u"abcde", true, true},
      {u"hkey_local_machine", true, true},
      {u"hkey_local_machine\\software", true, true},
      {u"hkey_local_machine\\software\\", true, true},
      {u"HKEY_LOCAL_MACHINE\\Software\\Contoso", false, false},
      {u"hkey_local_machine\\software\\contoso\\app", false, false},
      {u"hkey_local_machine\\software\\wow6432node", true, false},
      {u"hkey_local_machine\\software\\wow6432node\\contoso", false, false},
      {u"hkey_local_machine\\software\\wow6432node\\microsoft\\windows\\currentversion\\run", true, true},
      {u"hkey_local_machine\\software\\microsoft", true, true},
      {u"hkey_local_machine\\software\\microsoft\\windows", true, true},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion", true, true},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall", true, true},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\contoso", false, false},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstal", false, false},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\explorer\\shelliconoverlayidentifiers", true, true},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\explorer\\autoplayhandlers", true, true},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\explorer\\autoplayhandlers\\contoso", false, false},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\internet settings\\x", true, false},
      {u"hkey_local_machine\\software\\microsoft\\windows nt\\currentversion\\image file execution options", true, true},
      {u"hkey_local_machine\\software\\microsoft\\windows nt\\currentversion\\image file execution options\\contoso.exe", false, false},
      {u"hkey_local_machine\\software\\microsoft\\windowsnt", true, false},
      {u"hkey_local_machine\\software\\microsoft\\edge\\extensions", true, false},
      {u"hkey_local_machine\\software\\microsoft\\office\\outlook\\addins", true, true},
      {u"hkey_local_machine\\software\\microsoft\\office\\outlook\\addins\\contoso", false, false},
      {u"hkey_local_machine\\software\\microsoft\\contoso", false, false},
      {u"hkey_local_machine\\software\\microsoft\\eventhandlers", true, false},
      {u"hkey_local_machine\\software\\clients", true, true},
      {u"hkey_local_machine\\software\\clients\\contoso", false, false},
      {u"hkey_local_machine\\software\\policies", true, true},
      {u"hkey_local_machine\\system", true, true},
      {u"hkey_local_machine\\system\\currentcontrolset", true, true},
      {u"hkey_local_machine\\system\\currentcontrolset\\services", true, true},
      {u"hkey_local_machine\\system\\currentcontrolset\\services\\contoso", false, false},
      {u"hkey_local_machine\\system\\currentcontrolset\\services\\sharedaccess\\parameters\\firewallpolicy\\firewallrules", true, true},
      {u"hkey_local_machine\\system\\currentcontrolset\\services\\sharedaccess\\parameters\\firewallpolicy\\firewallrules\\x", false, false},
      {u"hkey_current_user\\software\\contoso", false, false},
      {u"hkey_current_user\\software\\microsoft\\windows\\currentversion\\run\\ : contoso", false, false},
      {u"hkey_current_user\\software\\appdatalow", true, false},
      {u"hkey_users\\s-1-5-21-1\\software\\contoso", false, false},
      {u"hkey_classes_root\\clsid", true, true},
      {u"hkey_classes_root\\clsid\\{11111111-2222-3333-4444-555555555555}", false, false},
      {u"hkey_classes_root\\*", true, true},
      {u"hkey_classes_root\\*\\shellex\\contextmenuhandlers\\contoso", false, false},
      {u"hkey_classes_root\\mime\\database\\content type\\text/plain", true, false},
      {u"hkey_classes_root\\mime\\database\\content type\\text/contoso", false, false},
      {u"hkey_classes_root\\local settings\\software\\microsoft\\windows\\shell\\muicache", true, true},
      {u"hkey_classes_root\\local settings\\software\\microsoft\\windows\\shell\\muicache\\ : c:\\contoso.exe", false, false},
      {u"hkey_classes_root\\local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\repository\\packages", true, true},
      {u"hkey_classes_root\\contoso.document", false, false},
      {u"hkey_classes_root\\systemfileassociations", true, true},
      {u"hkey_classes_root\\applications", true, true},
      {u"hkey_classes_root\\applications\\contoso.exe", false, false},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\CL\u0130ENTS", false, false},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\ClIENTS\\", true, true},
      {u"C:\\WINDOWS\\SYSTEM32", true, true},
      {u"c:\\users\\anna\\appdata\\local\\MICROSOFT\\CLR_V4.0", true, false},
      {u"c:\\program files\\ ", true, true},
      {u"  c:\\windows\\system32\\  ", true, true},
      {u"c:/windows/system32", true, true},
      {u"c:\\windows.\\system32", true, true},
      {u"\\\\?\\c:\\windows", true, true},
      {u"c:\\windows\\..\\contoso", true, true},
      {u"c:\\users\\anna\\appdata\\local\\\uFB01le", false, false},
      {u"c:\\program files\\contoso\\K.exe", false, false},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\\tx", false, false},
  };
  for (const Place& place : places) {
    // EXPECT rather than ASSERT lets the loop go on after a wrong row, so one run shows every row
    // that a rule change has moved. The path is added to the message because all rows fail on the
    // same line.
    EXPECT_EQ(IsCommonSharedDataPath(place.path), place.shared) << ::testing::PrintToString(place.path);
    EXPECT_EQ(IsDangerousPath(place.path), place.dangerous) << ::testing::PrintToString(place.path);
  }
  // Asked again in a fresh run, each twice: the second answer is the remembered one.
  ForgetWhatTheRunKept();
  // Only the shared gate is repeated here. In the pass above, asks of the two gates alternated
  // within one run; now this gate works without the other having been asked since the reset.
  for (const Place& place : places) {
    EXPECT_EQ(IsCommonSharedDataPath(place.path), place.shared) << ::testing::PrintToString(place.path);
    EXPECT_EQ(IsCommonSharedDataPath(place.path), place.shared) << ::testing::PrintToString(place.path);
  }
}

TEST_F(CommonSharedDataPathTest, PathBelowTheNearestSharedFolder) {
  // The cut is made at the closest shared folder above, not at the first one from the root: for
  // the last row that is appdata\local, and cutting at appdata would give \local\contoso\cache.
  // The result keeps its leading backslash. A path that is itself a shared folder has nothing
  // below it and gives an empty text.
  ExpectTextCases(GetPathBelowCommonSharedDir, {
      {u"c:\\program files\\common files\\vendor\\x.dll", u"\\vendor\\x.dll"},
      {u"c:\\program files\\common files", u""},
      {u"c:\\users\\anna\\appdata\\local\\contoso\\cache", u"\\contoso\\cache"},
  });
}

TEST_F(PathRootsTest, StripToFirstWordCharExpandsOrDropsLeadingVariables) {
  platform::FakeMachine machine;
  const platform::ScopedMachine scoped(machine);
  // Only B and DASH are given values here; Z in the rows below stays unset on purpose.
  machine.env.Set(u"B", u"x");
  // A value that holds its own variable again would expand without end.
  machine.env.Set(u"DASH", u"-%DASH%");
  // The lambda fixes the second argument, because the table helper passes only the text. In -%B%y
  // the dash is dropped, %B% becomes x and the result is xy. In %Z%-%B%y the unset variable only
  // loses its percent sign; the text then starts with the word character Z, so the later %B% is
  // left alone, and the closing blanks go. %DASH%x expands once to -%DASH%x, loses the dash, and
  // the second %DASH% is not expanded again, which leaves DASH%x.
  ExpectTextCases([](TextView t) { return StripToFirstWordChar(t, false); }, {
      {u"%%%B%", u"x"},
      {u"-%B%y", u"xy"},
      {u"%Z%-%B%y  ", u"Z%-%B%y"},
      {u"%DASH%x", u"DASH%x"},
  });
  // With true as the second argument a digit may begin the result, so only the dash is removed.
  EXPECT_EQ(StripToFirstWordChar(u"-1a", true), u"1a");
}

}  // namespace
