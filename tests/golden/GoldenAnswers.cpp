// Reads the golden corpus (scripts/golden_answers.py) on its input and writes
// one line of answers per item (GoldenCorpus.h). Items are answered in corpus
// order, so the memos and the verdict ring see what a scan would.
#include <cstdio>
#include <iostream>

#include "GoldenCorpus.h"
#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "foundation/runtime/Startup.h"
#include "platform/fake/FakeMachine.h"

int main() {
  static platform::FakeMachine machine;
  platform::SetCurrent(&machine);
  InitFoundation();
  InstalledApps_Init();
  InstalledApps_Helper_Init();
  BCP_EnsureData();

  const golden::Corpus corpus = golden::ReadCorpus(std::cin);
  for (const golden::CorpusItem& item : corpus.items) {
    std::string out = TextToUtf8(golden::AnswerItem(item, corpus).Line());
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  return 0;
}
