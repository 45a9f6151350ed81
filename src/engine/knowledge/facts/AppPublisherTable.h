#pragma once
// Publishers by program name: GLOB_AppNameToPublisher maps a lower-case program
// name (and its shortened forms) to the company Windows recorded beside the
// program's friendly name in its MUI cache, then to the publishers of a
// built-in list of well-known programs. Built at the scan's start;
// user-interface thread only.
#include "foundation/text/Text.h"

void InitAppNameToPublisherTable();
// Empty when neither the table, the Store tables nor a shortened form of the name knows one.
// Builds the table first when it is empty.
Text GetPublisherForAppName(TextView name);
