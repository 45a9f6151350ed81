#pragma once
// The scan's safe paths arranged for the expansion's safe-path search, so that
// each program weighs only the paths its names can reach instead of every safe
// path of the machine: the paths' reductions (with and without the generic
// words) by the texts they hold, and the folders right below a Documents
// folder by their name. Built on first use, built again when the list of safe
// paths has changed, and emptied when a scan starts.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/search/FoldedSubstringIndex.h"
#include "foundation/text/Text.h"

// Not safe across threads; user-interface thread only, like the list it reads.
class TSafePathIndex {
 public:
  // The safe paths as the scan listed them; the positions below refer to this list.
  const TStringList& Paths() const { return FPaths; }
  // Adds the positions of the paths whose reduction may hold one of `patterns`;
  // `withoutGenericWords` picks the reduction that drops them too.
  void AddReducedHoldingAny(const TStringList& patterns, bool withoutGenericWords, std::vector<int32_t>& positions);
  // Adds the positions of the folders right below a Documents folder whose name folds to `foldedName`.
  void AddDocumentsFolders(const Text& foldedName, std::vector<int32_t>& positions) const;

  // Brings the index up to the scan's list.
  void Refresh();
  void Clear();
  bool Empty() const { return FPaths.Empty(); }

 private:
  TStringList FPaths;
  std::unique_ptr<TFoldedSubstringIndex> FReduced[2];  // built on first use: [withoutGenericWords]
  std::unordered_map<Text, std::vector<int32_t>> FDocumentsFolders;
  bool FBuilt = false;
};

// The scan's index, brought up to date with its list.
TSafePathIndex& SafePathIndex();
