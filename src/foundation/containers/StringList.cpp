#include "foundation/containers/StringList.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"
#include "platform/Utf16Bytes.h"

namespace {

bool IgnoredAtFirstLevel(char16_t c) { return c == u'-' || c == u'\''; }

// First-level weight: symbols, then digits, then letters. Symbols fold too:
// some have case (circled letters, Roman numerals).
uint32_t PrimaryWeightOf(char16_t c) {
  if (IsLetter(c)) return (2u << 16) | GLOB_LowerCaseTable[c];
  if (IsDigitNd(c)) return (1u << 16) | c;
  return GLOB_LowerCaseTable[c];
}

// The weights of the ASCII units, worked out once by the rule above; safe across threads.
inline __attribute__((always_inline)) const std::array<uint32_t, 128>& AsciiPrimaryWeights() {
  static const std::array<uint32_t, 128> weights = [] {
    std::array<uint32_t, 128> w{};
    for (char16_t c = 0; c < 128; ++c) w[c] = PrimaryWeightOf(c);
    return w;
  }();
  return weights;
}

uint32_t PrimaryWeight(char16_t c, const std::array<uint32_t, 128>& ascii) {
  return c < 128 ? ascii[c] : PrimaryWeightOf(c);
}

int Sign(int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int ComparePrimary(TextView a, TextView b) {
  const std::array<uint32_t, 128>& ascii = AsciiPrimaryWeights();
  size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && IgnoredAtFirstLevel(a[i])) ++i;
    while (j < b.size() && IgnoredAtFirstLevel(b[j])) ++j;
    if (i == a.size() || j == b.size()) return Sign(int64_t(a.size() - i > 0) - int64_t(b.size() - j > 0));
    const uint32_t wa = PrimaryWeight(a[i++], ascii), wb = PrimaryWeight(b[j++], ascii);
    if (wa != wb) return wa < wb ? -1 : 1;
  }
}

// Length of the beginning the texts share code for code, eight or four units at a time.
size_t SameBeginning(TextView a, TextView b) {
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 8 <= n; i += 8) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.data() + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data() + i));
    const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(x, y)));
    if (same != 0xFFFF) return i + static_cast<size_t>(__builtin_ctz(~same)) / 2;
  }
#endif
  for (; i + 4 <= n; i += 4) {
    uint64_t x, y;
    std::memcpy(&x, a.data() + i, sizeof x);
    std::memcpy(&y, b.data() + i, sizeof y);
    // Units sit in memory order, the first in the low bits on these machines.
    if (x != y) return i + static_cast<size_t>(__builtin_ctzll(x ^ y)) / 16;
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The first level over the ASCII stretch both texts begin with: units equal
// folded weigh alike and are skipped alike, so the first folded difference
// decides unless a unit there is skipped. Runs of equal units are passed over
// four at a time. Returns the sign when decided; otherwise 0 with `at` on the
// first unit the full rules have to read (the texts are equal folded before it).
int DecideOnAsciiStretch(TextView a, TextView b, size_t& at) {
  const std::array<uint32_t, 128>& ascii = AsciiPrimaryWeights();
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i < n && a[i] < 128 && b[i] < 128) {
    const uint32_t wa = ascii[a[i]], wb = ascii[b[i]];
    if (wa != wb) {
      if (IgnoredAtFirstLevel(a[i]) || IgnoredAtFirstLevel(b[i])) break;
      return wa < wb ? -1 : 1;
    }
    for (++i; i + 4 <= n; i += 4) {
      uint64_t x, y;
      std::memcpy(&x, a.data() + i, sizeof x);
      std::memcpy(&y, b.data() + i, sizeof y);
      if (!FoldAsciiQuad(x) || !FoldAsciiQuad(y)) break;
      if (x != y) {
        i += static_cast<size_t>(__builtin_ctzll(x ^ y)) / 16;
        break;
      }
    }
  }
  // One text ran out with the rest equal folded: it is a beginning of the other, which follows it.
  if (i == n && a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  at = i;
  return 0;
}

// Ordinal over the folded texts, hyphens and apostrophes included: 0 only when
// the texts are equal ignoring case.
int CompareFolded(TextView a, TextView b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char16_t fa = GLOB_LowerCaseTable[a[i]], fb = GLOB_LowerCaseTable[b[i]];
    if (fa != fb) return fa < fb ? -1 : 1;
  }
  return Sign(int64_t(a.size()) - int64_t(b.size()));
}

