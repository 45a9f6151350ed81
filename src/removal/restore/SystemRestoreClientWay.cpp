/*
 * Makes a restore point with two calls to the client library, one that begins the change and one
 * that ends it. The answer to the first supplies the sequence number for the second, and the
 * result is true only when both succeed. COM is initialised before the library is loaded and
 * uninitialised after it is released.
 */
#include "platform/Machine.h"
#include "removal/restore/ComOnce.h"
#include "removal/restore/RestoreStatusTexts.h"
#include "removal/restore/SystemRestoreWays.h"

namespace {

constexpr size_t kMaxClientDescription = 255;
constexpr uint32_t kServiceDisabled = 1058;

Text StatusLine(TextView head, const platform::RestorePointAnswer& answer) {
  return Text(head) + u" SequenceID: " + IntToStr(answer.sequenceNumber) + u", Status: " + IntToStr(answer.status) +
         u" - " + SRStatusText(answer.status);
}

// Steps 4 to 8: the library's two calls; true when the end call succeeded.
bool SetBeginAndEnd(platform::RestoreClient& client, platform::RestorePointRequest& request,
                    const TRestoreLog& Log) {
  platform::SystemRestore& restore = platform::Current().systemRestore();
  if (!client.HasSetRestorePoint()) {
    DoLog(u"Function SRSetRestorePoint is not found in srclient.dll.", Log);
    return false;
  }
  platform::RestorePointAnswer answer;
  uint32_t lastError = 0;
  if (!client.SetRestorePoint(request, answer, lastError)) {
    DoLog(u"Failed SRSetRestorePoint: " + restore.SystemErrorText(lastError), Log);
    DoLog(StatusLine(u"Restore point created.", answer), Log);
    return false;
  }
  // The call itself can succeed while the status says the service is disabled; no end call follows
  // then.
  if (answer.status == kServiceDisabled) {
    DoLog(u"System Restore is turned off.", Log);
    return false;
  }
  DoLog(StatusLine(u"Restore point created.", answer), Log);
  DoLog(u"Notify the system that the operation is done and that this \r\nis the end of the restore point.", Log);
  request.eventType = kEndSystemChange;
  // The same request is reused with its type and description; the number ties the end call to the
  // point just begun.
  request.sequenceNumber = answer.sequenceNumber;
  // A failed end call makes the whole way fail although the begin call went through, so the
  // removal goes on to its next way.
  if (!client.SetRestorePoint(request, answer, lastError)) {
    DoLog(u"Failed SRSetRestorePoint on the end of creation restore point: " + restore.SystemErrorText(lastError),
          Log);
    return false;
  }
  DoLog(u"Success.", Log);
  DoLog(StatusLine(u"System changed.", answer), Log);
  return true;
}

}  // namespace

bool SystemRestoreUnit::CreateSystemRestorePoint(TextView Description, uint32_t RestorePointType,
                                                 const TRestoreLog& Log) {
  DoLog(u"CreateSystemRestorePoint.", Log);
  // 255 characters pass and 256 are refused, before COM is touched.
  if (Description.size() > kMaxClientDescription) {
    DoLog(u"Description is too long ( more than 255 chars ).", Log);
    return false;
  }
  platform::RestorePointRequest request;
  request.eventType = kBeginSystemChange;
  request.restorePointType = RestorePointType;
  request.sequenceNumber = 0;
  request.description = Text(Description);
  CoInitializeOnce();
  bool result = false;
  {
    // The inner block destroys the client before CoUninitializeOnce runs.
    std::unique_ptr<platform::RestoreClient> client = platform::Current().systemRestore().LoadRestoreClient();
    if (!client)
      DoLog(u"The srclient.dll is not found.", Log);
    else
      result = SetBeginAndEnd(*client, request, Log);
  }
  CoUninitializeOnce();
  DoLog(u"CreateSystemRestorePoint finished.", Log);
  return result;
}
