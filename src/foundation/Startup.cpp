/*
 * Runs the start-up steps of the foundation once, in a fixed order.
 */
#include "foundation/Startup.h"

#include "foundation/ArrayDataStorage.h"
#include "foundation/AssertUnit.h"
#include "foundation/FastMultiStringSearch.h"
#include "foundation/FastStringCaseUtils.h"
#include "foundation/FastStringPathTrimmer.h"
#include "foundation/ProcessMessagesThrottled.h"
#include "foundation/Win64bitDetector.h"

void InitFoundation() {
  static bool done = false;
  if (done) return;
  // Set before the steps, so a call made from within one of them returns at once. A step that
  // throws is not repeated by a later call.
  done = true;
  // The order matters: every later table folds through the case tables.
  InitCaseTables();
  InitPathTrimmerSeparators();
  InitProcessMessagesThrottled();
  InitArrayDataStorageCaseTable();
  InitAssertUnitGlobals();
  InitMultiSearchSeparators();
  InitFsRedirectionApi();
}
