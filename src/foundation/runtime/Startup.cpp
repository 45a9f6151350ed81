/*
 * A one-time gate around the set-up calls, behind a plain flag: the first call belongs at
 * start-up, before other threads run.
 */
#include "foundation/runtime/Startup.h"

#include "foundation/containers/ArrayDataStorage.h"
#include "foundation/runtime/AssertUnit.h"
#include "foundation/search/FastMultiStringSearch.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/search/FastStringPathTrimmer.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/runtime/Win64bitDetector.h"

void InitFoundation() {
  static bool done = false;
  if (done) return;
  done = true;
  // The order matters: every later table folds through the case tables.
  InitCaseTables();
  InitPathTrimmerSeparators();
  // The calling thread becomes the main thread here, the one on which later calls pump messages.
  InitProcessMessagesThrottled();
  InitArrayDataStorageCaseTable();
  InitAssertUnitGlobals();
  InitMultiSearchSeparators();
  InitFsRedirectionApi();
}
