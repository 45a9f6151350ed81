/*
 * Stands in for three ways to make a restore point: a client library, a scripting object and a
 * WBEM session. Each connecting method logs its attempt in `calls` first, then fails or hands out
 * an object, as the setup fields say. Those objects keep a reference to the FakeSystemRestore, so
 * it must outlive them. They read its setup at the time of each call and log to the same `calls`
 * list, which therefore gives one order across all three ways.
 */
#include "platform/fake/FakeSystemRestore.h"

#include <algorithm>

namespace platform {

namespace {

std::u16string Number(int64_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

class FakeRestoreClient : public RestoreClient {
 public:
  explicit FakeRestoreClient(FakeSystemRestore& owner) : FOwner(owner) {}
  // Logged when the caller drops the client, so `calls` shows where the release falls among the
  // other calls.
  ~FakeRestoreClient() override { FOwner.calls.push_back(u"FreeLibrary"); }
  bool HasSetRestorePoint() override { return FOwner.client.hasExport; }
  bool SetRestorePoint(const RestorePointRequest& request, RestorePointAnswer& answer,
                       uint32_t& lastError) override {
    const FakeRestoreClientSetup& s = FOwner.client;
    FOwner.calls.push_back(u"SRSetRestorePoint " + Number(request.eventType));
    FOwner.descriptions.push_back(request.description);
    // Raised only after the logging, so a call that throws still shows in `calls` and
    // `descriptions`.
    if (s.throws) throw std::runtime_error("restore client raised");
    const bool begin = request.eventType == 100;
    // The end call must pass back the number that the start call answered, 7 by default. A
    // mismatch is a mistake in the calling code, so it raises logic_error, unlike the scripted
    // runtime_error.
    if (!begin && request.sequenceNumber != s.sequenceNumber) throw std::logic_error("end call lost its sequence");
    answer.sequenceNumber = s.sequenceNumber;
    answer.status = begin ? s.beginStatus : s.endStatus;
    const bool ok = begin ? s.beginOk : s.endOk;
    // Written on failure only; after a success the caller's variable keeps what it held. The
    // answer's status is filled in both cases.
    if (!ok) lastError = s.lastError;
    return ok;
  }

 private:
  FakeSystemRestore& FOwner;
};

class FakeScriptedRestore : public ScriptedRestore {
 public:
  explicit FakeScriptedRestore(FakeSystemRestore& owner) : FOwner(owner) {}
  bool CreateRestorePoint(std::u16string_view description, uint32_t, int32_t eventType, int32_t& returnValue,
                          AutomationError& error) override {
    FOwner.calls.push_back(u"WMI CreateRestorePoint " + Number(eventType));
    FOwner.descriptions.emplace_back(description);
    const FakeScriptingSetup& s = FOwner.scripting;
    // With failingCall 2, event 100 compares 2 with 1 and succeeds, while event 101 compares 2
    // with 2 and fails. A value of 0 matches neither.
    if (s.failingCall == (eventType == 100 ? 1 : 2)) {
      error = s.callError;
      return false;
    }
    returnValue = s.returnValue;
    return true;
  }

 private:
  FakeSystemRestore& FOwner;
};

class FakeWbemSession : public WbemRestoreSession {
 public:
  explicit FakeWbemSession(FakeSystemRestore& owner) : FOwner(owner) {}
  ~FakeWbemSession() override { FOwner.calls.push_back(u"WBEM Release"); }
  int32_t InitializeSecurity() override { return Step(u"CoInitializeSecurity"); }
  int32_t CreateLocator() override { return Step(u"CreateLocator"); }
  int32_t ConnectServer() override { return Step(u"ConnectServer"); }
  int32_t SetProxyBlanket() override { return Step(u"CoSetProxyBlanket"); }
  int32_t CreateUnsecuredApartment() override { return Step(u"CreateUnsecuredApartment"); }
  int32_t GetSystemRestoreClass() override { return Step(u"GetObject"); }
  int32_t GetCreateRestorePointMethod() override { return Step(u"GetMethod"); }
  int32_t SpawnInputParameters() override { return Step(u"SpawnInstance"); }
  // The step name carries the event type, so a test can fail "Put 100" and let "Put 101" pass.
  int32_t PutInputParameters(std::u16string_view description, uint32_t, int32_t eventType) override {
    FOwner.descriptions.emplace_back(description);
    return Step(u"Put " + Number(eventType));
  }
  int32_t ExecCreateRestorePoint() override { return Step(u"ExecMethod"); }
  bool ReturnValue(int32_t& value) override {
    FOwner.calls.push_back(u"ReturnValue");
    if (!FOwner.wbem.returnValueReadable) return false;
    value = FOwner.wbem.returnValue;
    return true;
  }

 private:
  // The log entry has the prefix "WBEM " but the key in `failing` does not: "ConnectServer" is
  // looked up, "WBEM ConnectServer" is logged.
  int32_t Step(const std::u16string& name) {
    FOwner.calls.push_back(u"WBEM " + name);
    const auto found = FOwner.wbem.failing.find(name);
    return found == FOwner.wbem.failing.end() ? 0 : found->second;
  }
  FakeSystemRestore& FOwner;
};

}  // namespace

std::unique_ptr<RestoreClient> FakeSystemRestore::LoadRestoreClient() {
  calls.push_back(u"LoadLibrary");
  if (!client.loads) return nullptr;
  return std::make_unique<FakeRestoreClient>(*this);
}

std::u16string FakeSystemRestore::SystemErrorText(uint32_t code) { return u"System error " + Number(code) + u"."; }

std::unique_ptr<ScriptedRestore> FakeSystemRestore::ConnectScripting(AutomationError& error) {
  calls.push_back(u"WMI Connect");
  if (scripting.throws) throw std::runtime_error("scripting raised");
  if (!scripting.connects) {
    error = scripting.connectError;
    return nullptr;
  }
  return std::make_unique<FakeScriptedRestore>(*this);
}

std::unique_ptr<WbemRestoreSession> FakeSystemRestore::OpenWbem() {
  calls.push_back(u"WBEM Open");
  if (wbem.throws) throw std::runtime_error("WBEM raised");
  return std::make_unique<FakeWbemSession>(*this);
}

WbemTextAnswer FakeSystemRestore::WbemErrorText(int32_t code, std::u16string& text) {
  if (wbemText == WbemTextAnswer::Found) text = u"Text of " + Number(code);
  return wbemText;
}

// Counts whole entries only: "SRSetRestorePoint" does not match "SRSetRestorePoint 100".
int FakeSystemRestore::Count(std::u16string_view call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace platform
