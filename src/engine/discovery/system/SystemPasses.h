#pragma once
// Passes over system-wide registry data that names programs: services,
// firewall rules, autoplay handlers, registered clients, the background
// activity records of executables run, and the list of installed updates.
// None creates a program. User-interface thread only.
#include <cstdint>

#include "engine/discovery/registry/RegReadAhead.h"

void FindApps_Registry_Software_Clients();
void FindApps_Registry_AutoplayHandlers();
void FindApps_Registry_Services();
// Queues the services pass's reads of a normal scan to be read ahead.
void QueueServiceReads(TRegReadAhead& reads);
void FindApps_Registry_FirewallPolicy();
void FindApps_Registry_BAM();
// Fills the installed-update table; nothing else reads it.
void FindOther_Installed_Windows_Updates();
void FindOther_Installed_Windows_Updates_Main();

// Services whose loss can keep Windows from starting: boot and system start
// types, kernel and file-system drivers.
bool IsStartCriticalService(uint64_t startType, uint64_t serviceType);
