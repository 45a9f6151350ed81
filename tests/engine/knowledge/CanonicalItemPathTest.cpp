// One spelling of a file-system item: the aliases Windows opens as a protected
// folder are judged as that folder, and an ordinary folder keeps its identity.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/knowledge/paths/CanonicalItemPath.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/DangerousPath.h"
#include "platform/fake/FakeMachine.h"

namespace {

// Puts a fake disk in place whose folders have short names, so that aliases such as system~1 can
// be resolved to the folder they open.
class CanonicalItemPathTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char16_t* folder :
         {u"C:\\Windows\\System32", u"C:\\Program Files\\Acme Tool", u"C:\\Users\\Anna\\Documents",
          u"C:\\Program Files (x86)\\Steam"})
      FMachine.fs.AddFolder(folder);
    FMachine.fs.SetShortName(u"C:\\Windows\\System32", u"SYSTEM~1");
    FMachine.fs.SetShortName(u"C:\\Program Files", u"PROGRA~1");
    FMachine.fs.SetShortName(u"C:\\Program Files (x86)", u"PROGRA~2");
    FMachine.fs.SetShortName(u"C:\\Program Files\\Acme Tool", u"ACMETO~1");
    FMachine.fs.SetShortName(u"C:\\Users\\Anna\\Documents", u"DOCUME~1");
    // Given in addition to DOCUME~1, not in its place: the tests ask for the folder by both names.
    FMachine.fs.SetShortName(u"C:\\Users\\Anna\\Documents", u"DOCU~F5U");  // as Wine names it
  }
  platform::FakeMachine FMachine;
  // Declared after the machine it refers to, so it is built later and destroyed first, and the
  // machine outlives its use as the current one.
  platform::ScopedMachine FScoped{FMachine};
};

// An item is already canonical, is rewritten to the one spelling, or is refused because no single
// spelling can be given for it.
struct TFormCase {
  const char16_t* FItem;
  TItemPathForm FForm;
  const char16_t* FCanonical;  // for a rewritten item
};

TEST_F(CanonicalItemPathTest, RewritesAliasesAndRefusesWhatHasNoOneSpelling) {
  const TFormCase cases[] = {
      {u"c:\\program files\\acme tool\\", TItemPathForm::Canonical, u""},
      {u"hkey_local_machine\\software\\acme/tool\\ : a:b", TItemPathForm::Canonical, u""},
      {u"c:\\users\\anna\\appdata\\local\\temp\\~df12ab.tmp", TItemPathForm::Canonical, u""},
      {u"c:\\windows.\\system32\\", TItemPathForm::Rewritten, u"c:\\windows\\system32\\"},
      {u"c:\\windows \\system32. . \\", TItemPathForm::Rewritten, u"c:\\windows\\system32\\"},
      {u"C:/Windows/System32", TItemPathForm::Rewritten, u"C:\\Windows\\System32"},
      {u"c:\\windows\\\\system32\\\\", TItemPathForm::Rewritten, u"c:\\windows\\system32\\"},
      {u"\\\\?\\c:\\windows\\system32\\", TItemPathForm::Rewritten, u"c:\\windows\\system32\\"},
      {u"\\\\.\\C:\\Windows\\System32", TItemPathForm::Rewritten, u"C:\\Windows\\System32"},
      {u"\\\\server\\\\share\\x.txt", TItemPathForm::Rewritten, u"\\\\server\\share\\x.txt"},
      {u"c:\\windows\\system~1\\", TItemPathForm::Rewritten, u"C:\\Windows\\System32\\"},
      {u"C:\\PROGRA~1\\ACMETO~1\\tool.ini", TItemPathForm::Refused, u""},  // the file is not there
      {u"C:\\PROGRA~1\\ACMETO~1\\", TItemPathForm::Rewritten, u"C:\\Program Files\\Acme Tool\\"},
      {u"c:\\nother~1\\", TItemPathForm::Refused, u""},
      {u"c:\\nothere~1\\", TItemPathForm::Canonical, u""},  // too long a base for a short name
      {u"c:\\users\\anna\\docu~f5u\\", TItemPathForm::Rewritten, u"C:\\Users\\Anna\\Documents\\"},
      {u"c:\\users\\anna\\doc4a2~1.txt", TItemPathForm::Refused, u""},
      {u"c:\\users\\anna\\name~with blanks\\", TItemPathForm::Canonical, u""},
      {u"c:\\users\\anna\\backup~old.bak.zip", TItemPathForm::Canonical, u""},
      {u"c:\\program files\\acme tool\\..\\..\\windows\\", TItemPathForm::Refused, u""},
      {u"c:\\program files\\.\\acme tool\\", TItemPathForm::Refused, u""},
      {u"c:\\program files\\...\\", TItemPathForm::Refused, u""},
      {u"c:\\program files\\acme tool\\tool.exe:hidden", TItemPathForm::Refused, u""},
      {u"\\\\?\\UNC\\server\\share\\x\\", TItemPathForm::Refused, u""},
      {u"\\\\?\\Volume{0b1c2d3e-0000-0000-0000-100000000000}\\x\\", TItemPathForm::Refused, u""},
      {u"\\\\.\\PhysicalDrive0", TItemPathForm::Refused, u""},
  };
  for (const TFormCase& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.FItem));
    Text canonical;
    EXPECT_EQ(CanonicalItemPath(c.FItem, canonical), c.FForm);
    // Only a rewritten item promises an output text; for the other two forms the tests leave its
    // content open.
    if (c.FForm == TItemPathForm::Rewritten) {
      EXPECT_EQ(canonical, c.FCanonical);
    }
  }
}

