/*
 * Makes a restore point through the management service's COM interfaces, as a chain of steps on
 * one session object. The steps share one result code, and each is nested or chained so that it
 * needs the success of those before it. Success of the last call is not enough: the value the
 * service returns must also be read and be zero.
 */
#include "platform/Machine.h"
#include "removal/restore/RestoreStatusTexts.h"
#include "removal/restore/SystemRestoreWays.h"

namespace {

// Only negative codes are failures; a positive one such as S_FALSE (1) counts as success.
bool Failed(int32_t hr) { return hr < 0; }

}  // namespace

bool SystemRestoreWBemUnit::CreateSystemRestorePoint(TextView Description, uint32_t RestorePointType,
                                                     const TRestoreLog& Log) {
  DoLog(u"CreateSystemRestorePoint Wbem.", Log);
  DoLog(u"InitializeSecurity.", Log);
  std::unique_ptr<platform::WbemRestoreSession> wbem = platform::Current().systemRestore().OpenWbem();
  // Security is set up before any other call on the session; a failure here ends the attempt.
  int32_t hr = wbem->InitializeSecurity();
  if (Failed(hr)) {
    DoLog(u"Failed CoInitializeSecurity: " + WbemStatusText(hr), Log);
    return false;
  }
  bool result = false;
  // Each step runs only when every earlier one succeeded; the first failure is logged.
  const auto step = [&](TextView failure, auto call) {
    if (Failed(hr)) return false;
    // The code is kept outside the lambda, so a failure stays visible to any later step.
    hr = call();
    if (!Failed(hr)) return true;
    DoLog(Text(failure) + WbemStatusText(hr), Log);
    return false;
  };
  DoLog(u"Create WBem instance.", Log);
  if (step(u"Failed CoCreateInstance: ", [&] { return wbem->CreateLocator(); })) {
    DoLog(u"Connecting to WMI service.", Log);
    if (step(u"Failed ConnectServer: ", [&] { return wbem->ConnectServer(); })) {
      DoLog(u"Connected.", Log);
      hr = wbem->SetProxyBlanket();
      // This failure returns at once without the closing log line; the session is released by its
      // owner.
      if (Failed(hr)) {
        DoLog(u"Failed CoSetProxyBlanket: " + WbemStatusText(hr), Log);
        return false;
      }
      if (step(u"Failed CoCreateInstance: ", [&] { return wbem->CreateUnsecuredApartment(); })) {
        DoLog(u"Running WMI script.", Log);
        if (step(u"Failed GetObject('SystemRestore'): ", [&] { return wbem->GetSystemRestoreClass(); })) {
          DoLog(u"Execution...", Log);
          // The chain stops at the first failure, so parameters are put only once their instance
          // has been spawned, and the method runs only with them filled.
          if (step(u"Failed GetMethod('CreateRestorePoint'): ", [&] { return wbem->GetCreateRestorePointMethod(); }) &&
              step(u"Failed SpawnInstance: ", [&] { return wbem->SpawnInputParameters(); }) &&
              step(u"Failed ppInSignature.Put: ",
                   [&] { return wbem->PutInputParameters(Description, RestorePointType, kBeginSystemChange); }) &&
              step(u"Failed ExecMethod: ", [&] { return wbem->ExecCreateRestorePoint(); })) {
            // The call went through; the service's own answer says whether the point was made.
            int32_t returnValue = 0;
            const bool read = wbem->ReturnValue(returnValue);
            DoLog(u"Result: " + (read ? IntToStr(returnValue) : Text(u"unknown")), Log);
            // A value that cannot be read is logged as "unknown" and counts as failure.
            result = read && returnValue == 0;
          }
        }
      }
    }
  }
  wbem.reset();
  DoLog(u"CreateSystemRestorePoint Wbem finished.", Log);
  return result;
}
