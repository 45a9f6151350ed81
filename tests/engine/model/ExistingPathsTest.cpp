/*
 * Checks two routines that match a path text against what exists on a fake disk: one swaps a
 * missing Program Files path for its twin, the other returns an existing path in normal form or an
 * empty text. Both tests run a table of inputs over the same small set of files, which the fixture
 * creates first.
 */
#include "engine/model/expansion/ExistingPaths.h"

#include "engine/model/ModelDataFixture.h"

namespace {

struct PathCase {
  const char16_t* text;
  const char16_t* expected;
};

// The table is taken by reference to an array, so its length N is deduced and rows can be added
// freely.
template <size_t N>
void ExpectEach(Text (*routine)(TextView), const PathCase (&cases)[N]) {
  for (const PathCase& c : cases) EXPECT_EQ(routine(c.text), c.expected) << TextToUtf8(c.text);
}

class ExistingPaths : public ModelDataTest {
 protected:
  // Acme exists just under the x86 folder and Tool just under the other, so the twin is looked for
  // in both directions.
  void SetUp() override {
    ModelDataTest::SetUp();
    m.fs.AddFile(u"C:\\Program Files (x86)\\Acme\\acme.exe", "x");
    m.fs.AddFile(u"C:\\Program Files\\Tool\\tool.exe", "x");
    m.fs.AddFolder(u"C:\\Data\\Notes");
  }
};

TEST_F(ExistingPaths, ProgramFilesTwinReplacesOnlyAMissingPath) {
  const PathCase cases[] = {
      {u"C:\\Program Files\\Acme\\acme.exe", u"C:\\Program Files (x86)\\Acme\\acme.exe"},
      {u"\"C:\\Program Files\\Acme\\\"", u"C:\\Program Files (x86)\\Acme\\"},
      {u"@%ProgramFiles%\\Acme\\acme.exe", u"C:\\Program Files (x86)\\Acme\\acme.exe"},
      {u"C:\\Program Files (x86)\\Tool\\tool.exe", u"C:\\Program Files\\Tool\\tool.exe"},
      // Present as given, or missing in both places: kept.
      {u"C:\\Program Files (x86)\\Acme\\acme.exe", u"C:\\Program Files (x86)\\Acme\\acme.exe"},
      {u"C:\\Program Files\\Gone\\gone.exe", u"C:\\Program Files\\Gone\\gone.exe"},
      {u"C:\\Tools\\acme.exe", u"C:\\Tools\\acme.exe"},
  };
  ExpectEach(FixProgramFilesTwinPath, cases);
}

TEST_F(ExistingPaths, ExistingDataPathTakesTheFormOfWhatExists) {
  const PathCase cases[] = {
      {u"C:\\Data\\Notes", u"C:\\Data\\Notes\\"},
      {u"C:\\Data\\Notes\\", u"C:\\Data\\Notes\\"},
      {u"\"C:\\Program Files\\Tool\\tool.exe\\\"", u"C:\\Program Files\\Tool\\tool.exe"},
      {u"C:\\Program Files\\Tool\\tool.exe", u"C:\\Program Files\\Tool\\tool.exe"},
      {u"C:\\Data\\Missing\\", u""},
      {u"C:\\Data\\missing.txt", u""},
      {u"Data\\Notes", u""},
      {u"", u""},
  };
  ExpectEach(GetExistingDataPath, cases);
}

}  // namespace