// Every spelling of System32, Program Files, the Windows folder, Documents
// and a profile folder tests shared or dangerous, as the folder itself does.
TEST_F(CanonicalItemPathTest, AliasesOfProtectedFoldersAreProtected) {
  // The two spellings with a "." or ".." step are of the kind the table above refuses rather than
  // rewrites. They must count as protected all the same, so a refusal may not end up as harmless.
  const char16_t* aliases[] = {
      u"c:\\windows.\\system32\\",       u"c:\\windows \\system32\\",     u"c:\\windows\\system32.\\",
      u"C:/Windows/System32/",           u"c:\\windows\\\\system32\\",    u"\\\\?\\c:\\windows\\system32\\",
      u"c:\\windows\\system~1\\",        u"c:\\windows.\\",               u"c:\\windows. \\",
      u"\\\\?\\C:\\Windows\\",           u"C:/Windows",                   u"c:\\program files.\\",
      u"c:\\program files \\",           u"c:\\progra~1\\",               u"c:\\progra~2\\",
      u"C:/Program Files/",              u"c:\\\\program files\\\\",      u"\\\\?\\c:\\program files\\",
      u"c:\\users\\anna\\documents.\\",  u"c:\\users\\anna\\docume~1\\",  u"c:\\users\\anna\\\\documents\\",
      u"C:/Users/Anna/Documents/",       u"c:\\users\\anna.\\",           u"c:\\users\\anna \\",
      u"\\\\?\\c:\\users\\anna\\",       u"c:/users//anna/",              u"c:\\users\\anna\\.\\",
      u"c:\\windows\\system32\\drivers\\..\\",
  };
  for (const char16_t* alias : aliases) {
    SCOPED_TRACE(TextToUtf8(alias));
    // Either test may be the one that knows the folder, so one yes is enough.
    EXPECT_TRUE(IsCommonSharedDataPath(alias) || IsDangerousPath(alias));
  }
}

TEST_F(CanonicalItemPathTest, AnOrdinaryProgramFolderKeepsItsIdentity) {
  // The counterpart of the aliases above: being spelled unusually must not make a folder
  // protected. The short spelling works only because SetUp put Acme Tool and both short names on
  // the disk; a short name that leads nowhere would be refused.
  for (const char16_t* alias : {u"c:\\program files\\acme tool\\", u"c:\\program files.\\acme tool.\\",
                                u"C:/Program Files/Acme Tool/", u"c:\\progra~1\\acmeto~1\\",
                                u"\\\\?\\c:\\program files\\acme tool\\"}) {
    SCOPED_TRACE(TextToUtf8(alias));
    EXPECT_FALSE(IsCommonSharedDataPath(alias));
    EXPECT_FALSE(IsDangerousPath(alias));
  }
}

}  // namespace
