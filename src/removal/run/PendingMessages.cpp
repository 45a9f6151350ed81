/*
 * Hands over to the current message pump; without one, nothing happens.
 */
#include "removal/run/PendingMessages.h"

#include "platform/MessagePump.h"

void ProcessPendingMessages() {
  if (platform::MessagePump* pump = platform::CurrentMessagePump()) pump->ProcessMessages();
}
