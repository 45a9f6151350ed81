/*
 * Makes a restore point through the service's scripting object, with a begin call and then an end
 * call. Failures come by two roads, an error record filled by the platform or an exception, and
 * both end as a log line and a false result.
 */
#include <exception>

#include "platform/Machine.h"
#include "removal/restore/RestoreStatusTexts.h"
#include "removal/restore/SystemRestoreWays.h"

namespace {

void LogError(const platform::AutomationError& error, const TRestoreLog& Log) {
  if (error.ole)
    DoLog(u"EOleException " + error.message + u" " + HexText(error.code), Log);
  else
    DoLog(error.className + u": " + error.message, Log);
}

// A refused call counts as a failure: the restore point was not made.
bool Call(platform::ScriptedRestore& restoreClass, TextView Description, uint32_t RestorePointType, int32_t eventType,
          const TRestoreLog& Log) {
  platform::AutomationError error;
  int32_t returnValue = 0;
  // False means the call did not go through and the error record explains it; a call that went
  // through can still be refused by a nonzero return value.
  if (!restoreClass.CreateRestorePoint(Description, RestorePointType, eventType, returnValue, error)) {
    LogError(error, Log);
    return false;
  }
  if (returnValue != 0) {
    DoLog(u"CreateRestorePoint refused: ReturnValue " + IntToStr(returnValue), Log);
    return false;
  }
  return true;
}

}  // namespace

bool SystemRestoreWMIUnit::CreateSystemRestorePoint(TextView Description, uint32_t RestorePointType,
                                                    const TRestoreLog& Log) {
  DoLog(u"CreateSystemRestorePoint WMI.", Log);
  bool result = false;
  try {
    platform::AutomationError error;
    std::unique_ptr<platform::ScriptedRestore> restoreClass =
        platform::Current().systemRestore().ConnectScripting(error);
    if (!restoreClass) {
      LogError(error, Log);
    } else if (Call(*restoreClass, Description, RestorePointType, kBeginSystemChange, Log)) {
      DoLog(u"Restore point created. \r\nNotify the system that the operation is done and that this \r\n"
            u"is the end of the restore point.",
            Log);
      // The end call is made only after a successful begin; if it fails, the result stays false.
      if (Call(*restoreClass, Description, RestorePointType, kEndSystemChange, Log)) {
        result = true;
        DoLog(u"System changed.", Log);
        DoLog(u"Success.", Log);
      }
    }
  } catch (const std::exception& e) {
    DoLog(u"Exception: " + Utf8ToText(e.what()).value_or(u"?"), Log);
    // The log callback may throw after the result was set to true, so it is reset here.
    result = false;
  }
  DoLog(u"CreateSystemRestorePoint WMI finished.", Log);
  return result;
}
