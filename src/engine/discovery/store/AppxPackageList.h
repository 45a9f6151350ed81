#pragma once
// The Store package list the background job writes ("Get-AppxPackage
// -AllUsers" output, one "Property : value" line each, a block per package):
// reading it with its "_last" fall-back, and parsing it into package records.
// User-interface thread only.
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// One package block as far as its "Status" line.
struct TAppxPackageRecord {
  Text FName;
  Text FPublisher;  // the organisation of the publisher's distinguished name
  Text FVersion;
  Text FInstallLocation;  // with a trailing "\"
  Text FNonRemovable;
  Text FPackageFullName;
  Text FPackageFamilyName;
  Text FStatus;
};

// The organisation of a distinguished name ("CN=..., O=Acme Ltd, L=Town" ->
// "Acme Ltd"); empty without "O=" or when it is no valid publisher.
Text AppxPublisherOfDistinguishedName(TextView line);
// Every block completed by a "Status" line; a block without one is dropped.
std::vector<TAppxPackageRecord> ParseAppxPackageList(const TStringList& lines);
// The list of this scan's job (read once: the job's file name is emptied), or
// the "_last" copy; both only from the jobs' own folder. A fresh file is
// deleted once read, and a list of more than 2 lines replaces the copy.
TStringList ReadAppxPackageList(bool allowLast);
