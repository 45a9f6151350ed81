#pragma once
// What a program's fuzzy name search elements were derived from, kept per
// part (FuzzyElemParts.h): the name seeds for the name texts, the seeds of
// each anchor's last element, and per seed what the shortening and the
// plus-and-dot filter leave of it for the reduced name. A setter that changes
// an anchor derives only that anchor's seeds and the seeds not met before. The
// claims' filter runs only on entries not met since its texts changed: a
// claim is never taken over, so an entry it kept or refused once keeps that
// verdict, and its record of a conflict is already made.
// The memos live in a register entry emptied when a scan starts and ends, as
// the verdicts may differ from one scan to the next. User-interface thread only.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/model/fuzzy/FuzzyElemParts.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

class TApp;

class TFuzzyGenerationMemo {
 public:
  // The elements before the claims, as WholeFuzzySurvivors gives them.
  TStringList Survivors(const TFuzzyNameTexts& names, const TFuzzyAnchorTexts& anchors,
                        const TStringList& earlierTerms);
  // The term forms of the entries `app` claims; `filterTexts` are all its claims read of it.
  TStringList KeptByClaims(const TStringList& entries, const std::vector<Text>& filterTexts, const TApp& app);

 private:
  // The seeds one anchor's last element gives, each part derived when first asked.
  struct TAnchorSeedParts {
    bool named = false;
    std::vector<Text> names;
    bool filed = false;
    std::vector<Text> files;
  };
  // What the shortening and the filter leave of one seed, and whether the name
  // survivors hold them all already: then adding them changes nothing.
  struct TSeedSurvivors {
    std::vector<Text> survivors;
    uint64_t checkedFor = 0;  // the name survivors' number `inNameSurvivors` was found for
    bool inNameSurvivors = false;
  };

  void AddSurvivorsOf(const TStringList& seeds, TStringList& survivors);
  TStringList AnchorSeeds(const TFuzzyNameTexts& names, const TFuzzyAnchorTexts& anchors);

  bool FHasNameSeeds = false;
  TFuzzyNameTexts FNameSeedsFrom;
  TStringList FNameSeeds;
  bool FHasAnchorSeeds = false;
  TFuzzyNameTexts FAnchorSeedsNames;
  TFuzzyAnchorTexts FAnchorSeedsFrom;
  TStringList FAnchorSeeds;
  // By last element, while the names stay FAnchorSeedsNames.
  std::unordered_map<Text, TAnchorSeedParts> FAnchorParts;
  Text FSurvivorsNoVer;  // the reduced name the kept survivors were filtered for
  std::unordered_map<Text, TSeedSurvivors> FSurvivorsBySeed;
  // The survivors of the name seeds alone, while those seeds and the reduced name hold.
  bool FHasNameSurvivors = false;
  TStringList FNameSurvivors;
  uint64_t FNameSurvivorsNumber = 0;  // new with each FNameSurvivors; 0 while it is being made
  uint64_t FNameSurvivorsMade = 0;
  std::vector<Text> FClaimsFrom;  // the texts the kept verdicts of the claims' filter hold for
  std::unordered_map<Text, Text> FKeptByEntry;  // entry -> the term kept of it, or empty
};

// The memo of one program, made on first use.
TFuzzyGenerationMemo& FuzzyGenerationMemoOf(const TApp& app);

// Test hook: when on, every generation also derives its elements whole and
// counts the generations whose kept parts gave other elements.
void SetFuzzyGenerationCheck(bool on);
bool FuzzyGenerationCheck();
void CountFuzzyGenerationMismatch();
int64_t FuzzyGenerationMismatches();
