#pragma once
// What a program's registration derives from its own texts, kept per group of
// texts (names, main anchors, publisher forms, fuzzy name elements) and derived
// again only for a group whose texts differ from those it was derived from.
// The checks that read the scan's changing state are not kept: RegisterApp
// makes them on every registration that can still write the term. Beside them, the texts the program's
// own-name searches were built from, the answers about its name forms and the forms it entered as found names.
// Owned by one TApp; user-interface thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/model/index/AppSearchTermWrite.h"
#include "engine/model/names/NameFormVerdicts.h"
#include "foundation/containers/PackedTexts.h"
#include "foundation/text/Text.h"

class TInstalledAppDataSearchEngine;

// One term of a group: its search-term entry and, where the group has one, its
// name key. Its texts lie end to end in the group's store (a text equal to one
// before it shares that one's units), so a group holds two blocks however many
// terms it has.
struct TAppRegistrationTerm {
  // Where one of its texts lies within the term's own units.
  struct TPiece {
    uint32_t from = 0;
    uint32_t size = 0;
  };
  uint32_t at = 0;  // where the term's units start in the store
  uint32_t units = 0;
  bool skipped = true;
  bool isPath = false;
  bool uninstallKey = false;
  bool counted = false;
  bool kept = false;
  // The marks below sit beside the flags, in room the alignment leaves there.
  // Entered into the memo's engine for the memo's program before: not part of the term's value.
  bool entered = false;
  // Its name key written for the memo's program by a registration after which
  // the name indexes stood at the memo's generations: not part of the value.
  bool keyWritten = false;
  // Whether the key is a built-in Windows program's name, once asked: not part of the value.
  enum class TBuiltin : uint8_t { unknown, no, yes };
  TBuiltin builtinName = TBuiltin::unknown;
  int32_t kind = 0;
  TPiece generic;
  TPiece bare;
  TPiece engineKey;
  // The name key, trimmed and lower-case; the bare text's piece when it is that text.
  TPiece key;
};
static_assert(sizeof(TAppRegistrationTerm) == 52, "a term's flags and marks share one word");

struct TAppRegistrationGroup {
  TPackedTexts inputs;  // the texts the terms were derived from
  Text store;           // the terms' texts
  std::vector<TAppRegistrationTerm> terms;

  TextView Piece(const TAppRegistrationTerm& term, TAppRegistrationTerm::TPiece piece) const {
    return TextView(store).substr(term.at + piece.from, piece.size);
  }
  TextView Key(const TAppRegistrationTerm& term) const { return Piece(term, term.key); }
  TAppSearchTermView Write(const TAppRegistrationTerm& term) const {
    return {term.skipped,
            term.isPath,
            Piece(term, term.generic),
            term.uninstallKey,
            Piece(term, term.bare),
            {Piece(term, term.engineKey), term.kind, term.counted, term.kept}};
  }
};

struct TAppRegistrationMemo {
  const TInstalledAppDataSearchEngine* engine = nullptr;  // terms are prepared for this engine only
  Text enteredFor;  // the AppID the terms' `entered` and `keyWritten` marks hold for
  // The name indexes' held-pairs generations when the last registration ended:
  // while they stand, every key it wrote still names the program.
  uint64_t nameGeneration = 0;
  uint64_t nameExGeneration = 0;
  TAppRegistrationGroup names;
  TAppRegistrationGroup anchors;
  TAppRegistrationGroup publishers;
  TAppRegistrationGroup elems;
  std::optional<TPackedTexts> ownNames;  // the texts offered to the program's own-name search, in order
  std::optional<TPackedTexts> ownPublishers;
  // The names, Store names and synonyms, then the publishers, that both offers came from.
  TPackedTexts ownSearchSources;
  TNameFormVerdicts nameVerdicts;
  // The name forms last entered into the found-name lists, and whether the program was Microsoft's then.
  std::optional<TPackedTexts> foundNamesFrom;
  bool foundNamesMicrosoft = false;
};

// Test hook: when on, every registration also derives each group afresh and
// counts the groups whose kept terms differ from the fresh ones.
void SetAppRegistrationCheck(bool on);
int64_t AppRegistrationMismatches();
