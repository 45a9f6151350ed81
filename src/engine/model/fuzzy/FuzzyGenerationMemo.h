#pragma once
// What a program's fuzzy name search elements were derived from, kept per
// part (FuzzyElemParts.h): the name seeds for the name texts, the seeds of
// each anchor's last element, and per seed what the shortening and the
// plus-and-dot filter leave of it for the reduced name, and the terms the
// claims keep of those. A setter that changes an anchor derives only that
// anchor's seeds and the seeds not met before. The claims' filter runs only on
// entries not met since its texts changed: a claim is never taken over, so an
// entry it kept or refused once keeps that verdict, and its record of a
// conflict is already made. A program's claims never conflict with each other,
// so the order in which its entries are judged changes nothing.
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
  // The term forms `app` claims of the elements before the claims (as
  // WholeFuzzySurvivors gives them) and of the Store ids; `claimsTexts` are
  // all its claims read of the program.
  TStringList Terms(const TFuzzyNameTexts& names, const TFuzzyAnchorTexts& anchors, const TStringList& earlierTerms,
                    const TStringList& storeIds, const std::vector<Text>& claimsTexts, const TApp& app);

 private:
  // The seeds one anchor's last element gives, each part derived when first asked.
  struct TAnchorSeedParts {
    bool named = false;
    std::vector<Text> names;
    bool filed = false;
    std::vector<Text> files;
  };
  // What the shortening and the filter leave of one seed, the terms the claims
  // keep of those, and whether the name terms hold them all already: then
  // adding them changes nothing.
  struct TSeedTerms {
    std::vector<Text> survivors;
    std::vector<const Text*> kept;  // into FKeptByEntry, which is emptied only when the claims change
    uint64_t keptFor = 0;           // the claims' number `kept` holds for
    uint64_t checkedFor = 0;        // the name terms' number `inNameTerms` was found for
    bool inNameTerms = false;
  };

  void UpdateSeeds(const TFuzzyNameTexts& names, const TFuzzyAnchorTexts& anchors);
  void UpdateClaims(const std::vector<Text>& claimsTexts);
  TStringList AnchorSeeds(const TFuzzyNameTexts& names, const TFuzzyAnchorTexts& anchors);
  void AddTermsOf(const TStringList& seeds, TStringList& terms, const TApp& app);
  const TSeedTerms& TermsOfSeed(const Text& seed, const TApp& app);
  // The term `app` keeps of one entry, or an empty text.
  const Text& KeptTermOf(const Text& entry, const TApp& app);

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
  std::unordered_map<Text, TSeedTerms> FTermsBySeed;
  // The terms of the name seeds alone, while those seeds, the reduced name and the claims hold.
  bool FHasNameTerms = false;
  TStringList FNameTerms;
  uint64_t FNameTermsNumber = 0;  // new with each FNameTerms; 0 while it is being made
  uint64_t FNameTermsMade = 0;
  bool FHasClaims = false;
  std::vector<Text> FClaimsFrom;  // the texts the kept verdicts of the claims hold for
  uint64_t FClaimsNumber = 0;     // new with each FClaimsFrom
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
