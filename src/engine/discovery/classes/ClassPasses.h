#pragma once
// The class registry's finder passes: file classes and their verbs, shell
// extension handlers, COM classes, application ids, type libraries,
// interfaces, Store package keys and application registrations. Each turns a
// key name, value name or value into a term and hands the key or value to
// the program that owns the term; none creates programs.
// User-interface thread only.
#include "engine/discovery/registry/RegReadAhead.h"

void FindApps_Registry_Classes_Generic();
void FindApps_Registry_Classes_Generic_Mime();
void FindApps_Registry_Classes_PackageRepo();
void FindApps_Registry_Classes_AppID();
void FindApps_Registry_Classes_Typelib();
void FindApps_Registry_Classes_CLSID();
void FindApps_Registry_Classes_Interface();
// The handlers of the classes every file and folder shares (m1), then the mail client (m2).
void FindApps_Registry_Classes_Special();
void FindApps_Registry_Classes_Special_m1();
void FindApps_Registry_Classes_Special_m2();
void FindApps_Registry_Classes_FullSubKeys();

// Queues the generic pass's reads of the root keys to be read ahead.
void QueueGenericClassReads(TRegReadAhead& reads);
// Queues the COM passes' reads of a normal scan to be read ahead.
void QueueComClassReads(TRegReadAhead& reads);
