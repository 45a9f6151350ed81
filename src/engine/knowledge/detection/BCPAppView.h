#pragma once
// What the detection validation needs to know of a program. The program record
// implements it; tests use a plain fixture. Read on the user-interface thread.
#include <array>

#include "foundation/text/Text.h"

// The program's reference strings, in this order: name, name without version,
// second reduced name, publisher, reduced publisher, main folder, main
// executable, main shortcut, its target, and four Store package names. Empty
// strings stay in place.
using TAppReferenceStrings = std::array<Text, 13>;
inline constexpr size_t kFirstPackageNameIndex = 9;

class TBCPAppView {
 public:
  virtual ~TBCPAppView() = default;
  virtual Text AppName() const = 0;
  virtual Text AppID() const = 0;
  virtual Text AppPublisherEx() const = 0;
  virtual TAppReferenceStrings ReferenceStrings() const = 0;
  // The reference strings where the program keeps them as one array, read in
  // place for the length of one validation; nullptr where it builds them on
  // request or they may change while messages are pumped.
  virtual const TAppReferenceStrings* ReferenceStringsInPlace() const { return nullptr; }
  // Whether the program has both a name and an id.
  virtual bool HasNameAndID() const { return !AppName().empty() && !AppID().empty(); }
  // Whether a Store model id found in an item belongs to this program.
  virtual bool HasAppxModelIDMatch(TextView modelId) const = 0;
  // Whether the program's terms may clash with another program's.
  virtual bool IsPotentialConflictApp() const = 0;
};
