#pragma once
// What the last scan found, as sorted lines: per program its name, publisher,
// main folder and main executable, then one line per data item. Two scans
// found the same when their lines are equal. Header only: the including
// program links the engine.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"

inline std::vector<std::string> ScanResultLines() {
  std::vector<std::string> lines;
  for (const auto& [id, app] : *GLOB_AppList) {
    if (!app) continue;
    const std::string head = TextToUtf8(app->Name()) + "|" + TextToUtf8(app->Publisher()) + "|" +
                             TextToUtf8(app->MainAppDir()) + "|" + TextToUtf8(app->MainExeFile());
    lines.push_back(head);
    for (const TItemList* data : {&app->Dirs(), &app->Files(), &app->RegKeys(), &app->RegEntries()})
      for (const Text& item : *data) lines.push_back(head + " > " + TextToUtf8(item));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}
