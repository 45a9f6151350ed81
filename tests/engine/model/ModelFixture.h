#pragma once
// Every app model test starts as a fresh run's first scan does: empty
// containers, no memo of an earlier test and no programs.
#include <gtest/gtest.h>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "support/FreshRun.h"

class ModelTest : public testing::Test {
 protected:
  void SetUp() override {
    GLOB_AppList->clear();
    ForgetWhatTheRunKept();
  }
  void TearDown() override { GLOB_AppList->clear(); }

  // A program made as the app index makes one: created, then given its publisher.
  static std::shared_ptr<TApp> MakeApp(TextView name, TextView publisher = TextView()) {
    std::shared_ptr<TApp> app = TApp::Create(name);
    if (!publisher.empty()) app->SetPublisher(publisher, u"test");
    return app;
  }
};
