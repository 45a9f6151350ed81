#pragma once
// Checks every entry of the engine's register against its lifetime: filled,
// then put through the scan's start step or its last step, each entry must be
// emptied or keep its content as its lifetime says. Each test program checks
// the entries that its own libraries register.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <variant>
#include <vector>

#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/facts/AttributeMemo.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/DangerousPath.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "engine/knowledge/items/ItemAppName.h"
#include "engine/knowledge/names/NameElems.h"
#include "support/FreshRun.h"

namespace register_lifetimes {

using engine::ContainerInfo;
using engine::ContainerLifetime;

// One entry in every entry reachable through its handle.
inline void FillByHandle(const ContainerInfo& info) {
  std::visit(
      [](auto container) {
        using T = decltype(container);
        if constexpr (std::is_same_v<T, TFastStringCache*>) container->Add(u"entry");
        if constexpr (std::is_same_v<T, TFastStringStringDictionary*>) container->AddValue(u"entry", u"value");
        if constexpr (std::is_same_v<T, TFastRingBuffer*>) container->Add(u"entry", true);
        if constexpr (std::is_same_v<T, TStringList*>) container->Add(u"entry");
        if constexpr (std::is_same_v<T, Text*>) *container = u"entry";
      },
      info.FHandle);
}

// The engine's entries that no handle reaches.
inline void FillEngineMaps() {
  (*GLOB_AppList)[u"app"] = nullptr;
  (*GLOB_PublisherAppCount)[u"vendor"] = 2;
  GLOB_FoundNonMSNamesSet->Add(u"entry");
  GLOB_FoundAppNamesSet->Add(u"entry");
  GLOB_FindAdd_NoHits->push_back({u"orig", u"term", u"c:\\x\\", TPathType::ptDir, TDataType::dtDir, u"Test"});
  (*GLOB_FileSizeCache)[u"c:\\a.exe"] = 10;
  (*GLOB_AppxModelIDToAXC)[u"model"].Add(u"class");
  (*GLOB_WindowsUpdates)[u"2024-01-02 - KB1"] = TWindowsUpdate{45293.0, u"KB1"};
  (*GLOB_WMIC_DATA_AppnameToInstallDate)[u"app"] = 45293.0;
  GLOB_WindowsInstallDate = 45000.0;
  if (!GLOB_AppDataSearchEngine) GLOB_AppDataSearchEngine = std::make_unique<TInstalledAppDataSearchEngine>();
  Text name;
  ExtractAppNameFromItem(u"c:\\program files\\vendor\\tool\\tool.exe", name);
  const Text names[] = {u"Vendor Tool"};
  (void)BCP_IsValidDetection(u"c:\\program files\\vendor\\tool\\tool.exe", names, u"Vendor");
  GLOB_BCP_LogText = u"entry";  // the validation starts its log afresh
  (void)IsValidAppName(u"Vendor Tool");
  (void)IsValidAppPublisher(u"Vendor Tools Ltd");
  (void)IsDangerousPath(u"c:\\program files\\vendor\\tool\\");
  (void)IsCommonSharedDataPath(u"c:\\program files\\vendor\\tool\\");
  if (!GLOB_KnownAppNamesSearch)
    GLOB_KnownAppNamesSearch = new TFastStringSearch(TextList(std::vector<Text>{u"entry"}));
  // Left open as a scan leaves it until its end; the next test's fresh start closes it.
  OpenAttributeMemo();
  (void)ReadAttributes(u"c:\\a.exe");
}

inline std::string Name(const ContainerInfo& info) { return testing::PrintToString(info.FName); }

// Fills every entry (`fillOthers` fills what no handle reaches), runs `step`
// and checks each entry: `emptied` lifetimes must be empty, every other entry
// as it was. An entry left empty by the filling fails the check, so a newly
// registered kind cannot slip through unfilled.
inline void ExpectStep(const std::function<void()>& fillOthers, const std::function<void()>& step,
                       const std::vector<ContainerLifetime>& emptied) {
  for (const ContainerInfo& info : engine::Containers()) FillByHandle(info);
  fillOthers();
  std::vector<bool> before;
  for (const ContainerInfo& info : engine::Containers()) {
    before.push_back(info.FIsEmpty());
    if (info.FLifetime != ContainerLifetime::Fixed) {
      EXPECT_FALSE(info.FIsEmpty()) << "not filled: " << Name(info);
    }
  }
  step();
  for (size_t i = 0; i < engine::Containers().size(); ++i) {
    const ContainerInfo& info = engine::Containers()[i];
    const bool isEmptied = std::find(emptied.begin(), emptied.end(), info.FLifetime) != emptied.end();
    EXPECT_EQ(info.FIsEmpty(), isEmptied || before[i]) << Name(info);
  }
}

// Both scan steps, then every entry forgotten.
inline void ExpectEveryEntryFollowsItsLifetime(const std::function<void()>& fillOthers) {
  ExpectStep(fillOthers, engine::EmptyForScanStart,
             {ContainerLifetime::EmptiedByClearAll, ContainerLifetime::EmptiedByScanStart});
  ExpectStep(fillOthers, InstalledApps_ClearAll, {ContainerLifetime::EmptiedByClearAll});
  ForgetWhatTheRunKept();
}

}  // namespace register_lifetimes
