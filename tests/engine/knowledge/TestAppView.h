#pragma once
// A program as the validation and the name rules see it, made by hand. Not
// safe across threads.
#include <algorithm>

#include "engine/knowledge/detection/BCPAppView.h"
#include "foundation/search/FastStringSearchUtils.h"

class TestAppView : public TBCPAppView {
 public:
  TestAppView(Text name, Text publisher, Text mainDir = Text()) {
    FStrings[0] = name;
    FStrings[1] = name;
    FStrings[3] = publisher;
    FStrings[4] = publisher;
    FStrings[5] = mainDir;
  }
  Text AppName() const override { return FStrings[0]; }
  Text AppID() const override { return FStrings[0].empty() ? Text() : u"id:" + FStrings[0]; }
  Text AppPublisherEx() const override { return FStrings[4]; }
  TAppReferenceStrings ReferenceStrings() const override {
    ++FAsked;
    return FStrings;
  }
  const TAppReferenceStrings* ReferenceStringsInPlace() const override {
    if (!FInPlace) return nullptr;
    ++FAsked;
    return &FStrings;
  }
  // Tests change the strings at will; a view with FFixed says they never change.
  bool ReferenceStringsUnchanged(TextList handed, TextView publisherEx) const override {
    return FFixed || (std::equal(handed.begin(), handed.end(), FStrings.begin(), FStrings.end()) &&
                      publisherEx == FStrings[4]);
  }
  bool HasNameAndID() const override { return !FStrings[0].empty(); }
  bool HasAppxModelIDMatch(TextView modelId) const override { return FastSameText(modelId, FModelId); }
  bool MayMatchAppxModelID() const override { return FMayMatchModelId; }
  bool IsPotentialConflictApp() const override { return FConflict; }

  TAppReferenceStrings FStrings;
  Text FModelId;
  bool FMayMatchModelId = true;  // false only while FModelId is empty
  bool FConflict = false;
  bool FInPlace = true;  // whether the validation reads the strings in place or a copy
  bool FFixed = false;   // whether the view claims its strings never change
  mutable int FAsked = 0;  // how often the strings were asked for
};
