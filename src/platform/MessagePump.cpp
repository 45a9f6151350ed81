/*
 * Holds the current pump in a plain global, so a pump must be uninstalled before it is destroyed.
 */
#include "platform/MessagePump.h"

namespace platform {

namespace {
MessagePump* g_pump = nullptr;
}

MessagePump* CurrentMessagePump() { return g_pump; }

MessagePump* SetMessagePump(MessagePump* pump) {
  MessagePump* previous = g_pump;
  g_pump = pump;
  return previous;
}

}  // namespace platform
