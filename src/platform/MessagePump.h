#pragma once
// The application's handling of pending window messages. The window layer
// installs its pump once the application object exists; until then there is
// none, and nothing is pumped. Tests install a counting pump.

namespace platform {

// Used only by the thread that owns the windows.
class MessagePump {
 public:
  virtual ~MessagePump() = default;
  // Lets the application process all pending window messages.
  virtual void ProcessMessages() = 0;
  // Paints at once what of the main form waits to be painted, when it exists,
  // is visible and is not alpha-blended; what is up to date is left as it is.
  virtual void RepaintMainForm() = 0;
  // Whether the application is ending (its quit message was seen); waits stop then.
  virtual bool Terminating() { return false; }
};

// The installed pump, or nullptr.
MessagePump* CurrentMessagePump();
// Installs `pump` (not owned) and answers the previous one; nullptr removes it.
MessagePump* SetMessagePump(MessagePump* pump);

}  // namespace platform
