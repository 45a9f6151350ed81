#pragma once
// The app model's data tests run on their own fake machine, which they fill,
// with the engine's containers empty as at a scan's start.
#include "engine/model/ModelFixture.h"
#include "platform/fake/FakeMachine.h"

class ModelDataTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    m.env.Set(u"SystemRoot", u"C:\\Windows");
    m.env.Set(u"ProgramFiles", u"C:\\Program Files");
    m.env.Set(u"ProgramFiles(x86)", u"C:\\Program Files (x86)");
  }
  void TearDown() override {
    ModelTest::TearDown();
    engine::EmptyForScanStart();
  }

  platform::FakeMachine m;
  platform::ScopedMachine scoped{m};
};
