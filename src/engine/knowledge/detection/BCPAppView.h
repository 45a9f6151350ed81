#pragma once
// What the detection validation needs to know of a program. The program record
// implements it; tests use a plain fixture. Read on the user-interface thread;
// views may be made and dropped on any thread.
#include <array>
#include <atomic>
#include <cstdint>

#include "foundation/text/Text.h"

// The program's reference strings, in this order: name, name without version,
// second reduced name, publisher, reduced publisher, main folder, main
// executable, main shortcut, its target, and four Store package names. Empty
// strings stay in place.
using TAppReferenceStrings = std::array<Text, 13>;
inline constexpr size_t kFirstPackageNameIndex = 9;

class TBCPAppView {
 public:
  TBCPAppView() = default;
  // A copy or an assigned view is another program to whoever remembers views.
  TBCPAppView(const TBCPAppView&) {}
  TBCPAppView& operator=(const TBCPAppView&) {
    FViewIdentity = NextViewIdentity();
    return *this;
  }
  virtual ~TBCPAppView() = default;

  // Set when the view is made; never held by another view, alive or gone.
  uint64_t ViewIdentity() const { return FViewIdentity; }
  virtual Text AppName() const = 0;
  virtual Text AppID() const = 0;
  virtual Text AppPublisherEx() const = 0;
  virtual TAppReferenceStrings ReferenceStrings() const = 0;
  // The reference strings where the program keeps them as one array, read in
  // place rather than copied when the validation looks them up; nullptr where
  // it builds them on request.
  virtual const TAppReferenceStrings* ReferenceStringsInPlace() const { return nullptr; }
  // ReferenceStrings() and AppPublisherEx() written over texts whose room is
  // kept from call to call.
  virtual void CopyReferenceStrings(TAppReferenceStrings& strings, Text& publisherEx) const {
    strings = ReferenceStrings();
    publisherEx = AppPublisherEx();
  }
  // Whether ReferenceStrings() and AppPublisherEx() would still hand out
  // `handed` and `publisherEx`, which this view handed out before. A view
  // whose strings stay as they were made keeps this answer and is not asked
  // for them again; a view whose strings change must compare.
  virtual bool ReferenceStringsUnchanged(TextList /*handed*/, TextView /*publisherEx*/) const { return true; }
  // Whether the program has both a name and an id.
  virtual bool HasNameAndID() const { return !AppName().empty() && !AppID().empty(); }
  // Whether a Store model id found in an item belongs to this program.
  virtual bool HasAppxModelIDMatch(TextView modelId) const = 0;
  // False only when HasAppxModelIDMatch is false for every id, so that no item
  // need be searched for one.
  virtual bool MayMatchAppxModelID() const { return true; }
  // Whether the program's terms may clash with another program's.
  virtual bool IsPotentialConflictApp() const = 0;

 private:
  // Views may be made on any thread.
  static uint64_t NextViewIdentity() {
    static std::atomic<uint64_t> made{0};
    return made.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  uint64_t FViewIdentity = NextViewIdentity();
};
