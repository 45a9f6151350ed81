#pragma once
// Programs that installers of other kinds leave on a machine, in the shapes
// they really take: Store packages with their registry traces and folders,
// Windows Installer products with their registrations and components, a game
// platform's and a package manager's libraries, and portable copies. Beside
// each family lie the neighbours that belong to nobody: a framework package
// two apps use, a component two products share, the platforms' own folders.
#include <vector>

#include "foundation/text/Text.h"
#include "platform/fake/FakeMachine.h"

namespace packaged_sources {

// An item and the name of the program that owns it; no name: nobody.
struct TOwnedItem {
  Text FItem;
  Text FOwner;
  bool FKnownMiss = false;  // its owner does not find it yet; nobody else may take it either
};

struct TSourceFamily {
  std::vector<Text> FPrograms;  // the names the scan lists them under
  std::vector<TOwnedItem> FItems;
};

TSourceFamily AddStorePackages(platform::FakeMachine& m);
TSourceFamily AddInstallerProducts(platform::FakeMachine& m);
TSourceFamily AddPlatformLibrariesAndPortableCopies(platform::FakeMachine& m);

}  // namespace packaged_sources
