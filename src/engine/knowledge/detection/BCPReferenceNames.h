#pragma once
// A program's reference names, gathered once: the same for every item asked
// about the program, except the bitness forms an item with bitness marks adds.
// Read-only once built; built on the user-interface thread, like the tables.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/knowledge/detection/BCPValidation.h"
#include "foundation/text/Text.h"

class TBCPReferenceNames {
 public:
  TBCPReferenceNames() = default;
  // The context's Item and A are not read. `previous`, when given, was built
  // for `previousNames` under the same context and tables: what a name
  // unchanged at its place adds is taken from it, and its order starts the
  // sorting.
  TBCPReferenceNames(TextList names, const TBCPNameContext& context, const TBCPReferenceNames* previous = nullptr,
                     TextList previousNames = {});
  // The same built over this one, whose lists and texts keep their room;
  // `previous` is another.
  void Assign(TextList names, const TBCPNameContext& context, const TBCPReferenceNames* previous = nullptr,
              TextList previousNames = {});

  // Without any item's bitness forms.
  const std::vector<TextView>& Names() const { return FSorted; }
  // Names() joined by blanks, trimmed, in lower case.
  Text JoinedLower() const;
  void JoinedLowerInto(Text& out) const;
  // With the bitness forms `item` holds (`a` its normalised form); none when
  // no form joins and Names() stands.
  std::optional<std::vector<Text>> ForItem(TextView item, TextView a) const;

  // The gathered names: in the order they came, none equal to an earlier one
  // ignoring case. `hash` is that of `folded`. Both texts lie in what holds
  // the entry (its name block), and live as long as it does.
  struct TEntry {
    TextView name;
    TextView folded;
    size_t hash = 0;
  };
  // A name whose bitness forms go before entry `at`.
  struct TBitnessPoint {
    size_t at;
    TextView name;  // in a block held
  };
  // What one given name adds, shared by every program that names it alike.
  struct TNameBlock;

 private:
  // By the place of the name they came from; null where it adds nothing. They
  // hold the entries and bitness names.
  std::vector<std::shared_ptr<const TNameBlock>> FBlocks;
  std::vector<const TEntry*> FEntries;  // as they came
  std::vector<const TEntry*> FSortedEntries;
  std::vector<TBitnessPoint> FBitness;
  std::vector<TextView> FSorted;  // into the blocks
};
