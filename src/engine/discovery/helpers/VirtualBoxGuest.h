#pragma once
// Whether the machine is a VirtualBox guest; the first answer holds for the
// whole run. User-interface thread only.

bool IsVirtualBoxGuest();
// Forgets the answer (tests only).
void ResetVirtualBoxGuestMemo();
