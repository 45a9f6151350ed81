#pragma once
// The app index and attribution tests start as the passes of a normal scan do:
// empty containers, no programs and a new data search engine.
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "engine/model/ModelDataFixture.h"
#include "engine/model/index/AppIndex.h"

class AttributionTest : public ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    GLOB_AppDataSearchEngine = std::make_unique<TInstalledAppDataSearchEngine>();
    GLOB_ScanMode = TScanMode::smNormal;
  }
  void TearDown() override {
    ModelDataTest::TearDown();
    GLOB_AppDataSearchEngine.reset();
    GLOB_ScanMode = TScanMode::smNormal;
  }

  // A program as a pass creates it: through the index, with no paths.
  static TApp* AddApp(TextView name, TextView publisher = TextView(), TAppType type = TAppType::appNotSet) {
    TApp* app = FindApp_AddOrGetApp(name, publisher, 1, TStringList(), u"test", type);
    EXPECT_NE(app, nullptr) << TextToUtf8(name);
    return app;
  }
  static size_t Queued() { return GLOB_FindAdd_NoHits->size(); }
};
