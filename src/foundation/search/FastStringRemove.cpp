/*
 * Cuts all occurrences of a set of terms out of a text in one left-to-right pass, ignoring case.
 * The wrapper sorts the terms, drops empty and repeated ones and hands them to the engine, whose
 * constructor builds the tables its const look-ups read. Remove skips ahead by those tables, asks
 * MatchAt which term begins at the stop, and copies the stretches between matches. Its bool result
 * tells the wrapper whether the output was written.
 */
#include "foundation/search/FastStringRemove.h"

#include <algorithm>
#include <utility>

#include "foundation/containers/StringList.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace FastStringRemove {

TQuickPosSearch::TQuickPosSearch(TextList terms) : FTerms(terms, true) {
  const size_t buckets = size_t{1} << kBucketBits;
  FShortHead.assign(256, -1);
  std::vector<int32_t> shortTail(256, -1);
  std::vector<uint32_t> counts(buckets + 1, 0);
  for (const Text& term : terms) {
    if (term.empty()) continue;
    const int32_t index = static_cast<int32_t>(FFolded.size());
    FFolded.push_back(FastLowerCase(term));
    FShortNext.push_back(-1);
    const Text& f = FFolded.back();
    if (f.size() >= kShortLen) {
      // Counted one slot up, so that the running sums below turn counts[b] into the first place of
      // bucket b.
      ++counts[Bucket(f[0], f[1], f[2]) + 1];
      continue;
    }
    const size_t low = f[0] & 0xFF;
    if (shortTail[low] < 0)
      FShortHead[low] = index;
    else
      FShortNext[static_cast<size_t>(shortTail[low])] = index;
    shortTail[low] = index;
  }
  for (size_t b = 1; b <= buckets; ++b) counts[b] += counts[b - 1];
  // Copied before the filling loop, which uses counts as write cursors and moves them on.
  FBucketStart = counts;
  FBucketTerms.resize(counts[buckets]);
  for (size_t index = 0; index < FFolded.size(); ++index) {
    const Text& f = FFolded[index];
    if (f.size() >= kShortLen) FBucketTerms[counts[Bucket(f[0], f[1], f[2])]++] = static_cast<int32_t>(index);
  }
  // Every term holds at least `window` units: a pair no term holds at the
  // window's end, nor nearer its start, lets the window move on past it. Each
  // move waits on a table look-up, so short windows are left to the pair filter.
  FWindow = FTerms.MinLen() >= kShortestWindow ? std::min<size_t>(static_cast<size_t>(FTerms.MinLen()), kLongestWindow) : 0;
  // A pair found in no term's window lets the next window start at the pair's second unit: a move
  // of 4 for a window of 5.
  FShift.fill(static_cast<uint8_t>(FWindow == 0 ? 0 : FWindow - 1));
  for (const Text& f : FFolded) {
    for (size_t d = 0; FWindow != 0 && d + 1 < FWindow; ++d) {
      uint8_t& shift = FShift[PairSlot(f[d], f[d + 1])];
      // With a window of 5 and a term's pair at d = 1, moving by 2 lays that pair over the text's;
      // at d = 3 the move is 0 and the position must be tried. Different pairs can share a slot,
      // so the smallest move is kept, or a term could be jumped over.
      shift = std::min(shift, static_cast<uint8_t>(FWindow - 2 - d));
    }
  }
  FBucketShared.assign(FBucketTerms.size(), 0);
  for (size_t b = 0; b < buckets; ++b) {
    for (uint32_t k = FBucketStart[b] + 1; k < FBucketStart[b + 1]; ++k) {
      const Text& previous = FFolded[static_cast<size_t>(FBucketTerms[k - 1])];
      const Text& term = FFolded[static_cast<size_t>(FBucketTerms[k])];
      size_t shared = 0;
      while (shared < previous.size() && shared < term.size() && previous[shared] == term[shared]) ++shared;
      FBucketShared[k] = static_cast<uint32_t>(shared);
    }
  }
}

