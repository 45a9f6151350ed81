/*
 * Passes COM initialisation and uninitialisation to the platform; the main thread's calls are not
 * counted, so after two initialisations the first CoUninitializeOnce already ends COM there.
 */
#include "removal/restore/ComOnce.h"

#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "platform/Machine.h"

namespace {

bool g_comInitialized = false;

}  // namespace

void CoInitializeOnce() {
  if (OnMainThread()) {
    if (g_comInitialized) return;
    g_comInitialized = true;
  }
  platform::Current().systemRestore().ComInitialize();
}

void CoUninitializeOnce() {
  if (OnMainThread()) {
    if (!g_comInitialized) return;
    g_comInitialized = false;
  }
  platform::Current().systemRestore().ComUninitialize();
}

bool ComInitializedOnce() { return g_comInitialized; }
