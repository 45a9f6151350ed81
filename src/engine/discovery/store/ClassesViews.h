#pragma once
// The two places the Store builders and passes read the classes from: the
// machine's merged view, then the user's own classes. Stateless but for the
// scan's one listing of the class root (ClassRootKeyNames.h).
#include <vector>

#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/ClassRootKeyNames.h"
#include "foundation/search/FastStringSearchUtils.h"

struct TClassesView {
  platform::RegRoot FRoot;
  TextView FPrefix;  // before a class key's name
};
inline constexpr TClassesView kClassesViews[] = {{platform::RegRoot::ClassesRoot, u""},
                                                 {platform::RegRoot::CurrentUser, u"Software\\Classes\\"}};

// The view's Store class keys ("appx..."), in the system's order.
inline std::vector<Text> StoreClassKeys(const TClassesView& view) {
  std::vector<Text> keys;
  if (view.FPrefix.empty() && view.FRoot == platform::RegRoot::ClassesRoot) {
    for (const Text& name : ClassRootKeyNames())
      if (FastStartsText(u"appx", name)) keys.push_back(name);
    return keys;
  }
  const TextView root = view.FPrefix.empty() ? TextView() : view.FPrefix.substr(0, view.FPrefix.size() - 1);
  for (Text& name : KeySubKeyNames(view.FRoot, root))
    if (FastStartsText(u"appx", name)) keys.push_back(std::move(name));
  return keys;
}
