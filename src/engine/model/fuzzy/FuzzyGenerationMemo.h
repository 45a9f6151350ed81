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
#include <span>
#include <vector>

#include "engine/model/fuzzy/FuzzyElemParts.h"
#include "foundation/containers/PackedTexts.h"
#include "foundation/containers/StringList.h"
#include "foundation/containers/TextPool.h"
#include "foundation/text/Text.h"

class TApp;

class TFuzzyGenerationMemo {
 public:
  // Replaces `terms`, the terms given before, with the term forms `app` claims
  // of the elements before the claims (as WholeFuzzySurvivors gives them) and
  // of the Store ids; `claimsTexts` are all its claims read of the program.
  void Terms(const TFuzzyNameViews& names, const TFuzzyAnchorPaths& anchors, TStringList& terms,
             const TStringList& storeIds, std::span<const TextView> claimsTexts, const TApp& app);
  // Hands `enter` each text of `answer` but those of the list Terms gave last
  // that were handed over before while the known list, now `knownCount` long,
  // only grew: entering them again would change nothing.
  void EnterTerms(const TStringList& answer, int32_t knownCount, void (*enter)(TextView));
  // The known list's length once the terms were entered.
  void NoteKnownCount(int32_t knownCount) { FKnownCount = knownCount; }

 private:
  // Every text below is a number of FTexts, and a list of texts a stretch of
  // one of the number vectors: a program's memo holds a few blocks, not a
  // string per seed, entry and term. A part is valid while its generation is
  // the memo's current one, so a change renews it without emptying anything.
  struct TStretch {
    uint32_t at = 0;
    uint32_t count = 0;
  };
  // The seeds one anchor's last element gives (into FAnchorSeedNumbers), each part derived when first asked.
  struct TAnchorSeedParts {
    uint32_t forNames = 0;  // FAnchorNamesGeneration the parts hold for
    bool named = false;
    TStretch names;
    bool filed = false;
    TStretch files;
  };
  // What the shortening and the filter leave of one seed (into FSurvivorNumbers),
  // the terms the claims keep of those (into FKeptNumbers), and whether the name
  // terms hold them all already: then adding them changes nothing.
  struct TSeedTerms {
    uint32_t survivorsFor = 0;  // FSurvivorsGeneration `survivors` holds for
    TStretch survivors;
    uint32_t keptFor = 0;  // the claims' number `kept` holds for
    TStretch kept;
    uint64_t checkedFor = 0;  // the name terms' number `inNameTerms` was found for
    bool inNameTerms = false;
  };
  // The term the claims keep of one entry (0: none), while they hold.
  struct TEntryTerm {
    uint32_t keptFor = 0;
    uint32_t term = 0;
  };

  void ReserveRooms();
  void UpdateSeeds(const TFuzzyNameViews& names, const TFuzzyAnchorPaths& anchors);
  void UpdateClaims(std::span<const TextView> claimsTexts);
  // Fills FAnchorSeeds.
  void MakeAnchorSeeds(const TFuzzyNameTexts& names, const TFuzzyAnchorTexts& anchors);
  void AddTermsOf(const TStringList& seeds, const TApp& app);
  void AddTermsOf(std::span<const uint32_t> seeds, const TApp& app);
  void AddTermsOfSeed(uint32_t seed, const TApp& app);
  const TSeedTerms& TermsOfSeed(uint32_t seed, const TApp& app);
  // The number of the term `app` keeps of one entry, or 0.
  uint32_t KeptTermOf(uint32_t entry, const TApp& app);
  // Adds `term` to the list being made: the name terms while they are made, else FMadeNumbers.
  void AddTerm(uint32_t term);
  // The lists known to hold the term numbered `term`.
  struct TListedIn {
    uint64_t nameTerms = 0;  // the name terms' number whose list holds it
    uint64_t terms = 0;      // the last list Terms answered that it was added to
    uint32_t entered = 0;    // the FEnteredGeneration it was handed to EnterTerms' `enter` in
  };
  // Lists of terms are numbers in the order of a sorted list without repeats,
  // case aside: the texts are written once, into the rooms of the list answered before.
  // Enters `term` where such a list places it; one equal case aside keeps its place.
  void PlaceNumber(std::vector<uint32_t>& numbers, uint32_t term) const;
  bool HoldsCaseAside(const std::vector<uint32_t>& numbers, uint32_t term) const;
  std::vector<uint32_t>::const_iterator FirstNotBefore(const std::vector<uint32_t>& numbers, TextView text) const;
  // Asked several times of every term a generation adds: the table is grown out of line only.
  TListedIn& ListedIn(uint32_t term) { return term < FListedIn.size() ? FListedIn[term] : GrownListedIn(term); }
  TListedIn& GrownListedIn(uint32_t term);
  TStretch Keep(std::span<const Text> texts, std::vector<uint32_t>& numbers);
  std::span<const uint32_t> Numbers(const std::vector<uint32_t>& numbers, TStretch stretch) const {
    return std::span<const uint32_t>(numbers).subspan(stretch.at, stretch.count);
  }

