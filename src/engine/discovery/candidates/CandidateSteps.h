#pragma once
// The candidate program folders, keys and files of the scan, and its two
// per-scan tables of terms never used to identify programs. The steps run on
// the user-interface thread inside the scan; what cannot be listed or opened
// adds nothing.
#include <cstdint>

#include "engine/discovery/registry/RegReadAhead.h"
#include "foundation/paths/FolderReadAhead.h"
#include "foundation/text/Text.h"

// Every folder that could belong to some program (GLOB_AllPotentialSoftwareDirsAll).
void InstalledApps_Init_AllPotentialSoftwareDirsAll();
// Queues the sub-folder listings it starts with to be read ahead: the fixed
// folders, the profiles, their application-data folders and the sub-folders
// of both, each with its sub-folders.
void QueueCandidateDirListings(TFolderReadAhead& reads);
// Every key that could belong to some program; the parents searched join GLOB_DangerousData.
void InstalledApps_Init_AllPotentialSoftwareKeysAll();
// Queues its listings to be read ahead.
void QueueCandidateKeyReads(TRegReadAhead& reads);
// The candidates whose own name holds a known program name element or publisher.
void InstalledApps_Init_AllPotentialSoftwareDirsSafe();
void InstalledApps_Init_AllPotentialSoftwareFilesSafe();
void InstalledApps_Init_AllPotentialSoftwareKeysSafe();
// Whether the last element of a path could name a program found so far.
bool IsPotentialSoftwareName(TextView name);
// Its part that rests on the name and fixed tables: no, yes, or as whether the
// name holds the name of a program found so far.
enum class TPotentialNameVerdict : uint8_t { kNo, kYes, kIfKnownName };
TPotentialNameVerdict PotentialSoftwareNameVerdict(TextView name);
// Whether a path lies outside browser profile data (its generic form names none).
bool IsOutsideBrowserData(TextView path);
// User names, the computer name and the current user's name.
void InstalledApps_Init_GLOB_DynBadSearchElems();
// Words shared by the names of two or more uninstall entries or Store packages.
void InstalledApps_Init_GLOB_RiskyElements();
