#pragma once
// Where Windows keeps per-program data below a generic prefix (package caches,
// prefetch files, Start-menu folders, Run and task keys, firewall rules, file
// associations, uninstall keys), the part that names the program. Pure
// functions over the start-up sets; safe across threads once those are built.
#include "foundation/text/Text.h"

// True when the path names no program; otherwise `reduced` holds the part that
// does (the whole path when no rule applies) and `package` a Store package name
// where one was found.
bool ReduceUserProfilePath(TextView path, Text& reduced, Text& package);

// The same for a path of which the strict Store package search found none.
bool ReduceUserProfilePathOfNoPackage(TextView path, Text& reduced, Text& package);

// False for the browsers' own profile data and Store web-app shortcuts.
bool IsOutsideBrowserProfileData(TextView path);
