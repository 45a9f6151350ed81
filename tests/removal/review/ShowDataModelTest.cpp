// The dialog's modes, summary, boxes, layout, saving and folder opening.
#include "ReviewFixture.h"

namespace {

// Adds programs to the model the way the dialog receives them, and reads saved files back from the
// fake disk.
class ShowDataModelTest : public ReviewTest {
 protected:
  // The folder is created and set on the program before the model gets it, so the model sees the
  // complete program at once. Without a dir the program has no known folder, which the tests of
  // the folder button rely on.
  std::shared_ptr<TApp> Added(TextView name, TextView dir = TextView()) {
    auto app = MakeApp(name);
    if (!dir.empty()) {
      m.fs.AddFolder(dir);
      app->SetMainAppDir(dir, u"test", true);
    }
    model.AddAppData(*app, lomNone);
    return app;
  }
  std::string Written(TextView path) {
    std::string bytes;
    // The marker keeps a file that was never written apart from one that was written empty.
    if (m.fs.ReadFileBytes(path, bytes) != platform::Status::Ok) return "<none>";
    return bytes;
  }
};

TEST_F(ShowDataModelTest, ModesDecideTheButtonsTheBoxesAndTheMemo) {
  // The session is the time in hexadecimal, padded to at least four digits: 31 is 1F and becomes
  // 001F. The later value 0x1ABCDE has six digits and is kept whole.
  m.time.Set(31);
  model.InitAsUninstall();
  EXPECT_EQ(model.FSessionID, u"001F");
  EXPECT_FALSE(host.readOnly);
  EXPECT_TRUE(model.Face().UninstallShown);
  EXPECT_FALSE(model.Face().SaveShown);
  EXPECT_TRUE(model.Face().AutoKillShown && model.Face().AutoRebootShown && model.Face().TipShown);

  m.time.Set(0x1ABCDE);
  model.InitAsInfo();
  EXPECT_EQ(model.FSessionID, u"001F") << "the info mode keeps the session";
  EXPECT_TRUE(host.readOnly);
  EXPECT_TRUE(model.Face().SaveShown);
  EXPECT_FALSE(model.Face().UninstallShown || model.Face().AutoKillShown || model.Face().TipShown);
  model.InitAsUninstall();
  EXPECT_EQ(model.FSessionID, u"1ABCDE");
}

TEST_F(ShowDataModelTest, SummaryInSingularAndPlural) {
  model.InitAsInfo();
  // A text the model would not write itself, so that any change by UpdateSummary would show.
  host.formDesc = u"before";
  model.UpdateSummary();
  EXPECT_EQ(host.formDesc, u"before") << "nothing listed: the label keeps its text";
  Added(u"Zentrivo");
  model.PrepareShow();
  // Compares just the 44 characters up to and including 0 KB, whose form comes from the fake host;
  // the wording after that is checked by fragments.
  EXPECT_EQ(host.formDesc.substr(0, 44), u"Zentrivo is currently occupying a total 0 KB");
  EXPECT_NE(host.formDesc.find(u"relating to this software."), Text::npos);
  Added(u"Quillbox");
  model.PrepareShow();
  EXPECT_EQ(host.formDesc.substr(0, 19), u"Zentrivo, Quillbox ");
  EXPECT_NE(host.formDesc.find(u"these installed software."), Text::npos);
  EXPECT_NE(host.formDesc.find(u"\r\n\r\nA total of 0 files"), Text::npos);
}

TEST_F(ShowDataModelTest, JumpListDropsNamesEqualIgnoringCase) {
  model.InitAsInfo();
  Added(u"Zentrivo");
  model.PrepareShow();
  EXPECT_FALSE(model.Face().JumpShown) << "one program";
  Added(u"ZENTRIVO");
  model.PrepareShow();
  EXPECT_FALSE(model.Face().JumpShown) << "one name left";
  // Both spellings stay in the raw name list; only the jump list drops the repeat and keeps the
  // spelling that came first.
  EXPECT_EQ(model.FAppNamesRaw.Count(), 2);
  Added(u"Quillbox");
  model.PrepareShow();
  EXPECT_TRUE(model.Face().JumpShown);
  EXPECT_EQ(model.Face().JumpItems, (std::vector<Text>{u"Zentrivo", u"Quillbox"}));
  EXPECT_EQ(model.Face().JumpIndex, 0);
}

TEST_F(ShowDataModelTest, TheFolderButtonShowsWhenAFolderIsKnownAndItFits) {
  model.InitAsInfo();
  Added(u"Zentrivo", u"C:\\Tools\\Zentrivo\\");
  model.PrepareShow();
  struct Case {
    TShowDataWidths widths;
    bool shown;
  } cases[] = {
      {{100, 300, 415}, false},  // hidden: 100 + 300 + 15 is not less than 415
      {{100, 300, 416}, true},
      {{100, 400, 416}, true},   // shown: the list's width already holds the button
      {{100, 400, 300}, false},
  };
  // The rows run in order on one model, because the width that is needed depends on whether the
  // row before left the button shown. The third row passes at 416 with a list of 400 only for that
  // reason: for a hidden button 100 + 400 + 15 would be too wide.
  for (const Case& c : cases) {
    model.UpdateLayout(c.widths);
    EXPECT_EQ(model.Face().OpenDirShown, c.shown) << c.widths.BottomList;
  }
  model.UpdateLayout({100, 300, 800});
  EXPECT_EQ(model.Face().OpenDirHint, u"C:\\Tools\\Zentrivo\\");

  Added(u"Quillbox");
  // The same widths showed the button just above, so only the second program can have hidden it.
  model.UpdateLayout({100, 300, 800});
  EXPECT_FALSE(model.Face().OpenDirShown) << "a second program: no folder";
}

TEST_F(ShowDataModelTest, BoxesFollowTheSettingsExceptUnderADebugger) {
  // The kill value reads against its setting's name: 1 checks the box and 2 clears it. One cleared
  // box is enough for the warning, and a debugger clears both whatever the settings say.
  struct Case {
    int32_t reboot, kill;
    bool debugger, rebootChecked, killChecked, warning;
  } cases[] = {
      {1, 1, false, true, true, false},
      {0, 1, false, false, true, true},
      {1, 2, false, true, false, true},
      {1, 1, true, false, false, true},
  };
  for (const Case& c : cases) {
    host.settings = {{u"AutoReboot", c.reboot}, {u"NoAutoKill", c.kill}};
    m.debugging.SetAttached(c.debugger);
    // Starts each row from an empty model, so that the program added for the row before does not
    // pile up.
    model.InitAsUninstall();
    Added(u"Zentrivo");
    model.PrepareShow();
    EXPECT_EQ(model.Face().AutoRebootChecked, c.rebootChecked);
    EXPECT_EQ(model.Face().AutoKillChecked, c.killChecked);
    EXPECT_EQ(model.Face().WarningShown, c.warning);
    EXPECT_EQ(model.Face().TipShown, !c.warning);
  }
  host.settings.clear();
  m.debugging.SetAttached(false);
  model.InitAsUninstall();
  Added(u"Zentrivo");
  model.PrepareShow();
  EXPECT_TRUE(model.Face().AutoKillChecked) << "missing settings check the boxes";
  // Changing a box swaps warning and tip at once, without another PrepareShow.
  model.chkAutoKillChanged(true, false);
  EXPECT_TRUE(model.Face().WarningShown);
  EXPECT_FALSE(model.Face().TipShown);
  model.chkAutoKillChanged(true, true);
  EXPECT_FALSE(model.Face().WarningShown);
  EXPECT_TRUE(model.Face().TipShown);
}

TEST_F(ShowDataModelTest, SavingAppendsTxtAndWritesUtf8WithAByteOrderMark) {
  m.fs.AddFolder(u"C:\\Out");
  model.InitAsInfo();
  // The name holds a letter outside ASCII, which UTF-8 stores as the two bytes C3 84, so a file
  // written in another encoding would not match.
  Added(u"Zentrivo \u00C4");
  // Taken after the program was added, since the file has to hold the memo as it stands at the
  // time of saving.
  const std::string expected = "\xEF\xBB\xBF" + TextToUtf8(host.memo);
  // An extension other than .txt is kept and .txt put behind it, while .TXT already counts as the
  // right one.
  struct Case {
    Text chosen, written;
  } cases[] = {{u"C:\\Out\\list", u"C:\\Out\\list.txt"},
               {u"C:\\Out\\notes.log", u"C:\\Out\\notes.log.txt"},
               {u"C:\\Out\\UPPER.TXT", u"C:\\Out\\UPPER.TXT"}};
  for (const Case& c : cases) {
    host.saveName = c.chosen;
    model.btnSaveClick();
    EXPECT_EQ(Written(c.written), expected) << TextToUtf8(c.chosen);
  }
  EXPECT_EQ(host.messages.size(), 3u);
  EXPECT_TRUE(host.questions.empty());
}

TEST_F(ShowDataModelTest, OverwritingAsksAndOnlyYesWrites) {
  m.fs.AddFile(u"C:\\Out\\list.txt", "old");
  model.InitAsInfo();
  Added(u"Zentrivo");
  host.saveName = u"C:\\Out\\list.txt";
  host.answerYes = false;
  model.btnSaveClick();
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.questions[0], u"File \"list.txt\" already exists. Are you sure you wish to overwrite it?");
  EXPECT_EQ(Written(u"C:\\Out\\list.txt"), "old");
  EXPECT_TRUE(host.messages.empty());
  // The same file still exists, so the second click meets the question again and this time gets a
  // yes.
  host.answerYes = true;
  model.btnSaveClick();
  EXPECT_EQ(Written(u"C:\\Out\\list.txt").substr(0, 3), "\xEF\xBB\xBF");
  host.saveName.reset();
  model.btnSaveClick();
  // The single message comes from the confirmed save; neither the refused nor the cancelled one
  // adds to it.
  EXPECT_EQ(host.messages.size(), 1u) << "a cancelled dialog does nothing";
}

