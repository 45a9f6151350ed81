/*
 * Declares the Win32 process services. Most answer a Status and fill an output argument; those
 * that open or start a process return an owned handle, or null.
 */
#pragma once
#include "platform/Processes.h"

namespace platform {

// Stateless; safe across threads.
class Win32Processes : public Processes {
 public:
  uint32_t CurrentProcessId() override;
  Status EnumProcessIds(size_t capacity, std::vector<uint32_t>& ids) override;
  Status MainModulePath(uint32_t id, std::u16string& path) override;
  Status FirstModulePath(uint32_t id, std::u16string& path) override;
  Status ImagePath(uint32_t id, std::u16string& path) override;
  // Adds to the end of `entries` without clearing it.
  Status Snapshot(std::vector<ProcessSnapshotEntry>& entries) override;
  std::unique_ptr<ProcessHandle> Open(uint32_t id, Status& status) override;
  std::unique_ptr<ProcessHandle> Start(const StartRequest& request, Status& status) override;
  // On null, `outcome` tells a missing unelevated token from other failures.
  std::unique_ptr<ProcessHandle> StartUnelevated(const StartRequest& request, UnelevatedStart& outcome) override;
  std::unique_ptr<ProcessHandle> ShellStart(const ShellStartRequest& request, Status& status) override;
  Status CreationTime(uint32_t id, uint64_t& time) override;
  Status SessionId(uint32_t id, uint32_t& session) override;
};

}  // namespace platform
