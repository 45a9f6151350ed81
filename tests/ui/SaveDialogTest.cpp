/*
 * Checks the save dialog and the system services around it on their portable side. A filter text
 * is parsed into pairs and then joined into the null-separated list the system expects. Execute
 * passes the dialog to whichever FileDialogs object is installed, which stores the chosen name in
 * it and answers whether a choice was made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/window/core/Form.h"
#include "ui/window/dialogs/FileFilter.h"
#include "ui/window/dialogs/SaveDialog.h"
#include "ui/window/shell/Clipboard.h"
#include "ui/window/shell/TaskbarProgress.h"

namespace {

TEST(FileFilter, ParsesPairsAndBuildsTheSystemList) {
  struct Case {
    const char16_t* filter;
    std::vector<ui::FileFilter> parsed;
    Text list;
  };
  using namespace std::string_literals;
  // Texts are taken two at a time; a last one without a partner and an empty pair are dropped. In
  // the list a null follows each text and one more ends it, and the s suffix keeps those nulls in
  // the string. No pairs give an empty list.
  const std::vector<Case> cases = {
      {u"csv|*.csv", {{u"csv", u"*.csv"}}, u"csv\0*.csv\0\0"s},
      {u"Text files|*.txt|All|*.*", {{u"Text files", u"*.txt"}, {u"All", u"*.*"}}, u"Text files\0*.txt\0All\0*.*\0\0"s},
      {u"Images|*.png;*.jpg", {{u"Images", u"*.png;*.jpg"}}, u"Images\0*.png;*.jpg\0\0"s},
      {u"txt|*.txt|orphan", {{u"txt", u"*.txt"}}, u"txt\0*.txt\0\0"s},
      {u"||txt|*.txt", {{u"txt", u"*.txt"}}, u"txt\0*.txt\0\0"s},
      {u"", {}, u""},
  };
  for (const Case& c : cases) {
    const std::vector<ui::FileFilter> parsed = ui::ParseFileFilter(c.filter);
    EXPECT_EQ(parsed, c.parsed);
    EXPECT_EQ(ui::SystemFilterList(parsed), c.list);
  }
}

// Chooses a file as a user would, and records what the dialog was opened with.
class ChoosingDialogs : public ui::FileDialogs {
 public:
  ChoosingDialogs() : FPrevious(ui::SetFileDialogs(this)) {}
  ~ChoosingDialogs() override { ui::SetFileDialogs(FPrevious); }
  // Records the settings before looking at Choice, so a cancelled dialog is recorded too. An empty
  // Choice means cancel and leaves the file name alone.
  bool ExecuteSave(ui::SaveDialog& dialog) override {
    Filter = dialog.Filter();
    InitialDir = dialog.InitialDir();
    if (Choice.empty()) return false;
    dialog.SetFileName(Choice);
    return true;
  }
  Text Choice, Filter, InitialDir;

 private:
  ui::FileDialogs* FPrevious;
};

TEST(SaveDialog, ExecuteAnswersTheChoiceAndCancelsWithoutDialogs) {
  ui::SaveDialog dialog(nullptr);
  dialog.SetFilter(u"csv|*.csv");
  dialog.SetInitialDir(u"C:\\Users\\Ann\\Desktop\\");
  // With no FileDialogs installed, Execute answers false, just as if the user had cancelled.
  EXPECT_FALSE(dialog.Execute());
  {
    ChoosingDialogs dialogs;
    dialogs.Choice = u"C:\\Users\\Ann\\Desktop\\list";
    EXPECT_TRUE(dialog.Execute());
    // The name comes back as chosen; the csv filter adds no extension.
    EXPECT_EQ(dialog.FileName(), u"C:\\Users\\Ann\\Desktop\\list");
    EXPECT_EQ(dialogs.Filter, u"csv|*.csv");
    EXPECT_EQ(dialogs.InitialDir, u"C:\\Users\\Ann\\Desktop\\");
    dialogs.Choice.clear();
    EXPECT_FALSE(dialog.Execute());
  }
}

TEST(SystemServices, WithoutWindowsTheClipboardIsInMemoryAndThereIsNoTaskbar) {
  ui::Clipboard& clipboard = ui::CurrentClipboard();
  // Quotes, a line break and characters beyond ASCII must come back unchanged.
  EXPECT_TRUE(clipboard.SetAsText(u"\"Ünïcode\", \"\u4E2D\u6587\"\r\n"));
  EXPECT_EQ(clipboard.AsText(), Text(u"\"Ünïcode\", \"\u4E2D\u6587\"\r\n"));
  ui::Form form(nullptr);
  // Null is a normal answer here, so callers have to check for it.
  EXPECT_EQ(ui::CreateTaskbarProgress(form), nullptr);
}

}  // namespace
