#pragma once
// What a program's fuzzy name search elements were derived from, kept per
// part (FuzzyElemParts.h): the name seeds for the name texts, the anchor seeds
// for the anchors' last elements, and per seed what the shortening and the
// plus-and-dot filter leave of it for the reduced name. A setter that changes
// an anchor derives only the anchor seeds and the seeds not met before. The
// claims are not kept: the generation makes them on the union every time.
// Owned by one TApp; user-interface thread only.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/model/fuzzy/FuzzyElemParts.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

class TFuzzyGenerationMemo {
 public:
  // The elements before the claims, as WholeFuzzySurvivors gives them.
  TStringList Survivors(const TFuzzyNameTexts& names, const TFuzzyAnchorTexts& anchors,
                        const TStringList& earlierTerms);

 private:
  void AddSurvivorsOf(const TStringList& seeds, TStringList& survivors);

  bool FHasNameSeeds = false;
  TFuzzyNameTexts FNameSeedsFrom;
  TStringList FNameSeeds;
  bool FHasAnchorSeeds = false;
  TFuzzyNameTexts FAnchorSeedsNames;
  TFuzzyAnchorTexts FAnchorSeedsFrom;
  TStringList FAnchorSeeds;
  Text FSurvivorsNoVer;  // the reduced name the kept survivors were filtered for
  std::unordered_map<Text, std::vector<Text>> FSurvivorsBySeed;
};

// Test hook: when on, every generation also derives its elements whole and
// counts the generations whose kept parts gave other elements.
void SetFuzzyGenerationCheck(bool on);
bool FuzzyGenerationCheck();
void CountFuzzyGenerationMismatch();
int64_t FuzzyGenerationMismatches();
