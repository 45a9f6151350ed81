// The search in the memo on the machine's clock, the jump to a program's
// block and the antivirus word test.
#include "ReviewFixture.h"

namespace {

// Drives the memo search through a fake dialog and a clock moved by hand. Typing arms a timer, and
// when it falls due tmrSearchTimer filters the text kept from before the search and puts the
// matching lines into a read-only memo. Blank search text brings the full memo back. The same
// two-program memo serves the jump to a program's block, and a separate word test recognises
// security software. PrepareShow has to run before a search, since it records the state the search
// starts from and returns to.
const Text kTwoPrograms =
    u"Software: Zentrivo\r\n"
    u"Installation directory: C:\\Tools\\Zentrivo\\\r\n"
    u"C:\\Tools\\Zentrivo\\zentrivo.exe\r\n"
    u"C:\\Shared\\common.dll\r\n"
    u"HKEY_CURRENT_USER\\Software\\Zentrivo\\\r\n"
    u"\r\n"
    u"Software: Quillbox\r\n"
    u"Installation directory: C:\\Apps\\Quillbox\\\r\n"
    u"C:\\Apps\\Quillbox\\quillbox.exe\r\n"
    u"C:\\Shared\\common.dll\r\n"
    u"HKEY_CURRENT_USER\\Software\\Quillbox\\\r\n";

class MemoSearchTest : public ReviewTest {
 protected:
  // Two programs listed, the dialog prepared and shown.
  void ShowTwoPrograms(bool infoMode = false) {
    // The programs are added first and the memo is then overwritten, so PrepareShow records the
    // fixed text above and not what AddAppData wrote. The path list is emptied so that it is built
    // from that text too.
    infoMode ? model.InitAsInfo() : model.InitAsUninstall();
    for (TextView name : {u"Zentrivo", u"Quillbox"}) model.AddAppData(*MakeApp(name), lomNone);
    host.memo = kTwoPrograms;
    model.FMemDataList.Clear();
    model.PrepareShow();
  }
  void Type(TextView text) {
    host.searchText = Text(text);
    model.edtFilterIncludeChange();
  }
  // Time passes; the timer fires whenever it is due.
  void Wait(uint64_t ms) {
    // Time moves in steps of 50 ms and the timer is asked after each one, so a step runs at most
    // 50 ms after it is due, much as it would in a running dialog.
    for (uint64_t i = 0; i < ms; i += 50) {
      m.time.Advance(50);
      if (host.TimerDue()) model.tmrSearchTimer();
    }
  }
  void Search(TextView text) {
    Type(text);
    // 700 ms is the timer's delay, so the step has run by the time this returns if the timer was
    // not already on.
    Wait(700);
  }
};

// Later keys do not restart the timer: the first key at 0 ms sets the step for 700 ms, although
// the last key comes at 600 ms. The step reads the box when it fires, so it sees the whole word.
TEST_F(MemoSearchTest, AWordTypedInABurstIsSearchedOnceWholeAfterTheFirstKey) {
  ShowTwoPrograms();
  Type(u"q");
  Wait(300);
  Type(u"qu");
  Wait(300);
  Type(u"quillbox.exe");
  Wait(50);
  EXPECT_EQ(host.memoSets, 0) << "650 ms after the first key";
  Wait(50);
  EXPECT_EQ(host.memoSets, 1);
  EXPECT_EQ(host.memo, u"C:\\Apps\\Quillbox\\quillbox.exe\r\n");
  Wait(2000);
  EXPECT_EQ(host.memoSets, 1) << "the timer is off after its step";
}

TEST_F(MemoSearchTest, TheResultIsSortedUniqueAndNamesTheFolderItShares) {
  ShowTwoPrograms();
  struct Case {
    TextView terms;
    Text memo;
    Text folder;
  } cases[] = {
      {u"common", u"C:\\Shared\\common.dll\r\n", u"C:\\Shared\\"},
      {u" QUILL | quillbox.exe |", u"C:\\Apps\\Quillbox\\quillbox.exe\r\nHKEY_CURRENT_USER\\Software\\Quillbox\\\r\n"
                                   u"Installation directory: C:\\Apps\\Quillbox\\\r\nSoftware: Quillbox\r\n",
       u"C:\\Apps\\Quillbox\\"},
      {u"exe", u"C:\\Apps\\Quillbox\\quillbox.exe\r\nC:\\Tools\\Zentrivo\\zentrivo.exe\r\n", u""},
      {u"zentrivo|quillbox",
       u"C:\\Apps\\Quillbox\\quillbox.exe\r\nC:\\Tools\\Zentrivo\\zentrivo.exe\r\n"
      u"HKEY_CURRENT_USER\\Software\\Quillbox\\\r\nHKEY_CURRENT_USER\\Software\\Zentrivo\\\r\n"
      u"Installation directory: C:\\Apps\\Quillbox\\\r\nInstallation directory: C:\\Tools\\Zentrivo\\\r\n"
       u"Software: Quillbox\r\nSoftware: Zentrivo\r\n",
       u""},
      {u"|", u"", u""},
  };
  for (const Case& c : cases) {
    Search(c.terms);
    EXPECT_EQ(host.memo, c.memo) << TextToUtf8(c.terms);
    EXPECT_EQ(model.FOpenAppDirEx, c.folder) << TextToUtf8(c.terms);
    EXPECT_EQ(model.Face().OpenDirHint, c.folder) << "two programs: no main folder to fall back on";
    EXPECT_EQ(model.FPreSearchData, kTwoPrograms) << "each step starts from the text before the search";
    EXPECT_TRUE(model.FSearchMode);
    EXPECT_FALSE(model.Face().JumpShown || model.Face().TipShown || model.Face().PathTipShown);
  }
  // Blanks alone end the search, unlike "|": the saved text returns, the search state is emptied
  // and the jump list and tip are shown again.
  Search(u"  ");
  EXPECT_EQ(host.memo, kTwoPrograms);
  EXPECT_FALSE(model.FSearchMode);
  EXPECT_TRUE(model.FPreSearchData.empty() && model.FSS_Pos_Terms.empty() && !model.FSS_Pos);
  EXPECT_TRUE(model.Face().JumpShown && model.Face().TipShown);
}

TEST_F(MemoSearchTest, AStepWaitsWhileTheDialogIsHiddenOrAnotherStepRuns) {
  ShowTwoPrograms();
  host.visible = false;
  Search(u"common");
  EXPECT_EQ(host.memo, kTwoPrograms);
  EXPECT_FALSE(host.timerOn) << "the next change arms it again";
  host.visible = true;
  // A held lock stands for a step still running. The timer stays on in that case, so the search is
  // put off and not lost, whereas a hidden dialog turns it off.
  model.FSearchLock = true;
  Search(u"common");
  EXPECT_EQ(host.memo, kTwoPrograms);
  EXPECT_TRUE(host.timerOn) << "tried again 700 ms later";
  model.FSearchLock = false;
  Wait(700);
  EXPECT_EQ(host.memo, u"C:\\Shared\\common.dll\r\n");
  EXPECT_FALSE(model.FSearchLock);
}

// Edits to a search result were lost when the search ended: a line deleted to
// spare an item came back, and the item was removed.
TEST_F(MemoSearchTest, TheMemoIsReadOnlyWhileASearchResultIsShown) {
  ShowTwoPrograms();
  EXPECT_FALSE(host.readOnly);
  Search(u"common");
  EXPECT_TRUE(host.readOnly);
  EXPECT_TRUE(model.Face().MemoReadOnly);
  // The edit is forced in past the read-only state, to show that the end of a search restores the
  // saved text and that the list does not count as edited.
  host.UserEdits(u"");
  Search(u"");
  EXPECT_EQ(host.memo, kTwoPrograms);
  EXPECT_FALSE(host.readOnly) << "editable again once the search ended";
  EXPECT_FALSE(model.Face().MemoReadOnly);
  EXPECT_EQ(model.MemDataStateHash(), model.FMemDataInitState);

  ShowTwoPrograms(true);
  Search(u"common");
  Search(u"");
  EXPECT_TRUE(host.readOnly) << "the info mode stays read-only";
}

// The fingerprint is taken from the memo as it stands, so a filtered result lacks path lines and
// looks edited. The terms "c:\" and "hkey_" match each path line, and neither sorting nor the
// dropped repeat of common.dll changes the fingerprint.
TEST_F(MemoSearchTest, ARunWhileASearchResultIsShownSeesAnEditedList) {
  ShowTwoPrograms();
  Search(u"quillbox");
  EXPECT_NE(model.MemDataStateHash(), model.FMemDataInitState);
  Search(u"c:\\|hkey_");
  EXPECT_EQ(model.MemDataStateHash(), model.FMemDataInitState) << "every path line shown";
}

TEST_F(MemoSearchTest, PreparingAgainEndsTheSearchState) {
  ShowTwoPrograms();
  Search(u"common");
  // Prepared again in the middle of a search, with the box never cleared. A leftover saved text
  // would otherwise bring back the old memo when the next search ends.
  ShowTwoPrograms();
  EXPECT_FALSE(model.FSearchMode || model.FSearchLock);
  EXPECT_TRUE(model.FPreSearchData.empty());
  EXPECT_FALSE(host.readOnly);
}

TEST_F(MemoSearchTest, TheJumpScrollsTheChosenBlockToTheTop) {
  ShowTwoPrograms();
  struct Case {
    int32_t selected;
    int32_t topLine;
  } cases[] = {{1, 6}, {0, 0}};
  for (const Case& c : cases) {
    // 99 is a value no jump here produces, so a call that does not scroll cannot pass by chance.
    host.topLine = 99;
    model.cbSoftwareChange(c.selected);
    EXPECT_EQ(host.topLine, c.topLine);
    EXPECT_TRUE(host.selectionKeptVisible);
    EXPECT_EQ(model.Face().JumpIndex, c.selected);
  }
  host.topLine = 99;
  host.caretToStart = false;
  model.cbSoftwareChange(-1);
  EXPECT_TRUE(host.caretToStart);
  EXPECT_EQ(host.topLine, 99) << "nothing selected: only the caret moves";
  // With the dialog hidden even a valid choice does nothing, not so much as moving the caret.
  host.visible = false;
  host.caretToStart = false;
  model.cbSoftwareChange(1);
  EXPECT_FALSE(host.caretToStart);
}

TEST_F(MemoSearchTest, TheSearchGlyphFocusesTheBox) {
  model.imgSearchClick();
  EXPECT_TRUE(host.searchFocused);
}

// Case does not matter, and the short name has to stand as a word or path element of its own:
// "Savga" holds the same three letters inside a longer word and is not marked.
TEST_F(MemoSearchTest, SecurityWordsMarkAntivirusSoftware) {
  struct Case {
    TextView text;
    bool av;
  } cases[] = {{u"Korva Internet SECURITY", true}, {u"Firewall Pro", true},  {u"C:\\Program Files\\AVG\\x", true},
               {u"AVG Free", true},                {u"Zentrivo", false},     {u"", false},
               {u"Savga", false}};
  for (const Case& c : cases) EXPECT_EQ(TShowDataModel::SeemsLikeAV(c.text), c.av) << TextToUtf8(c.text);
}

}  // namespace
