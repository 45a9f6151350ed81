#pragma once
// The pump's state, for its own unit and its tests only; callers use
// ProcessMessagesThrottled.h.
#include <atomic>
#include <cstdint>

// 0 until the start-up initialisation: the pump is inactive.
extern std::atomic<uint64_t> GLOB_ProcessMessages_StartTick;
extern std::atomic<bool> GLOB_ProcessMessages_Busy;
extern std::atomic<uint64_t> GLOB_ProcessMessages_LastCallTick;
extern std::atomic<uint64_t> GLOB_ProcessMessages_MainBusyTick;
extern std::atomic<uint64_t> GLOB_ProcessMessages_OtherBusyTick;
extern std::atomic<uint64_t> GLOB_ProcessMessages_LastPumpTick;
extern std::atomic<uint64_t> GLOB_ProcessMessages_LastYieldTick;
