/*
 * Joins a fake machine, a recording dialog host and the model under test into one fixture. The
 * model calls the host, which answers from fields a test fills in beforehand and stores what it is
 * told in fields the test reads afterwards. The app list is global, so it is emptied both before
 * and after each test.
 */
#pragma once
// The data review dialog's model on a fake machine, with a host that keeps
// the memo, the questions and the messages as plain fields, and programs made
// as the app index makes them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "platform/fake/FakeMachine.h"
#include "removal/review/ShowDataModel.h"
#include "support/FreshRun.h"
#include "ui/translation/TransTranslate.h"

class FakeShowDataHost : public TShowDataHost {
 public:
  void Memo_Clear() override { memo.clear(); }
  // Each block gets its own line break, so the memo ends with one after the last block too, and
  // splitting at the breaks loses no row.
  void Memo_AddBlock(TextView block) override {
    memo += block;
    memo += u"\r\n";
  }
  Text Memo_Text() override { return memo; }
  void Memo_SetReadOnly(bool value) override { readOnly = value; }
  // Only whole replacements are counted in memoSets; added blocks, clearing and the user's edits
  // leave it alone.
  void Memo_SetText(TextView text) override {
    memo = Text(text);
    ++memoSets;
  }
  void Memo_CaretToStart() override { caretToStart = true; }
  void Memo_ScrollHome() override {
    topLine = 0;
    caretToStart = true;
  }
  void Memo_KeepSelectionVisible() override { selectionKeptVisible = true; }
  void Memo_ScrollLineDown() override { ++topLine; }
  bool Dialog_Visible() override { return visible; }
  Text Search_Text() override { return searchText; }
  void Search_Focus() override { searchFocused = true; }
  // The timer runs on the machine's clock: due 700 ms after it was switched on.
  void SearchTimer_SetEnabled(bool enabled) override {
    // The due time is set only on the change from off to on. Switched on at 1000 it is due at
    // 1700, and enabling it again at 1500 leaves that as it is; to restart the wait it has to be
    // switched off first.
    if (enabled && !timerOn) timerDueAt = platform::Current().clock().TickCount64() + 700;
    timerOn = enabled;
  }
  bool TimerDue() const { return timerOn && platform::Current().clock().TickCount64() >= timerDueAt; }
  // What the user types: refused while the memo is read-only, as a memo does.
  void UserEdits(TextView text) {
    if (!readOnly) memo = Text(text);
  }
  bool Confirm(TextView question) override {
    questions.emplace_back(question);
    return answerYes;
  }
  void ShowMessage(TextView message) override { messages.emplace_back(message); }
  void ShowError(TextView message) override { errors.emplace_back(message); }
  // Without a value the dialog counts as cancelled, which is the state every test starts in.
  std::optional<Text> AskSaveFileName() override { return saveName; }
  // A name the test did not put into settings yields the caller's fallback, so clearing the map
  // plays a machine without stored settings.
  int32_t Setting_Load(TextView name, int32_t fallback) override {
    auto found = settings.find(Text(name));
    return found == settings.end() ? fallback : found->second;
  }
  Text Translate(TextView english, TextView key, std::span<const Text> args) override {
    return Trans_Translate(english, key, args);
  }
  bool AreAllSoftwareFromPublisherSelected(TextView publisher) override { return allSelected(publisher); }
  // A fixed form without rounding or larger units keeps the expected summary texts predictable.
  Text FormatFilesize(int64_t sizeKB) override { return IntToStr(sizeKB) + u" KB"; }
  void SetFormDesc(TextView text) override { formDesc = Text(text); }

  Text memo;
  bool readOnly = false;
  int32_t memoSets = 0;
  bool caretToStart = false, selectionKeptVisible = false, searchFocused = false;
  int32_t topLine = 0;
  bool visible = true;
  Text searchText;
  bool timerOn = false;
  uint64_t timerDueAt = 0;
  std::vector<Text> questions, messages, errors;
  bool answerYes = true;
  std::optional<Text> saveName;
  std::map<Text, int32_t> settings;
  Text formDesc;
  std::function<bool(TextView)> allSelected = [](TextView) { return true; };
};

class ReviewTest : public testing::Test {
 protected:
  void SetUp() override {
    GLOB_AppList->clear();
    ForgetWhatTheRunKept();
    m.env.Set(u"SystemRoot", u"C:\\Windows");
    m.env.Set(u"ProgramFiles", u"C:\\Program Files");
    m.env.Set(u"ProgramFiles(x86)", u"C:\\Program Files (x86)");
    m.fs.AddFolder(u"C:\\Program Files");
    m.fs.AddFolder(u"C:\\Program Files (x86)");
    m.fs.AddFolder(u"C:\\Windows");
  }
  void TearDown() override {
    GLOB_AppList->clear();
    engine::EmptyForScanStart();
  }

  // The publisher is left unset, rather than set to an empty text, when none is given.
  static std::shared_ptr<TApp> MakeApp(TextView name, TextView publisher = TextView()) {
    std::shared_ptr<TApp> app = TApp::Create(name);
    if (!publisher.empty()) app->SetPublisher(publisher, u"test");
    return app;
  }

  // The order of these members matters: the machine has to exist before scoped refers to it, and
  // both before the host and the model, which use them. They are destroyed in the reverse order.
  platform::FakeMachine m;
  platform::ScopedMachine scoped{m};
  FakeShowDataHost host;
  TShowDataModel model{host};
};
