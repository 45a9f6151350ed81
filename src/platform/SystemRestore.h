#pragma once
// The system's restore points, by three roads: the restore client library, the
// management service's scripting object and its COM interfaces; and COM on
// the calling thread, which the roads need.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A request to the restore client, and the system's answer.
struct RestorePointRequest {
  uint32_t eventType = 0;
  uint32_t restorePointType = 0;
  int64_t sequenceNumber = 0;
  std::u16string description;  // at most 255 characters reach the system
};
struct RestorePointAnswer {
  uint32_t status = 0;
  int64_t sequenceNumber = 0;
};

// The restore client library, loaded for the object's lifetime. Not safe across threads.
class RestoreClient {
 public:
  virtual ~RestoreClient() = default;
  // Whether the library exports its restore point call.
  virtual bool HasSetRestorePoint() = 0;
  // True when the call answered TRUE; after FALSE `lastError` holds the thread's last error.
  virtual bool SetRestorePoint(const RestorePointRequest& request, RestorePointAnswer& answer,
                               uint32_t& lastError) = 0;
};

// A failed automation call: an automation error with its message and code, or another error.
struct AutomationError {
  bool ole = false;
  std::u16string className;
  std::u16string message;
  uint32_t code = 0;
};

// The scripting object's "SystemRestore" class in the local "root\DEFAULT"
// namespace. Not safe across threads.
class ScriptedRestore {
 public:
  virtual ~ScriptedRestore() = default;
  // Calls CreateRestorePoint; false with `error` filled when the call failed.
  virtual bool CreateRestorePoint(std::u16string_view description, uint32_t restorePointType, int32_t eventType,
                                  int32_t& returnValue, AutomationError& error) = 0;
};

// The management service's COM interfaces, one step at a time; each step
// answers its HRESULT. Everything obtained is released with the object. Not
// safe across threads.
class WbemRestoreSession {
 public:
  virtual ~WbemRestoreSession() = default;
  virtual int32_t InitializeSecurity() = 0;
  virtual int32_t CreateLocator() = 0;
  // The local computer's "root\default", waiting at most as long as the service allows.
  virtual int32_t ConnectServer() = 0;
  virtual int32_t SetProxyBlanket() = 0;
  virtual int32_t CreateUnsecuredApartment() = 0;
  virtual int32_t GetSystemRestoreClass() = 0;
  virtual int32_t GetCreateRestorePointMethod() = 0;
  virtual int32_t SpawnInputParameters() = 0;
  // "Description", "RestorePointType" and "EventType", in this order; the answer of the last.
  virtual int32_t PutInputParameters(std::u16string_view description, uint32_t restorePointType,
                                     int32_t eventType) = 0;
  virtual int32_t ExecCreateRestorePoint() = 0;
  // The output parameter "ReturnValue"; false when it cannot be read.
  virtual bool ReturnValue(int32_t& value) = 0;
};

enum class WbemTextAnswer { NoTextObject, NoText, Found };

// Implementations are safe across threads; what they hand out is not.
class SystemRestore {
 public:
  virtual ~SystemRestore() = default;
  // COM on the calling thread; the outcome is not looked at.
  virtual void ComInitialize() = 0;
  virtual void ComUninitialize() = 0;
  // The library from the system folder and nowhere else; nullptr when it cannot be loaded from there.
  [[nodiscard]] virtual std::unique_ptr<RestoreClient> LoadRestoreClient() = 0;
  // The system's message for an error code.
  virtual std::u16string SystemErrorText(uint32_t code) = 0;
  // The scripting object, connected and holding the class; nullptr with `error` filled when a step failed.
  [[nodiscard]] virtual std::unique_ptr<ScriptedRestore> ConnectScripting(AutomationError& error) = 0;
  [[nodiscard]] virtual std::unique_ptr<WbemRestoreSession> OpenWbem() = 0;
  // The service's own text for a result code.
  virtual WbemTextAnswer WbemErrorText(int32_t code, std::u16string& text) = 0;
};

}  // namespace platform
