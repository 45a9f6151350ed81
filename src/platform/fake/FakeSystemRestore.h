#pragma once
// A system restore whose every road answers as the test sets it, and which
// records each call in order, so that tests see the ways tried and COM's use.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/SystemRestore.h"

namespace platform {

// The restore client library's answers.
struct FakeRestoreClientSetup {
  bool loads = true;
  bool hasExport = true;
  // For the start call (event 100) and the end call (event 101).
  bool beginOk = true, endOk = true;
  uint32_t beginStatus = 0, endStatus = 0;
  uint32_t lastError = 0;
  int64_t sequenceNumber = 7;
  bool throws = false;  // the start call raises
};

// The scripting object's answers.
struct FakeScriptingSetup {
  bool connects = true;
  AutomationError connectError;
  // The step that fails: 0 none, 1 the start call, 2 the end call.
  int failingCall = 0;
  AutomationError callError;
  int32_t returnValue = 0;
  bool throws = false;  // the connection raises
};

// The COM interfaces' answers: HRESULT per step name, S_OK (0) when unnamed.
struct FakeWbemSetup {
  std::map<std::u16string, int32_t> failing;
  bool returnValueReadable = true;
  int32_t returnValue = 0;
  bool throws = false;  // the session raises when opened
};

// Not safe across threads.
class FakeSystemRestore : public SystemRestore {
 public:
  void ComInitialize() override { calls.push_back(u"CoInitialize"); }
  void ComUninitialize() override { calls.push_back(u"CoUninitialize"); }
  std::unique_ptr<RestoreClient> LoadRestoreClient() override;
  std::u16string SystemErrorText(uint32_t code) override;
  std::unique_ptr<ScriptedRestore> ConnectScripting(AutomationError& error) override;
  std::unique_ptr<WbemRestoreSession> OpenWbem() override;
  WbemTextAnswer WbemErrorText(int32_t code, std::u16string& text) override;

  int Count(std::u16string_view call) const;

  FakeRestoreClientSetup client;
  FakeScriptingSetup scripting;
  FakeWbemSetup wbem;
  WbemTextAnswer wbemText = WbemTextAnswer::Found;
  // Every call made, by name, with its event type where it has one ("SRSetRestorePoint 100").
  std::vector<std::u16string> calls;
  // The descriptions that reached a road.
  std::vector<std::u16string> descriptions;
};

}  // namespace platform
