#pragma once
// A program's reference names, gathered once: the same for every item asked
// about the program, except the bitness forms an item with bitness marks adds.
// Read-only once built; built on the user-interface thread, like the tables.
#include <optional>
#include <string>
#include <vector>

#include "engine/knowledge/detection/BCPValidation.h"
#include "foundation/text/Text.h"

class TBCPReferenceNames {
 public:
  TBCPReferenceNames() = default;
  // The context's Item and A are not read.
  TBCPReferenceNames(TextList names, const TBCPNameContext& context);

  // Without any item's bitness forms.
  const std::vector<Text>& Names() const { return FSorted; }
  // With the bitness forms `item` holds (`a` its normalised form); none when
  // no form joins and Names() stands.
  std::optional<std::vector<Text>> ForItem(TextView item, TextView a) const;

  // The gathered names: in the order they came, none equal to an earlier one
  // ignoring case.
  struct TEntry {
    Text name;
    Text folded;
  };
  // A name whose bitness forms go before entry `at`.
  struct TBitnessPoint {
    size_t at;
    Text name;
  };

 private:
  std::vector<TEntry> FEntries;
  std::vector<TBitnessPoint> FBitness;
  std::vector<Text> FSorted;
};
