/*
 * Sets up a fake machine on which the clean-up passes really delete files and registry data, while
 * the run steps not replaced here stay as RunTest set them. A test fills m.fs and m.reg, writes
 * the data list with Memo, calls a pass with run, and then checks what is left on the machine and
 * which script rows were written. A derived SetUp must call this one first, because it empties the
 * rows and the temp folder list.
 */
#pragma once
// The clean-up passes on the fake machine: the real deletions and the checked
// door, with the scripts recorded instead of written and run.
#include "engine/discovery/helpers/VirtualBoxGuest.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "removal/cleanup/CleanupPasses.h"
#include "removal/run/RunFixture.h"

class CleanupTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // Kept for the run: each test asks its own machine.
    RegisterVirtualBoxGuestMemo();
    engine::FindContainer(u"VirtualBoxGuestMemo")->FClear();
    m.fs.AddFolder(u"C:\\ProgramData");
    m.fs.AddFolder(u"C:\\Users\\Bob\\AppData\\Local\\Temp");
    // Tests that compare whole rows expect this suffix, so a change here changes their texts too.
    model.FBatErrorHandler = u" >nul 2>nul";
    const TRunSteps real = DefaultRunSteps(model, runHost);
    TRunSteps& s = run.Steps();
    s.CannotBeRemoved = real.CannotBeRemoved;
    s.AddProgressEchoRows = real.AddProgressEchoRows;
    s.DeleteDirOrScript = real.DeleteDirOrScript;
    s.DeleteFileOrScript = real.DeleteFileOrScript;
    s.DeleteEntryOrScript = real.DeleteEntryOrScript;
    s.Uninstall_PostProcess_Delete_Key = real.Uninstall_PostProcess_Delete_Key;
    s.DoDeleteFDBothViews = real.DoDeleteFDBothViews;
    s.DoDeleteKeyAndTwins = real.DoDeleteKeyAndTwins;
    s.DeleteRegEntryAndTwins = real.DeleteRegEntryAndTwins;
    model.FBatFile.Clear();
    model.FRegFile.Clear();
    GLOB_TempDirs->Clear();
  }

  // Replaces the whole list. The last line also ends in CRLF, and an empty string gives the blank
  // line between header and items.
  void Memo(std::initializer_list<TextView> lines) {
    host.memo.clear();
    for (TextView line : lines) host.memo += Text(line) + u"\r\n";
  }

  bool KeyThere(platform::RegRoot root, TextView path, platform::RegView view = platform::RegView::Key64) {
    return m.reg.KeyExists(root, path, view) == platform::Status::Ok;
  }
  bool ValueThere(platform::RegRoot root, TextView path, TextView name) {
    platform::RegValue value;
    return m.reg.ReadValue(root, path, platform::RegView::Key64, name, value) == platform::Status::Ok;
  }
  // Answers for folders as well as files; any status but Ok reads as absent.
  bool FileThere(TextView path) {
    platform::FileEntry info;
    return m.fs.QueryAttributes(path, info) == platform::Status::Ok;
  }
  // The rows of `rows` that contain `text`, case ignored.
  static std::vector<Text> RowsWith(const TStringList& rows, TextView text) { return RowsWith(rows.Strings(), text); }
  static std::vector<Text> RowsWith(const std::vector<Text>& rows, TextView text) {
    std::vector<Text> found;
    for (const Text& row : rows)
      if (FastContainsText(text, row)) found.push_back(row);
    return found;
  }
};
