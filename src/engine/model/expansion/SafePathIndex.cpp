/*
 * Keeps its own copy of GLOB_AllSafePaths and answers lookups with positions in that copy. Refresh
 * takes the copy and fills the Documents map at once, while each of the two reduction indexes
 * waits for the first AddReducedHoldingAny that needs it. SafePathIndex() refreshes before it
 * hands the index out, so positions must not be kept across a call that rebuilds the copy.
 */
#include "engine/model/expansion/SafePathIndex.h"

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/NameElems.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

void TSafePathIndex::AddReducedHoldingAny(const TStringList& patterns, bool withoutGenericWords,
                                          std::vector<int32_t>& positions) {
  std::unique_ptr<TFoldedSubstringIndex>& reduced = FReduced[withoutGenericWords ? 1 : 0];
  if (!reduced) {
    std::vector<Text> texts;
    texts.reserve(static_cast<size_t>(FPaths.Count()));
    // The reductions are pushed in the order of FPaths, so a text's number in the index is also
    // its path's position.
    for (const Text& path : FPaths) texts.push_back(ReduceItemForNames(path, withoutGenericWords));
    reduced = std::make_unique<TFoldedSubstringIndex>(texts);
  }
  // Each pattern appends on its own, so the caller must expect repeated and unsorted positions.
  for (const Text& pattern : patterns) reduced->AddTextsHolding(pattern, positions);
}

void TSafePathIndex::AddDocumentsFolders(const Text& foldedName, std::vector<int32_t>& positions) const {
  const auto it = FDocumentsFolders.find(foldedName);
  if (it != FDocumentsFolders.end()) positions.insert(positions.end(), it->second.begin(), it->second.end());
}

void TSafePathIndex::Refresh() {
  if (FBuilt && FPaths.Count() == GLOB_AllSafePaths->Count()) return;
  Clear();
  FPaths = *GLOB_AllSafePaths;
  for (int32_t i = 0; i < FPaths.Count(); ++i) {
    const Text& path = FPaths[i];
    if (FastStartsText(u"hkey_", path) ||
        !FastSameText(ExtractLastPathElement(ExtractParentPath(path)), u"documents"))
      continue;
    // Keys are lower-cased, so lookups must pass a lower-cased name; folders of the same name
    // below different Documents folders share one entry.
    FDocumentsFolders[FastLowerCase(ExtractLastPathElement(path))].push_back(i);
  }
  FBuilt = true;
}

void TSafePathIndex::Clear() {
  FPaths.Clear();
  FReduced[0].reset();
  FReduced[1].reset();
  FDocumentsFolders.clear();
  FBuilt = false;
}

TSafePathIndex& SafePathIndex() {
  // It mirrors GLOB_AllSafePaths as the scan that fills it left it.
  static TSafePathIndex& index = engine::MakeRegistered<TSafePathIndex>(
      u"SafePathIndex", engine::ContainerLifetime::EmptiedByScanStart, [](TSafePathIndex& i) { i.Clear(); },
      [](const TSafePathIndex& i) { return i.Empty(); });
  index.Refresh();
  return index;
}
