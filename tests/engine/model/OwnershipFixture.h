#pragma once
// A machine of 50 programs with overlapping names and the items found on it,
// each with the program that truly owns it (or none): the ownership test and
// the attribution benchmark share it. The programs are made through the app
// index as the passes make them; the items are handed to the attribution as
// the passes hand them. Deterministic: the same counts give the same machine.
#include <cstdint>
#include <vector>

#include "engine/knowledge/items/DataKinds.h"
#include "foundation/text/Text.h"

class TApp;

namespace ownership {

struct TProgramSpec {
  Text FName;
  Text FPublisher;
  Text FFolder;  // below "C:\Program Files\"
  Text FExe;     // file name without ".exe"
};

struct TFoundItem {
  Text FTerm;
  Text FItem;
  TPathType FItemType;
  TDataType FTermType;
  int32_t FOwner;  // index into the programs; -1 for none
};

// The overlapping families first (base names and editions, "Notepad" and
// "Notepad++", two vendors' updaters, a publisher named like a product),
// then made-up programs sharing first words, up to `count`.
std::vector<TProgramSpec> Programs(int32_t count);
// `perProgram` items of every program, then `unowned` items of programs that
// are not installed, interleaved as a scan meets them.
std::vector<TFoundItem> Items(const std::vector<TProgramSpec>& programs, int32_t perProgram, int32_t unowned);
// Creates the programs through FindApp_AddOrGetApp; the returned pointers
// follow the order of `programs` (nullptr where the index refused one).
std::vector<TApp*> Install(const std::vector<TProgramSpec>& programs);
// Hands every item to the attribution entry.
void Attribute(const std::vector<TFoundItem>& items);

}  // namespace ownership