// Case-sensitive lists: lower case before upper case, as Windows sorts, then ordinal.
int CompareCase(TextView a, TextView b) {
  for (size_t i = 0; i < a.size(); ++i) {  // the folded texts are equal, so are the lengths
    const bool ua = a[i] != GLOB_LowerCaseTable[a[i]], ub = b[i] != GLOB_LowerCaseTable[b[i]];
    if (ua != ub) return ua ? 1 : -1;
  }
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// Every level, for texts whose first units differ but did not decide; kept
// apart so that the quick path stays small.
__attribute__((noinline)) int CompareBeyondFirstUnit(TextView a, TextView b, bool caseSensitive) {
  size_t at = 0;
  if (int c = DecideOnAsciiStretch(a, b, at)) return c;
  const TextView restA(a.data() + at, a.size() - at), restB(b.data() + at, b.size() - at);
  if (int c = ComparePrimary(restA, restB)) return c;
  if (int c = CompareFolded(restA, restB)) return c;
  return caseSensitive ? CompareCase(a, b) : 0;
}

// Stamps are handed out across all lists and threads.
std::atomic<uint64_t> gLastContentStamp{0};

}  // namespace

int CompareListText(TextView a, TextView b, bool caseSensitive) {
  // Every level reads both texts in step from their starts and treats equal
  // units alike, so a shared beginning decides nothing: the rest is compared.
  const size_t same = SameBeginning(a, b);
  a.remove_prefix(same);
  b.remove_prefix(same);
  // Most comparisons end here: one text begins the other, or the first units,
  // ASCII and weighed apart, decide.
  if (a.empty() || b.empty()) return a.size() == b.size() ? 0 : (a.empty() ? -1 : 1);
  const char16_t ca = a[0], cb = b[0];
  if ((ca | cb) < 128 && !IgnoredAtFirstLevel(ca) && !IgnoredAtFirstLevel(cb)) {
    const std::array<uint32_t, 128>& ascii = AsciiPrimaryWeights();
    if (ascii[ca] != ascii[cb]) return ascii[ca] < ascii[cb] ? -1 : 1;
  }
  return CompareBeyondFirstUnit(a, b, caseSensitive);
}

TStringList::TStringList(TStringList&& other) noexcept
    : FItems(std::move(other.FItems)),
      FContentStamp(std::exchange(other.FContentStamp, 0)),
      FSorted(other.FSorted),
      FCaseSensitive(other.FCaseSensitive),
      FDuplicates(other.FDuplicates) {
  other.FItems.clear();
}

TStringList& TStringList::operator=(TStringList&& other) noexcept {
  if (this == &other) return *this;
  FItems = std::move(other.FItems);
  other.FItems.clear();
  FContentStamp = std::exchange(other.FContentStamp, 0);
  FSorted = other.FSorted;
  FCaseSensitive = other.FCaseSensitive;
  FDuplicates = other.FDuplicates;
  return *this;
}

void TStringList::ContentChanged() { FContentStamp = gLastContentStamp.fetch_add(1, std::memory_order_relaxed) + 1; }

void TStringList::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  ContentChanged();
}

std::vector<Text> TStringList::TakeStrings() {
  std::vector<Text> items = std::move(FItems);
  FItems.clear();
  if (!items.empty()) ContentChanged();
  return items;
}

void TStringList::AssignInOrder(std::span<const TextView> texts) {
  if (texts.empty() && FItems.empty()) return;
  const size_t held = FItems.size();
  if (texts.size() < held) {
    FItems.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) FItems[i].assign(texts[i]);
  } else {
    // Placed from the back, a held text met again moves to its new place with
    // its room: texts put in between shift the others without copying them.
    // The held texts not yet passed are those before `unpassed`, never beyond `i`.
    FItems.resize(texts.size());
    size_t unpassed = held;
    for (size_t i = texts.size(); i-- > 0;) {
      if (unpassed > 0 && SameCodeUnits(FItems[unpassed - 1], texts[i])) {
        if (unpassed - 1 != i) std::swap(FItems[i], FItems[unpassed - 1]);
        --unpassed;
        continue;
      }
      FItems[i].assign(texts[i]);
      unpassed = std::min(unpassed, i);
    }
  }
  ContentChanged();
}

void TStringList::SetSorted(bool sorted) {
  if (sorted && !FSorted) Sort();
  FSorted = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive == FCaseSensitive) return;
  FCaseSensitive = caseSensitive;
  if (FSorted) Sort();
}

