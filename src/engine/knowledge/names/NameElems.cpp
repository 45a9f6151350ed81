#include "engine/knowledge/names/NameElems.h"

#include <algorithm>

#include "data/lists/GenericNameWords.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/ItemReducer.h"
#include "engine/knowledge/globals/ScrambledData.h"
#include "engine/knowledge/names/TermShapeTests.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/search/FastStringRemove.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

TFastStringSearch* GLOB_KnownAppNamesSearch = nullptr;

namespace {

constexpr size_t kMaxParts = 1024;

TFastStringRemove* gGenericWordsRemover = nullptr;

const TFastStringRemove& GenericWordsRemover() {
  if (gGenericWordsRemover == nullptr) {
    std::vector<Text> words;
    for (TextView t : BuiltinList_GenericNameWords()) words.push_back(DescrambleDataString(t));
    gGenericWordsRemover = new TFastStringRemove(TextList(words));
  }
  return *gGenericWordsRemover;
}

// The rooms of a name test or count, kept between calls so that a call
// allocates only when a text outgrows them (user-interface thread only).
struct NameRooms {
  Text reduced;
  Text removed;
  Text name;
  std::vector<TextView> parts;
  Text joined;
};

NameRooms& KeptNameRooms() {
  static NameRooms rooms;
  return rooms;
}

// Read in place up to the one copy that the blanks are written into: `rooms.name`.
Text& NameText(TextView text, NameRooms& rooms) {
  const TextView kept = AlphaNumPlusSpan(RemoveGenericWordsView(text, rooms.reduced, rooms.removed));
  ReplaceNonLettersDigitsPlusMinusInto(kept, u' ', rooms.name);
  return rooms.name;
}

// The parts of R and R itself, each a candidate first word of a name: views of
// R, split at blanks as SplitText(u' ', R, true, false, kMaxParts) lists them.
const std::vector<TextView>& Parts(TextView r, std::vector<TextView>& parts) {
  const char16_t blank = GLOB_LowerCaseTable[u' '];
  const auto isBlank = [blank](char16_t c) { return GLOB_LowerCaseTable[c] == blank; };
  parts.clear();
  const size_t blanks = static_cast<size_t>(std::count_if(r.begin(), r.end(), isBlank));
  if (blanks > 0) {
    // A part follows each blank at most, R itself comes last.
    parts.reserve(std::min(blanks + 1, kMaxParts) + 1);
    size_t start = 0;
    for (size_t i = 0; i <= r.size() && parts.size() < kMaxParts; ++i) {
      if (i < r.size() && !isBlank(r[i])) continue;
      const TextView part = r.substr(start, i - start);
      if (!TrimmedView(part).empty()) parts.push_back(part);
      start = i + 1;
    }
  }
  parts.push_back(r);
  return parts;
}

bool MayBeginName(TextView part) {
  return Length(part) >= 3 && !(GLOB_NonNamePrefixes && GLOB_NonNamePrefixes->Matches(part)) &&
         CommonAppPrefixAt(part, 1);
}

// The first of P, the previous part and P, the two previous parts and P that names a program.
// The longest candidate is joined once in `room`: the shorter ones are its tails.
TextView NameEndingAt(const std::vector<TextView>& parts, size_t i, Text& room) {
  const TextView p = parts[i];
  if (IsCommonAppName(p, false, false)) return p;
  if (i == 0) return {};
  room.clear();
  if (i > 1) room.append(parts[i - 2]).append(1, u' ');
  const size_t twoAt = room.size();
  room.append(parts[i - 1]).append(1, u' ').append(p);
  const TextView two = TextView(room).substr(twoAt);
  if (IsCommonAppName(two, false, false)) return two;
  if (i > 1 && IsCommonAppName(room, false, false)) return room;
  return {};
}

}  // namespace

Text RemoveGenericWords(TextView text, const TBCPAppView* app) {
  return ReduceItemForNames(text, app == nullptr || app->IsPotentialConflictApp());
}

Text ReduceItemForNames(TextView text, bool dropGenericWords) {
  if (Length(text) < 3) return Text();
  if (!dropGenericWords) return engine::ReduceItem(text);
  // The reduced item is read in place: only what the remover leaves is copied.
  Text room;
  return GenericWordsRemover().Process(engine::ReduceItemView(text, room));
}

TextView RemoveGenericWordsView(TextView text, Text& reduced, Text& removed) {
  if (Length(text) < 3) return {};
  return GenericWordsRemover().ProcessView(engine::ReduceItemView(text, reduced), removed);
}

bool HasValidNameElem(TextView text) {
  NameRooms& rooms = KeptNameRooms();
  const TextView r = NameText(text, rooms);
  bool answer = false;
  if (GLOB_ValidNameElemCache->Exists(r, answer)) return answer;
  if (GLOB_KnownAppNamesSearch && GLOB_KnownAppNamesSearch->HasMatch(r)) return true;
  const std::vector<TextView>& parts = Parts(r, rooms.parts);
  for (size_t i = 0; i < parts.size() && !answer; ++i) {
    if (MayBeginName(parts[i])) answer = !NameEndingAt(parts, i, rooms.joined).empty();
  }
  GLOB_ValidNameElemCache->Add(r, answer);
  return answer;
}

int32_t CountValidNameElems(TextView text) {
  NameRooms& rooms = KeptNameRooms();
  Text& lower = NameText(text, rooms);
  FastLowerCaseInPlace(lower);
  const std::vector<TextView>& parts = Parts(lower, rooms.parts);
  TStringList names = SortedUniqueList();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!MayBeginName(parts[i])) continue;
    if (const TextView name = NameEndingAt(parts, i, rooms.joined); !name.empty()) names.AddCopy(name);
  }
  if (names.Count() > 1) StringList_RemoveStartingWithOthers(names);
  return names.Count();
}
