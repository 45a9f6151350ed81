#pragma once
// The parts of a program's fuzzy name search elements. After the candidates
// every step (normalising, shortening, the plus-and-dot filter) works on one
// element at a time, so the elements are the union of what each seed leaves:
// the seeds of the names and publisher, those of the anchors' last elements
// and the program's earlier terms. A part reads only its own texts and the
// name rules' verdicts, so it need be derived again only when they change.
#include <array>
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// The name texts as the program holds them, for a look without copies.
struct TFuzzyNameViews {
  TextView name;
  TextView noVer;
  TextView noVerEx;
  TextView publisher;
  TextView publisherEx;
  std::array<TextView, 3> synonyms;
};

// The texts the name seeds are derived from.
struct TFuzzyNameTexts {
  Text name;
  Text noVer;
  Text noVerEx;
  Text publisher;
  Text publisherEx;
  std::array<Text, 3> synonyms;  // of the name, noVer and noVerEx; empty where none

  bool Holds(const TFuzzyNameViews& views) const;
  // Copies the texts into the room already held.
  void Take(const TFuzzyNameViews& views);
};

// The anchors as the program holds them: whole paths.
struct TFuzzyAnchorPaths {
  TextView mainDir;
  TextView uninstallKey;
  TextView shortcut;
  TextView mainExe;
};

// The anchors' last elements, lower-cased: all the anchor seeds read of them.
struct TFuzzyAnchorTexts {
  Text mainDir;
  Text uninstallKey;
  Text shortcut;
  Text mainExe;

  bool Holds(const TFuzzyAnchorPaths& paths) const;
  // Copies the last elements into the room already held, lower-cased.
  void Take(const TFuzzyAnchorPaths& paths);
};

// A sorted list without repeats, case aside, of texts that are long enough,
// trimmed and in lower case already: normalising it would give the same list.
bool IsNormalisedList(const TStringList& list, int32_t minLength);

// Each base's four forms, the name without a leading common publisher, and
// the written variants of these, normalised.
TStringList FuzzyNameSeeds(const TFuzzyNameTexts& names);
// The anchor seeds are the union of each anchor's: of the main folder, uninstall
// key and main shortcut, the last element when it names the program, with its
// variants, normalised; of every anchor, the last element and its name without
// extension. Each reads only its own element (and the names), so one anchor's
// change leaves the others' seeds as they were.
std::vector<Text> FuzzyAnchorNameSeeds(const TFuzzyNameTexts& names, const Text& last);
std::vector<Text> FuzzyAnchorFileSeeds(const Text& last);
// What the shortening and the plus-and-dot filter for `noVer` leave of one seed.
std::vector<Text> FuzzySeedSurvivors(TextView seed, TextView noVer);
// As above, written over the first texts of `room` (their room kept); answers how many.
size_t FuzzySeedSurvivorsInto(TextView seed, TextView noVer, std::vector<Text>& room);
// The elements before the claims, every step run over the whole list in turn:
// what the generation gives when nothing of it is kept.
TStringList WholeFuzzySurvivors(const TFuzzyNameTexts& names, const TFuzzyAnchorTexts& anchors,
                                const TStringList& earlierTerms);
