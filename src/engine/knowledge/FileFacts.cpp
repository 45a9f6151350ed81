/*
 * Both existence checks pass their query to one retry helper, which may run it twice.
 */
#include "engine/knowledge/FileFacts.h"

#include "foundation/runtime/Win64bitDetector.h"
#include "platform/Machine.h"

namespace {

template <class Test>
bool WithRedirectionRetry(Test test) {
  if (test()) return true;
  if (!IsWindows64Bit()) return false;
  // Named so that it lives through the second test; a temporary would end before it.
  const TFsRedirectionOff off;
  return test();
}

}  // namespace

bool DiscoveryFileExists(TextView path) {
  return WithRedirectionRetry([&] { return platform::Current().files().FileExists(path); });
}

bool DiscoveryDirExists(TextView path) {
  return WithRedirectionRetry([&] { return platform::Current().files().DirectoryExists(path); });
}
