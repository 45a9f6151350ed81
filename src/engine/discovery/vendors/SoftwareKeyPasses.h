#pragma once
// The keys software keeps under "Software" (vendor keys and their product
// keys) and under the policy keys, given to the programs the scan found. None
// creates a program. User-interface thread only.

// Runs the four methods in order.
void FindApps_Registry_SoftwareKeys();
// By vendor name, then by the paths the vendor key names (every scan mode).
void FindApps_Registry_SoftwareKeys_m1();
// Product keys by vendor and product name (normal scans).
void FindApps_Registry_SoftwareKeys_m2();
// The vendor key by the paths its ...path, ...dir and ...location values name (every scan mode).
void FindApps_Registry_SoftwareKeys_m3();
// The vendor key by its product names (normal scans).
void FindApps_Registry_SoftwareKeys_m4();
// Product keys under the policy keys by product, then vendor and product name (normal scans).
void FindApps_Registry_Policies();