int32_t TStringList::Add(Text text) {
  int32_t index;
  if (!PlaceFor(text, index)) return -1;
  FItems.insert(FItems.begin() + index, std::move(text));
  ContentChanged();
  return index;
}

int32_t TStringList::AddCopy(TextView text) {
  int32_t index;
  if (!PlaceFor(text, index)) return -1;
  FItems.insert(FItems.begin() + index, Text(text));
  ContentChanged();
  return index;
}

bool TStringList::PlaceFor(TextView text, int32_t& index) const {
  // Texts often come in order (copied from a sorted list, or derived one by one
  // from one): one past the last goes there after a single comparison.
  if (!FSorted || (!FItems.empty() && Compare(FItems.back(), text) < 0)) {
    index = Count();
    return true;
  }
  if (Find(text, index)) {
    if (FDuplicates == TDuplicates::dupIgnore) return false;
    if (FDuplicates == TDuplicates::dupError) throw std::invalid_argument("string list does not allow duplicates");
  }
  return true;
}

namespace {

Text Taken(const Text& text) { return text; }
Text Taken(Text& text) { return std::move(text); }

}  // namespace

template <class TItems>
void TStringList::AddAll(TItems& items) {
  // Inserting one at a time shifts the tail for every text, which makes growing a
  // large list quadratic. A sorted list that ignores duplicates places the new
  // texts in one backward pass with the same outcome: the first written form of
  // equal texts wins, an existing one before a new one.
  const bool shiftingIsLong = items.size() >= 4 && FItems.size() + items.size() >= 64;
  if (!FSorted || FDuplicates != TDuplicates::dupIgnore || !shiftingIsLong) {
    // Every text lands when unsorted: room for all at once, still growing by doubling.
    const size_t needed = FItems.size() + items.size();
    if (!FSorted && needed > FItems.capacity()) FItems.reserve(std::max(needed, 2 * FItems.capacity()));
    for (auto& s : items) Add(Taken(s));
    return;
  }
  struct TFresh {
    int32_t at;
    Text text;
  };
  std::vector<TFresh> fresh;
  fresh.reserve(items.size());
  for (auto& s : items)
    if (int32_t at; !Find(s, at)) fresh.push_back({at, Taken(s)});
  const auto before = [this](const TFresh& a, const TFresh& b) { return Compare(a.text, b.text) < 0; };
  // Texts from a sorted list come strictly in order already, which sorting and thinning would keep.
  const bool inOrder =
      std::adjacent_find(fresh.begin(), fresh.end(), [&](const TFresh& a, const TFresh& b) { return !before(a, b); }) ==
      fresh.end();
  if (!inOrder) {
    std::stable_sort(fresh.begin(), fresh.end(), before);
    fresh.erase(std::unique(fresh.begin(), fresh.end(),
                            [this](const TFresh& a, const TFresh& b) { return Compare(a.text, b.text) == 0; }),
                fresh.end());
  }
  // Sorted by text, the places are in order too: each existing run moves once.
  size_t unplaced = FItems.size();
  FItems.resize(FItems.size() + fresh.size());
  for (size_t k = fresh.size(); k-- > 0;) {
    const size_t at = static_cast<size_t>(fresh[k].at);
    std::move_backward(FItems.begin() + static_cast<std::ptrdiff_t>(at),
                       FItems.begin() + static_cast<std::ptrdiff_t>(unplaced),
                       FItems.begin() + static_cast<std::ptrdiff_t>(unplaced + k + 1));
    FItems[at + k] = std::move(fresh[k].text);
    unplaced = at;
  }
  if (!fresh.empty()) ContentChanged();
}

void TStringList::AddStrings(const TStringList& other) { AddAll(other.FItems); }

void TStringList::AddStrings(TStringList&& other) {
  // Finding each text costs a few comparisons a text, walking both one a text of either:
  // the walk pays once the new texts are more than a small share of the held ones.
  constexpr size_t kHeldPerNewForWalk = 8;
  const bool alike = FSorted && other.FSorted && FDuplicates == TDuplicates::dupIgnore &&
                     other.FDuplicates == TDuplicates::dupIgnore && FCaseSensitive == other.FCaseSensitive;
  if (alike && FItems.size() <= kHeldPerNewForWalk * other.FItems.size())
    MergeInOrder(other.FItems);
  else
    AddAll(other.FItems);
  other.Clear();
}

