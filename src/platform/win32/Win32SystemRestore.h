#pragma once
#include "platform/SystemRestore.h"

namespace platform {

// Stateless; safe across threads. What it hands out belongs to the calling thread.
class Win32SystemRestore : public SystemRestore {
 public:
  void ComInitialize() override;
  void ComUninitialize() override;
  std::unique_ptr<RestoreClient> LoadRestoreClient() override;
  std::u16string SystemErrorText(uint32_t code) override;
  std::unique_ptr<ScriptedRestore> ConnectScripting(AutomationError& error) override;
  std::unique_ptr<WbemRestoreSession> OpenWbem() override;
  WbemTextAnswer WbemErrorText(int32_t code, std::u16string& text) override;
};

}  // namespace platform
