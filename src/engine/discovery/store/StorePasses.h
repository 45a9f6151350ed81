#pragma once
// The Store package finders: the model-id tables built at the scan's start,
// the package list of the background job and its fail-safe, and the registry
// traces of Store packages. User-interface thread only.

// The scan's start step: fills the model-id tables unless the name table
// already holds entries.
void InstalledApps_Init_GLOB_AppxModelIDTables();
void InstalledApps_Init_GLOB_AppxModelIDTables_FromRepository();
void InstalledApps_Init_GLOB_AppxModelIDTables_FromClasses();
void InstalledApps_Init_GLOB_AppxModelIDTables_FromContractIds();
void InstalledApps_Init_GLOB_AppxModelIDTables_ResolveResources();

// `allowLast`: the "_last" copy may stand in for a missing list.
void FindApps_From_AppX(bool allowLast);
// The pass table's row: the driver passes True.
void FindApps_From_AppX_Pass();
// Packages the list did not deliver, from the class registry's contract ids
// and the package folders; smNormal only.
void FindApps_From_AppX_Failsafe();

// The registry traces; smNormal only.
void FindApps_Registry_DiskSnapshot();
void FindApps_Registry_Classes_AppX();
void FindApps_Registry_CategoryCache();
void FindApps_Registry_StateRepository();
void FindApps_Registry_Cloudstore();
void FindApps_Registry_BackgroundCapability();
