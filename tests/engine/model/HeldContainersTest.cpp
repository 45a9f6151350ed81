// The index of held folders and keys: the deepest one around an item answers,
// and every one of its holders is known, however many share it.
#include "engine/model/ModelFixture.h"
#include "engine/model/index/HeldContainers.h"

namespace {

// Folders and registry keys are registered under program ids in an index that outlives each test,
// then queried by item text. A lookup first yields the deepest registered container around the
// item, and that text is then passed to the holder questions. Because the index is shared state,
// the fixture empties it both before and after every test, so no registration leaks into another
// one.
class HeldContainers : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    engine::EmptyForScanStart();
  }
  void TearDown() override {
    engine::EmptyForScanStart();
    ModelTest::TearDown();
  }
};

TEST_F(HeldContainers, TheDeepestHeldContainerAnswersWithItsOwnHolders) {
  RegisterHeldContainer(u"C:\\Program Files\\Acme\\", u"maker");
  RegisterHeldContainer(u"c:\\program files\\acme\\writer\\", u"writer");
  RegisterHeldContainer(u"HKEY_CURRENT_USER\\Software\\Acme\\Writer\\", u"writer");
  // An empty container means that no registered folder or key encloses the item. Expected
  // containers are lower case without a closing backslash, whatever spelling was registered.
  struct Case {
    const char16_t* item;
    const char16_t* container;
    bool makerHolds, writerHolds;
  } cases[] = {
      {u"c:\\program files\\acme\\writer\\data\\a.dat", u"c:\\program files\\acme\\writer", false, true},
      {u"C:\\Program Files\\Acme\\Writer\\", u"c:\\program files\\acme\\writer", false, true},
      {u"c:\\program files\\acme\\writer pro\\a.exe", u"c:\\program files\\acme", true, false},
      // The walk up passes over doubled backslashes and a name that ends in a blank.
      {u"c:\\program files\\acme\\\\writer pro\\a.exe", u"c:\\program files\\acme", true, false},
      {u"c:\\program files\\acme\\writer \\data\\a.dat", u"c:\\program files\\acme", true, false},
      {u"hkey_current_user\\software\\acme\\writer\\recent\\", u"hkey_current_user\\software\\acme\\writer", false, true},
      {u"hkey_current_user\\software\\acme\\", u"", false, false},
      {u"d:\\acme\\writer\\", u"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.item));
    const Text container = DeepestHeldContainer(c.item);
    EXPECT_EQ(container, c.container);
    EXPECT_EQ(IsHolderOf(container, u"maker"), c.makerHolds);
    EXPECT_EQ(IsHolderOf(container, u"writer"), c.writerHolds);
    Text found;
    // True needs both a container and the asker's absence from its holders: under "writer pro" the
    // answer is acme, held by maker alone, so true; under "writer\\data" writer holds the
    // container itself, so false.
    EXPECT_EQ(FindDeepestContainerHeldByOthers(c.item, u"writer", found), !container.empty() && !c.writerHolds);
    // The container is handed back even when the answer is false, and stays empty when there is
    // none.
    EXPECT_EQ(found, container);
  }
}

TEST_F(HeldContainers, EveryHolderOfAWidelySharedFolderIsKnown) {
  TStringList owners;
  for (int i = 0; i < 300; ++i) {
    const Text id = u"app" + IntToStr(i);
    owners.Add(id);
    // Multiples of 3 below 300 run from 0 to 297, which makes 100 holders; app298 is therefore the
    // near miss checked below.
    if (i % 3 == 0) RegisterHeldContainer(u"c:\\program files\\acme\\", id);
  }
  TStringList holders;
  ASSERT_TRUE(HoldersAmong(owners, u"c:\\program files\\acme\\shared\\a.dll", holders));
  EXPECT_EQ(holders.Count(), 100);
  EXPECT_TRUE(IsHolderOf(u"c:\\program files\\acme", u"app297"));
  EXPECT_FALSE(IsHolderOf(u"c:\\program files\\acme", u"app298"));
  TStringList none;
  EXPECT_FALSE(HoldersAmong(owners, u"c:\\program files\\other\\a.dll", none));
  EXPECT_TRUE(none.Empty());
}

// Releasing anchors asks only the holders this list gives: one missing here is
// a program whose folder another program keeps naming as its own.
TEST_F(HeldContainers, TheHoldersOfAContainerAreListedOnceEachInTheOrderTheyCame) {
  RegisterHeldContainer(u"C:\\Program Files\\Acme\\", u"A1");
  RegisterHeldContainer(u"c:\\program files\\acme\\writer\\", u"W1");
  // The path lacks the closing backslash and differs in case, yet names the same container. "a1"
  // matches "A1" ignoring case, so the first spelling stays and only B2, C3 and D4 are new.
  for (const char16_t* id : {u"B2", u"a1", u"C3", u"B2", u"D4"})
    RegisterHeldContainer(u"c:\\PROGRAM FILES\\acme", id);
  const Text container = DeepestHeldContainer(u"c:\\program files\\acme\\shared\\a.dll");
  // W1 is absent because holders of a nested folder don't count for the one around it.
  EXPECT_EQ(HoldersOf(container), (std::vector<Text>{u"A1", u"B2", u"C3", u"D4"}));
  EXPECT_EQ(HoldersOf(u"C:\\Program Files\\Acme"), HoldersOf(container));
  EXPECT_EQ(HoldersOf(u"c:\\program files\\acme\\writer"), std::vector<Text>{u"W1"});
  EXPECT_TRUE(HoldersOf(u"c:\\program files\\other").empty());
  EXPECT_TRUE(HoldersOf(u"").empty());
  engine::EmptyForScanStart();
  EXPECT_TRUE(HoldersOf(container).empty()) << "a new scan's holders start afresh";
  // Registering the same folder again must list E5 alone, with none of the four earlier holders
  // returning.
  RegisterHeldContainer(u"c:\\program files\\acme", u"E5");
  EXPECT_EQ(HoldersOf(container), std::vector<Text>{u"E5"});
}

}  // namespace