TEST_F(ShowDataModelTest, AFailedSaveIsReportedNotAnnouncedAsSaved) {
  model.InitAsInfo();
  Added(u"Zentrivo");
  host.saveName = u"C:\\Missing\\list.txt";
  model.btnSaveClick();
  EXPECT_EQ(host.errors.size(), 1u);
  EXPECT_TRUE(host.messages.empty());
  // Here the folder exists and the file itself refuses the write. The host answers yes by default,
  // so a question about overwriting cannot be what stops the save.
  m.fs.AddFile(u"C:\\Out\\locked.txt", "old");
  m.fs.DenyAccess(u"C:\\Out\\locked.txt");
  host.saveName = u"C:\\Out\\locked.txt";
  model.btnSaveClick();
  EXPECT_EQ(host.errors.size(), 2u);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(ShowDataModelTest, TheFolderOpensInExplorerByItsAbsolutePathQuoted) {
  model.InitAsInfo();
  Added(u"Zentrivo", u"C:\\Tools\\Zen trivo\\");
  model.btnOpenDirClick();
  ASSERT_EQ(m.procs.shellStarted.size(), 1u);
  const platform::ShellStartRequest& start = m.procs.shellStarted[0];
  EXPECT_EQ(start.verb, u"open");
  EXPECT_EQ(start.file, u"c:\\windows\\explorer.exe");
  // The quotes are part of the parameter. Without them the space in the folder name would split
  // the path into two arguments.
  EXPECT_EQ(start.parameters, u"\"C:\\Tools\\Zen trivo\\\"");
  // The quote inside this path would end the quoted argument early, and the rest would reach
  // Explorer as a switch of its own.
  model.OpenInExplorer(u"C:\\a\" /select,\"C:\\b");
  EXPECT_EQ(m.procs.shellStarted.size(), 1u) << "a quote in the folder starts nothing";
}

TEST_F(ShowDataModelTest, TwoResetsInARowLeaveTheStateOfOne) {
  model.InitAsUninstall();
  Added(u"Zentrivo", u"C:\\Tools\\Zentrivo\\");
  model.LOG(u"Error: something");
  // Only the first line counts as an error; containing the word further on in lower case is not
  // enough.
  model.LOG(u"no error: here");
  EXPECT_EQ(model.FStats_IntErrors, 1);
  model.FStats_FS_Fail->Add(u"c:\\x");
  // Held only to compare addresses at the end. The model owns the list and replaces it on a reset,
  // so the pointer must not be followed after that.
  TStringList* failures = model.FStats_FS_Fail.get();
  // The second round resets a model that is already empty and has to end in exactly the same
  // state.
  for (int i = 0; i < 2; ++i) {
    model.InitAsInfo();
    EXPECT_TRUE(host.memo.empty());
    EXPECT_EQ(model.GetAppCount(), 0);
    EXPECT_TRUE(model.FAppListAD.Empty() && model.FAppNames.Empty() && model.FAppNamesRawVer.Empty());
    EXPECT_EQ(model.FAppSum_Dirs + model.FMaxPathIdx + model.FStats_IntErrors, 0);
    EXPECT_TRUE(model.FOpenAppDir.empty());
    EXPECT_EQ(model.FExpandDataAD->Count(), 0);
    EXPECT_TRUE(model.FStats_FS_Fail->Empty());
    EXPECT_EQ(model.FBatErrorHandler, u" >nul 2>nul");
    EXPECT_EQ(model.Face().SaveText, u"Save to file ...");
  }
  EXPECT_NE(model.FStats_FS_Fail.get(), failures) << "new failure lists";
}

}  // namespace
