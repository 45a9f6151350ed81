#pragma once
// Passes over fixed Windows keys whose subkey names, subkey contents, value
// names or value data name programs: application paths, shell handlers,
// notification settings, the compatibility store, usage records, startup
// approvals, run keys and the like. None creates a program.
// User-interface thread only.
#include "engine/discovery/registry/RegReadAhead.h"

void FindApps_Registry_By_TopKey();
// Queues its listings of the top keys to be read ahead.
void QueueTopKeyReads(TRegReadAhead& reads);
void FindApps_Registry_By_FullSubKeyContent();
// Queues its listings of the content keys to be read ahead.
void QueueContentKeyReads(TRegReadAhead& reads);
void FindApps_Registry_By_EntryNames();
void FindApps_Registry_By_EntryValues();
