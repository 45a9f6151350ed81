/*
 * Processes window messages before and after handing over a line, even without a callback.
 */
#include "removal/restore/RestoreLog.h"

#include "foundation/runtime/ProcessMessagesThrottled.h"

void DoLog(TextView text, const TRestoreLog& Log) {
  ProcessMessagesThrottled(u"SystemRestore.DoLog");
  if (Log) Log(text);
  ProcessMessagesThrottled(u"SystemRestore.DoLog");
}