// Of equal texts the held one keeps its place, as adding the new one would leave it.
void TStringList::MergeInOrder(std::vector<Text>& items) {
  if (items.empty()) return;
  std::vector<Text> merged;
  merged.reserve(FItems.size() + items.size());
  auto held = FItems.begin();
  auto fresh = items.begin();
  while (held != FItems.end() && fresh != items.end()) {
    const int order = Compare(*held, *fresh);
    if (order > 0) {
      merged.push_back(std::move(*fresh++));
      continue;
    }
    if (order == 0) ++fresh;
    merged.push_back(std::move(*held++));
  }
  std::move(held, FItems.end(), std::back_inserter(merged));
  std::move(fresh, items.end(), std::back_inserter(merged));
  const bool grew = merged.size() > FItems.size();
  FItems.swap(merged);
  if (grew) ContentChanged();
}

void TStringList::Insert(int32_t index, Text text) {
  if (FSorted) throw std::logic_error("Insert is not allowed on a sorted string list");
  if (index < 0 || index > Count()) throw std::out_of_range("string list index out of range");
  FItems.insert(FItems.begin() + index, std::move(text));
  ContentChanged();
}

void TStringList::Set(int32_t index, Text text) {
  if (FSorted) throw std::logic_error("Set is not allowed on a sorted string list");
  FItems.at(static_cast<size_t>(index)) = std::move(text);
  ContentChanged();
}

void TStringList::Delete(int32_t index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("string list index out of range");
  FItems.erase(FItems.begin() + index);
  ContentChanged();
}

void TStringList::Sort() {
  if (FItems.size() < 2) return;
  std::stable_sort(FItems.begin(), FItems.end(),
                   [this](const Text& a, const Text& b) { return Compare(a, b) < 0; });
  ContentChanged();
}

int32_t TStringList::IndexOf(TextView text) const {
  if (FSorted) {
    int32_t index;
    return Find(text, index) ? index : -1;
  }
  for (size_t i = 0; i < FItems.size(); ++i)
    if (Compare(FItems[i], text) == 0) return static_cast<int32_t>(i);
  return -1;
}

bool TStringList::Find(TextView text, int32_t& index) const {
  if (!FSorted) {
    // Without an order there is no place to insert at: the end, or the match.
    index = IndexOf(text);
    if (index >= 0) return true;
    index = Count();
    return false;
  }
  // The first of equal entries, so that a look-up is stable under dupAccept. The
  // place found is the end of the range or the last entry compared there, so
  // whether it matches is known without comparing it again.
  size_t first = 0;
  size_t left = FItems.size();
  bool placeMatches = false;
  while (left > 0) {
    const size_t half = left / 2;
    const int order = Compare(FItems[first + half], text);
    if (order < 0) {
      first += half + 1;
      left -= half + 1;
    } else {
      left = half;
      placeMatches = order == 0;
    }
  }
  index = static_cast<int32_t>(first);
  return placeMatches;
}

Text TStringList::GetText() const {
  Text result;
  for (const Text& s : FItems) {
    result += s;
    result += u"\r\n";
  }
  return result;
}

void TStringList::SetText(TextView text) {
  Clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    Add(Text(text.substr(start, end - start)));
    if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ++end;
    start = end + 1;
  }
}

namespace {

Text DecodeFileText(const std::string& bytes) {
  std::string_view view(bytes);
  if (view.starts_with("\xFF\xFE")) return platform::TextFromUtf16Bytes(view.data() + 2, view.size() - 2);
  if (view.starts_with("\xFE\xFF"))
    return platform::TextFromUtf16Bytes(view.data() + 2, view.size() - 2, platform::ByteOrder::BigEndian);
  if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
  if (auto text = Utf8ToText(view)) return std::move(*text);
  return platform::Current().environment().AnsiToText(std::string(view));
}

}  // namespace

bool TStringList::LoadFromFile(TextView path) {
  std::string bytes;
  if (platform::Current().files().ReadFileBytes(path, bytes) != platform::Status::Ok) return false;
  SetText(DecodeFileText(bytes));
  return true;
}

bool TStringList::SaveToFile(TextView path, TTextEncoding encoding) const {
  const Text text = GetText();
  std::string bytes;
  switch (encoding) {
    case TTextEncoding::Utf8Bom:
      bytes = "\xEF\xBB\xBF" + TextToUtf8(text);
      break;
    case TTextEncoding::Utf8:
      bytes = TextToUtf8(text);
      break;
    case TTextEncoding::Ansi:
      bytes = platform::Current().environment().TextToAnsi(text);
      break;
  }
  return platform::Current().files().WriteFileBytes(path, bytes) == platform::Status::Ok;
}
