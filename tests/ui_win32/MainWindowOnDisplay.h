#pragma once
// Tests of the main window on the display: the engine started once per suite
// as the program starts it; the window a test showed and the programs it
// listed are dropped after each test. One thread.
#include <memory>

#include "ShownMainWindow.h"
#include "Win32WindowLayerFixture.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "support/EngineStart.h"

namespace uitest {

class MainWindowOnDisplay : public Win32WindowLayer {
 protected:
  static void SetUpTestSuite() {
    Win32WindowLayer::SetUpTestSuite();
    StartEngineAsTheProgramDoes();
  }
  void TearDown() override {
    shown.reset();
    GLOB_AppList->clear();
    Win32WindowLayer::TearDown();
  }

  std::unique_ptr<ShownMainWindow> shown;
};

}  // namespace uitest
