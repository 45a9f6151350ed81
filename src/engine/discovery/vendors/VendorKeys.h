#pragma once
// The walk over the vendor keys under "Software" and its Wow6432Node twin
// that the software-key methods share, and the test that keeps a vendor key
// whole from a program when its products belong to several. Stateless;
// user-interface thread only.
#include <functional>

#include "engine/discovery/registry/RegReadAhead.h"
#include "engine/model/record/App.h"
#include "foundation/text/Text.h"
#include "platform/Registry.h"

struct TVendorKey {
  platform::RegRoot FRoot;
  Text FName;  // V
  Text FPath;  // K: base, "\", V and "\"
  Text FItem;  // the key item of K
};

enum class TVendorOwnedTest { OrParent, Itself };

struct TVendorWalk {
  bool FSkipAddons = false;
  TVendorOwnedTest FOwned = TVendorOwnedTest::OrParent;
};

// Every vendor key that may still be given, in table order; the walk ends
// when `visit` answers false.
void ForEachVendorKey(const TVendorWalk& walk, const std::function<bool(const TVendorKey&)>& visit);
// Queues the walk's listings, and those of the vendor keys, to be read ahead.
void QueueVendorKeyReads(TRegReadAhead& reads);

// What a vendor's product keys say about who may take the whole vendor key:
// the programs they belong to or are named after.
class TVendorProducts {
 public:
  explicit TVendorProducts(const TVendorKey& vendor);
  // Not when the products are of two or more programs: taking the vendor key
  // would take the others' keys along. `owner`, when known, must be the one.
  bool VendorKeyMayGoTo(const TApp* owner) const;

 private:
  std::vector<Text> FAppIDs;
};

// The program that holds a key item (with or without its closing "\"); nullptr when none.
TApp* OwnerOfKeyItem(TextView item);