// Needs pos < str.size(), as the first unit is read unchecked. The short chain is followed only
// while its indices are below the long term found, so the lowest index wins whichever table holds
// it.
const Text* TQuickPosSearch::MatchAt(TextView str, size_t pos) const {
  const size_t room = str.size() - pos;
  auto occurs = [&](const Text& term) {
    if (term.size() > room) return false;
    size_t k = 0;
    while (k < term.size() && term[k] == GLOB_LowerCaseTable[str[pos + k]]) ++k;
    return k == term.size();
  };
  int32_t found = -1;
  if (room >= kShortLen) {
    const size_t b =
        Bucket(GLOB_LowerCaseTable[str[pos]], GLOB_LowerCaseTable[str[pos + 1]], GLOB_LowerCaseTable[str[pos + 2]]);
    // `matched`: how many units of the previous term of the bucket the text
    // holds. A term sharing more than that with it fails there too, one sharing
    // less fails where it parts from it (or is held whole): only an equal share
    // is compared on.
    size_t matched = 0;
    for (uint32_t k = FBucketStart[b]; k < FBucketStart[b + 1]; ++k) {
      const size_t shared = FBucketShared[k];
      const Text& term = FFolded[static_cast<size_t>(FBucketTerms[k])];
      // Take "abcde" then "abcxy" (shared 3) against the text "abcxyz": the first stops at matched
      // 3, so the second is compared on from its x. Counting starts at 0 for each bucket, not 3,
      // because different beginnings can hash to the same one.
      if (k > FBucketStart[b] && shared != matched) {
        if (shared < matched && shared == term.size()) {  // the term begins the previous one
          found = FBucketTerms[k];
          break;
        }
        matched = std::min(matched, shared);
        continue;
      }
      while (matched < term.size() && matched < room && term[matched] == GLOB_LowerCaseTable[str[pos + matched]])
        ++matched;
      if (matched == term.size()) {
        found = FBucketTerms[k];
        break;
      }
    }
  }
  // A shorter term earlier in the order wins.
  for (int32_t item = FShortHead[GLOB_LowerCaseTable[str[pos]] & 0xFF]; item >= 0 && (found < 0 || item < found);
       item = FShortNext[static_cast<size_t>(item)])
    if (occurs(FFolded[static_cast<size_t>(item)])) {
      found = item;
      break;
    }
  return found < 0 ? nullptr : &FFolded[static_cast<size_t>(found)];
}

// On false, result keeps what it held. Text joined by a removal is not searched again: taking "ab"
// out of "aabb" leaves "ab".
bool TQuickPosSearch::Remove(TextView str, Text& result) const {
  if (Length(str) < FTerms.MinLen()) return false;
  const size_t n = str.size();
  size_t copiedUpTo = 0;
  const size_t window = FWindow;
  size_t i = 0;
  for (;;) {
    if (window != 0) {
      while (i + window <= n) {
        const char16_t last = GLOB_LowerCaseTable[str[i + window - 1]];
        const size_t shift = FShift[PairSlot(GLOB_LowerCaseTable[str[i + window - 2]], last)];
        if (shift == 0) break;
        i += shift;
      }
      if (i + window > n) break;
    }
    if ((i = FTerms.NextCandidate(str, i)) >= n) break;
    const Text* term = MatchAt(str, i);
    if (!term) {
      ++i;
      continue;
    }
    // Terms are not empty, so copiedUpTo is above 0 after the first removal, and 0 can stand for
    // nothing removed yet.
    if (copiedUpTo == 0) {
      result.clear();
      result.reserve(n);  // one buffer
    }
    result.append(str.substr(copiedUpTo, i - copiedUpTo));
    i += term->size();
    copiedUpTo = i;
  }
  if (copiedUpTo == 0) return false;
  result.append(str.substr(copiedUpTo));
  return true;
}

}  // namespace FastStringRemove

TFastStringRemove::TFastStringRemove(TextList terms) {
  TStringList sorted;
  sorted.SetSorted(true);
  sorted.SetDuplicates(TDuplicates::dupIgnore);
  for (const Text& term : terms)
    if (!term.empty()) sorted.Add(term);
  FEngine = std::make_unique<FastStringRemove::TQuickPosSearch>(TextList(sorted.Strings()));
}

Text TFastStringRemove::Process(TextView str) const {
  Text result;
  // A text made up of terms alone gives true with an empty result, so emptiness cannot replace the
  // flag.
  return FEngine->Remove(str, result) ? result : Text(str);
}

void TFastStringRemove::ProcessInPlace(Text& str) const {
  if (Text result; FEngine->Remove(str, result)) str = std::move(result);
}

// The view returned points into str or room and holds only while that one stays alive and
// unchanged.
TextView TFastStringRemove::ProcessView(TextView str, Text& room) const {
  return FEngine->Remove(str, room) ? TextView(room) : str;
}
