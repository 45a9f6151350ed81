#pragma once
// The name, package and path knowledge built once at start-up by
// InstalledApps_Helper_Init: built-in word sets, the Store package names and
// class names registered on this machine, the package-name variants of the
// package folders, and the answer caches that fill during the run. None is ever
// freed. Built on the main thread before any scan; the caches are then written
// from the user-interface thread only and have no locks.
#include "foundation/containers/FastRingBuffer.h"
#include "foundation/containers/FastStringCache.h"
#include "foundation/containers/FastStringStringDictionary.h"
#include "foundation/containers/FastStringTree.h"
#include "foundation/search/FastStringPathTrimmer.h"
#include "foundation/search/FastStringSearch.h"

// When the two sets read from the registry are built: at once, or by
// InitRegistryNameTrees (the program, once its window shows) or their first reader.
enum class TRegistryNameTrees { Now, Later };

// Runs once; later calls only count.
void InstalledApps_Helper_Init(TRegistryNameTrees registryNames = TRegistryNameTrees::Now);
// The last call clears the cached user and computer names; the sets stay.
void InstalledApps_Helper_Finalize();

// Called by the initialisation only; the second needs the first.
void InitRegistryPackageNamesTree();
void InitClassesRootKeyNamesTree();
// Builds both when the initialisation left them for later; else does nothing.
void InitRegistryNameTrees();
// Whether the initialisation left them for later and nobody has built them yet.
extern bool GLOB_RegistryNameTreesPending;

extern TFastStringCache* GLOB_KnownGoodAppNames;
extern TFastStringCache* GLOB_KnownGoodAppPubs;
extern TFastStringPathTrimmer* GLOB_PathTrimmer;
extern TFastStringTree* GLOB_GenericPathWords;
extern TFastStringStringDictionary* GLOB_MSResStrCache1;       // by full reference
extern TFastStringStringDictionary* GLOB_MSResStrCache2;       // by "package:kind"
extern TFastStringStringDictionary* GLOB_BuiltinWinMsResData;  // keyed like GLOB_MSResStrCache2
extern TFastStringStringDictionary* GLOB_ItemAppNameCache;
extern TFastStringTree* GLOB_GenericClassKeys;
extern TFastStringTree* GLOB_BuiltinMSPackageNames;
extern TFastRingBuffer* GLOB_PackageNameCache;
extern TFastStringTree* GLOB_CompanySuffixes;
extern TFastStringTree* GLOB_BuiltinWindowsAppNames;
extern TFastStringTree* GLOB_CompanySuffixesAndOr;
extern TFastStringSearch* GLOB_JunkTextMarkers;
extern TFastStringTree* GLOB_BuiltinRejectNames;
extern TFastStringTree* GLOB_RegistryPackageNames;
extern TFastStringTree* GLOB_ClassesRootKeyNames;
extern TFastStringTree* GLOB_DataFileExtensions;
extern TFastStringTree* GLOB_UninstallerFileWordsTree;
extern TFastStringTree* GLOB_GenericRootPaths;
extern TFastStringStringDictionary* GLOB_AppxPackagesCache;
extern TFastStringStringDictionary* GLOB_AppxPackagesCache_Builtin;
