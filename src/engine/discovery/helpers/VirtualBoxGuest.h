#pragma once
// Whether the machine is a VirtualBox guest; the first answer holds for the
// whole run. User-interface thread only.

bool IsVirtualBoxGuest();
// Enters the answer's memo in the engine's register, kept for the run (start-up).
void RegisterVirtualBoxGuestMemo();