  TTextPool FTexts;
  bool FHasNameSeeds = false;
  TFuzzyNameTexts FNameSeedsFrom;
  std::vector<uint32_t> FNameSeeds;  // in the order of their sorted list
  bool FHasAnchorSeeds = false;
  TFuzzyAnchorTexts FAnchorSeedsFrom;  // with the names FNameSeedsFrom
  std::vector<uint32_t> FAnchorSeeds;  // in the order of a sorted list without repeats, case aside
  // By the number of the last element, while the names stay FNameSeedsFrom.
  std::vector<TAnchorSeedParts> FAnchorParts;
  std::vector<uint32_t> FAnchorSeedNumbers;
  uint32_t FAnchorNamesGeneration = 1;
  Text FSurvivorsNoVer;  // the reduced name the survivors were filtered for
  uint32_t FSurvivorsGeneration = 1;
  std::vector<TSeedTerms> FTermsBySeed;  // by the seed's number
  std::vector<uint32_t> FSurvivorNumbers;
  std::vector<uint32_t> FKeptNumbers;
  // The terms of the name seeds alone, while those seeds, the reduced name and the claims hold.
  bool FHasNameTerms = false;
  std::vector<uint32_t> FNameTermNumbers;
  uint64_t FNameTermsNumber = 0;  // new with each FNameTermNumbers; 0 while they are being made
  uint64_t FNameTermsMade = 0;
  uint64_t FTermsMade = 0;           // new with each list Terms answers
  // The numbers of the texts of the list Terms answered last (whose content
  // stamp is FAnswerStamp), in its order, and those of the list being made.
  std::vector<uint32_t> FAnswerNumbers;
  std::vector<uint32_t> FMadeNumbers;
  uint64_t FAnswerStamp = 0;
  uint32_t FEnteredGeneration = 1;  // new when the known list was found emptied
  int32_t FKnownCount = 0;
  std::vector<TListedIn> FListedIn;  // by the term's number
  bool FHasClaims = false;
  TPackedTexts FClaimsFrom;       // the texts the kept verdicts of the claims hold for
  uint32_t FClaimsNumber = 0;     // new with each FClaimsFrom
  std::vector<TEntryTerm> FKeptByEntry;  // by the entry's number
};

// The memo of one program, made on first use.
TFuzzyGenerationMemo& FuzzyGenerationMemoOf(const TApp& app);
// Lets the program's memo go: a generation after it derives every part afresh,
// with the same elements, and enters its terms again, which changes nothing.
void ForgetFuzzyGenerationMemo(const TApp& app);

// Test hook: when on, every generation also derives its elements whole and
// counts the generations whose kept parts gave other elements.
void SetFuzzyGenerationCheck(bool on);
bool FuzzyGenerationCheck();
void CountFuzzyGenerationMismatch();
int64_t FuzzyGenerationMismatches();
