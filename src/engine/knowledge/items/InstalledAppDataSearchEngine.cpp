#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"

#include <array>
#include <cstring>
#include <functional>
#include <span>

#include "engine/knowledge/paths/GenericPathWords.h"
#include "foundation/paths/PathElements.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

std::unique_ptr<TInstalledAppDataSearchEngine> GLOB_AppDataSearchEngine;

namespace {

constexpr int32_t MinTermLength = 3;
constexpr int32_t MaxCleanPasses = 8;
constexpr int32_t MaxParentLevels = 3;
constexpr int32_t MaxOwnerParts = 1024;

// Digits here are every number character: decimal, letter and other numbers.
bool IsTermLetterOrDigit(char16_t c) { return IsLetter(c) || IsNumberChar(c); }

bool IsSpaceChar(char16_t c) { return c == u' '; }

bool IsLeadingJunk(char16_t c) { return c <= 13 || IsWhiteSpace(c) || !(IsTermLetterOrDigit(c) || c == u'\\'); }

bool IsTrailingJunk(char16_t c) {
  switch (c) {
    case u'"': case u'-': case u'.': case u':': case u'!': case u';': case u',':
      return true;
    default:
      return c <= 13 || IsWhiteSpace(c);
  }
}

// Kept as they are by the normalisation, and collapsed when they repeat.
bool IsTermSeparator(char16_t c) { return c == u' ' || c == u'\\' || c == u'.' || c == u'-' || c == u':'; }

// One pass of the cleaning, which only ever cuts units from the ends of
// `term`; true when a step that asks for another pass changed it. Empties
// `term` when it becomes too short to be a term.
bool CleanPass(TextView& term) {
  bool again = false;
  if (Length(term) < MinTermLength) {
    term = TextView();
    return false;
  }
  while (term.size() >= 2 && IsNumberChar(term[0]) && IsSpaceChar(term[1])) term = TrimmedView(term.substr(2));
  while (term.size() >= 3 && IsNumberChar(term[0]) && IsNumberChar(term[1]) && IsSpaceChar(term[2])) {
    term = TrimmedView(term.substr(3));
    again = true;
  }
  if (Length(term) < MinTermLength) {
    term = TextView();
    return false;
  }
  if (term[0] == u'\\' && CharAt(term, 2) != u'\\') term.remove_prefix(1);
  size_t first = 0;
  while (first < term.size() && IsLeadingJunk(term[first])) ++first;
  term.remove_prefix(first);
  while (!term.empty() && IsTrailingJunk(term.back())) term.remove_suffix(1);

  const int32_t length = Length(term);
  if (length > 4 && term[3] == u':' && FastStartsText(u"url", term)) {
    term.remove_prefix(3);  // the colon goes with the leading junk of the next pass
    again = true;
  }
  if (Length(term) > 6 && term[5] == u':' && term.starts_with(u"https")) {
    term.remove_prefix(6);
    again = true;
  }
  if (Length(term) > 5 && term[4] == u':' && term.starts_with(u"http")) {
    term.remove_prefix(5);
    again = true;
  }
  if (Length(term) > 4 && FastEndsText(u".exe", term)) {
    term.remove_suffix(4);
    again = true;
  }
  if (Length(term) > 2 && IsNumberChar(term.back())) {
    const char16_t before = term[term.size() - 2];
    if (before == u',' || before == u'.' || before == u'-' || before == u'_') {
      term.remove_suffix(2);
      again = true;
    }
  }
  return again;
}

// Where the normalisation goes on after a "(" at index `at` of `clean`: the
// index of a "\" within five code units that has more text after it, or npos.
size_t SkipParenthesizedGroup(TextView clean, size_t at) {
  for (size_t offset = 5; offset >= 1; --offset) {
    const size_t backslash = at + offset;
    if (backslash + 1 < clean.size() && clean[backslash] == u'\\') return backslash;
  }
  return TextView::npos;
}

// The length of the first copy when `term` holds the same text twice ("vendor
// app\vendor app"), else the whole length. A copy one shorter than half the term
// is taken only when a separator stands between the copies: without one,
// "vendorvendor" would lose a letter of its copy.
size_t HalvedLength(TextView term) {
  if (term.size() <= 3) return term.size();
  const size_t half = term.size() / 2;
  const size_t shorter = half - 1;
  const TextView head = term.substr(0, shorter);
  if (head == term.substr(shorter, shorter)) return shorter;
  if (head == term.substr(shorter + 1, shorter) && !IsTermLetterOrDigit(term[shorter])) return shorter;
  if (term.substr(0, half) == term.substr(half, half)) return half;
  if (term.substr(0, half) == term.substr(half + 1, half)) return half;
  if (head == term.substr(shorter + 1, shorter)) return shorter;
  return term.size();
}

}  // namespace

TInstalledAppDataSearchEngine::TInstalledAppDataSearchEngine()
    : FData_MSS(std::make_unique<TFastMultiStringSearch>()),
      FData_HKEY(std::make_unique<TFastStringStringDictionary>(u"FData_HKEY", 2000)),
      FTrimmer(std::make_unique<TFastStringPathTrimmer>(TextList(GenericPathWords))) {}

int32_t TInstalledAppDataSearchEngine::GetTermKind(TextView term) {
  if (term.size() >= 3 && ((term[1] == u':' && term[2] == u'\\') || (term[0] == u'\\' && term[1] == u'\\'))) {
    return 2;
  }
  if (term.size() >= 3 && term[2] == u'\\' &&
      (term.starts_with(u"lm") || term.starts_with(u"cu") || term.starts_with(u"ur") || term.starts_with(u"cr"))) {
    return 1;
  }
  if (term.size() > 5 && (term[4] == u'_' || term[4] == u' ') && FastStartsText(u"hkey", term)) return 1;
  return 0;
}

namespace {

// Whether the cleaning keeps `term` whole, told from its ends: most terms
// start with a letter and end with a letter or a folder's backslash, so no
// rule cuts them, and the normalised term is cleaned again. A colon where a
// web prefix would end, or a ".exe" end, leaves the answer to the rules.
bool KeptWhole(TextView term) {
  const size_t n = term.size();
  if (n < static_cast<size_t>(MinTermLength) || !IsAsciiLetter(term[0])) return false;
  const char16_t last = term[n - 1];
  if (!IsAsciiLetter(last) && !(last == u'\\' && term[n - 2] != u' ')) return false;
  for (size_t colon = 3; colon <= 5 && colon < n; ++colon)
    if (term[colon] == u':') return false;
  return !(n > 4 && FastEndsText(u".exe", term));
}

// What the cleaning keeps of `term`: a stretch of it.
TextView CleanedView(TextView term) {
  if (KeptWhole(term)) return term;
  for (int32_t pass = 0; pass < MaxCleanPasses; ++pass) {
    const bool again = CleanPass(term);
    if (term.empty()) return term;
    if (!again) break;
  }
  if (term.ends_with(u" \\")) term = TrimmedView(term.substr(0, term.size() - 2));
  if (term.starts_with(u"\\ ")) term = TrimmedView(term.substr(2));
  return term;
}

// `text` cut to `kept`, a stretch of it.
void CutTo(Text& text, TextView kept) {
  if (kept.size() == text.size()) return;
  if (kept.empty()) {
    text.clear();
    return;
  }
  const auto start = static_cast<size_t>(kept.data() - text.data());
  text.erase(start + kept.size());
  text.erase(0, start);
}

void CleanInPlace(Text& result) { CutTo(result, CleanedView(result)); }

}  // namespace

Text TInstalledAppDataSearchEngine::CleanTerm(TextView term) { return Text(CleanedView(term)); }

namespace {

// What the normalisation writes for a folded unit that opens no group: the
// unit, or a blank for one that is neither a letter, a digit nor a separator.
char16_t TermUnit(char16_t c) {
  return !IsTermSeparator(c) && (IsWhiteSpace(c) || !IsTermLetterOrDigit(c) || c < 13) ? u' ' : c;
}

// TermUnit of every ASCII unit once folded, which most terms are made of, read
// from a table rather than tested class by class. kPlain marks a unit written
// as it maps, whatever came before: neither a separator nor a "(". kReadApart
// marks a unit that folds to "(", which the walk reads apart as it does every
// unit past ASCII.
// Constant once built: safe across threads.
constexpr uint32_t kPlain = 1u << 16;
constexpr uint32_t kReadApart = 1u << 17;
struct TAsciiTermUnits {
  std::array<uint32_t, 128> unit{};
  TAsciiTermUnits() {
    for (char16_t c = 0; c < 128; ++c) {
      const char16_t folded = FoldLower(c);
      const char16_t term = TermUnit(folded);
      unit[c] = folded == u'(' ? kReadApart : term | (IsTermSeparator(term) ? 0 : kPlain);
    }
  }
};
const TAsciiTermUnits kAsciiTermUnits;

// Four units at `at` when each is an ASCII letter or digit, folded as the
// table writes them: most of a term is such runs, read a quad at a time. Lanes
// are 16 bits and hold less than 0x80 when tested, so no sum carries into the
// next lane.
bool PlainQuad(const char16_t* at, uint64_t& folded) {
  constexpr uint64_t kLanes = 0x0001000100010001ull;
  constexpr uint64_t kTop = 0x80 * kLanes;
  uint64_t quad;
  std::memcpy(&quad, at, sizeof quad);
  if ((quad & (0xFF80 * kLanes)) != 0) return false;
  const uint64_t caseless = quad | (0x20 * kLanes);
  const uint64_t letter = (caseless + (0x80 - u'a') * kLanes) & ~(caseless + (0x7F - u'z') * kLanes) & kTop;
  const uint64_t digit = (quad + (0x80 - u'0') * kLanes) & ~(quad + (0x7F - u'9') * kLanes) & kTop;
  if ((letter | digit) != kTop) return false;
  folded = quad | (letter >> 2);  // the lane's top bit moved to its case bit
  return true;
}

}  // namespace

Text TInstalledAppDataSearchEngine::NormalizeTerm(TextView term) {
  Text built;
  NormalizeTermInto(term, built);
  return built;
}

void TInstalledAppDataSearchEngine::NormalizeTermInto(TextView term, Text& built) {
  const std::less<const char16_t*> before;
  if (!before(term.data(), built.data()) && before(term.data(), built.data() + built.size())) {
    const Text own(term);  // `built` is written over while the term is read
    NormalizeTermInto(own, built);
    return;
  }
  // Written in place: the term never grows, and `n` units are kept so far.
  // Read and written through locals the compiler keeps at hand.
  const TextView source = CleanedView(term);
  built.assign(source.size(), u'\0');
  char16_t* const out = built.data();
  size_t n = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    // Most units: letters and digits, written with no look back. A unit is
    // never written ahead of where it is read, so a quad fits where it goes.
    uint64_t quad;
    for (; i + 4 <= source.size() && PlainQuad(source.data() + i, quad); i += 4, n += 4)
      std::memcpy(out + n, &quad, sizeof quad);
    uint32_t entry = kReadApart;
    for (; i < source.size(); ++i, ++n) {
      const char16_t raw = source[i];
      entry = raw < 128 ? kAsciiTermUnits.unit[raw] : kReadApart;
      if ((entry & kPlain) == 0) break;
      out[n] = static_cast<char16_t>(entry);
    }
    if (i == source.size()) break;
    auto c = static_cast<char16_t>(entry);
    const char16_t raw = source[i];
    if (entry == kReadApart) {
      c = FoldLower(raw);
      if (c == u'(') {
        if (n > 0 && out[n - 1] == u' ') --n;
        const size_t resume = SkipParenthesizedGroup(source, i);
        if (resume != TextView::npos) {
          i = resume;
          c = u'\\';
        } else if (source.size() - 1 - i <= 5) {
          // A tag at the end, such as " (x64)", is dropped.
          if (source.back() == u'\\') out[n++] = u'\\';
          break;
        }
      }
      c = TermUnit(c);
    }
    if (n > 0 && out[n - 1] == c && i >= 2 && IsTermSeparator(c)) continue;
    out[n++] = c;
  }
  built.resize(n);
  CleanInPlace(built);
}

Text TInstalledAppDataSearchEngine::TrimTerm(TextView term) const {
  Text result(term);
  TrimTermInPlace(result);
  return result;
}

void TInstalledAppDataSearchEngine::TrimTermInPlace(Text& result) const {
  // The trimmed form is a stretch of the term: cut to it rather than copied.
  const TextView kept = FTrimmer->ProcessView(result);
  if (kept.size() != result.size()) CutTo(result, CleanedView(kept));

  result.resize(HalvedLength(result));

  constexpr TextView OpenWith = u"openwithprogid";
  if (result.size() > 16) {
    for (size_t start = 1; start <= 5; ++start) {
      // The first unit turns nearly every start down without a call.
      if (FoldLower(result[start]) != OpenWith[0] ||
          !FastSameText(TextView(result).substr(start, OpenWith.size()), OpenWith))
        continue;
      Text rest = result.substr(start + OpenWith.size());
      const size_t backslash = rest.find(u'\\');
      if (backslash != Text::npos && backslash >= 1) rest.erase(0, backslash + 1);
      result = FTrimmer->Process(rest);
      break;
    }
  }
}

bool TInstalledAppDataSearchEngine::AddTerm(TextView searchTerm, TextView appID, bool isTermPrepared) {
  return AddPreparedTerm(PrepareTerm(searchTerm, isTermPrepared), appID);
}

// The slot of a term not empty: its length and a few units, which terms
// prepared close together mostly differ in, read rather than the whole term.
size_t TInstalledAppDataSearchEngine::RecentPreparedSlot(TextView term) {
  const size_t n = term.size();
  uint32_t h = static_cast<uint32_t>(n) * 0x9E3779B1u;
  h = (h ^ term[n - 1]) * 0x85EBCA77u;
  h = (h ^ term[n / 2]) * 0xC2B2AE3Du;
  h = (h ^ term[n - 1 - n / 4]) * 0x27D4EB2Fu;
  return (h >> 16) % kRecentPreparedSlots;
}

TInstalledAppDataSearchEngine::TPreparedTerm TInstalledAppDataSearchEngine::PrepareTerm(TextView searchTerm,
                                                                                        bool isTermPrepared) const {
  if (isTermPrepared) return PrepareKey(Text(searchTerm));
  if (searchTerm.empty()) return PrepareKey(NormalizeTerm(searchTerm));
  TPreparedTerm prepared;
  PrepareTermInto(searchTerm, prepared);
  return prepared;
}

void TInstalledAppDataSearchEngine::PrepareTermInto(TextView searchTerm, TPreparedTerm& prepared) const {
  if (searchTerm.empty()) {
    prepared = PrepareTerm(searchTerm, false);
    return;
  }
  TRecentPrepared& recent = FRecentPrepared[RecentPreparedSlot(searchTerm)];
  if (SameCodeUnits(searchTerm, recent.term)) {
    prepared = recent.prepared;
    return;
  }
  // The slot's copy is read: `searchTerm` may view the key written over.
  recent.term.assign(searchTerm);
  NormalizeTermInto(recent.term, prepared.key);
  PrepareKeyInPlace(prepared);
  recent.prepared = prepared;  // into the room the slot's last term left
}

TInstalledAppDataSearchEngine::TPreparedTerm TInstalledAppDataSearchEngine::PrepareKey(Text key) const {
  TPreparedTerm prepared;
  prepared.key = std::move(key);
  PrepareKeyInPlace(prepared);
  return prepared;
}

void TInstalledAppDataSearchEngine::PrepareKeyInPlace(TPreparedTerm& prepared) const {
  prepared.kind = 0;
  prepared.counted = prepared.kept = false;
  if (Length(prepared.key) < MinTermLength) return;
  prepared.counted = true;
  prepared.kind = GetTermKind(prepared.key);
  if (prepared.kind != 1) TrimTermInPlace(prepared.key);
  prepared.kept = prepared.kind == 1 || Length(prepared.key) >= MinTermLength;
}

bool TInstalledAppDataSearchEngine::AddPreparedTerm(TPreparedTermView term, TextView appID, bool heldForApp) {
  ProcessMessagesThrottled(u"TInstalledAppDataSearchEngine.AddTerm");
  if (!term.counted) return false;
  if (term.kind == 2) ++FStats_Terms_FilePath;
  if (term.kind == 1) ++FStats_Terms_RegPath;
  if (term.kind == 0) ++FStats_Terms_Other;
  if (!term.kept) return false;

  if (term.kind == 1) {
    // A key joins the slot of its length alone: that slot's count tells whether it was new.
    const auto keysOfItsLength = [&] {
      const TFastStringStringDictionarySub* slot =
          FData_HKEY->Slot(TFastStringStringDictionary::SlotFor(term.key.size()));
      return slot ? slot->Count() : 0;
    };
    if (FData_HKEY->Generation() == FLastKeyGeneration && SameCodeUnits(term.key, FLastKey) &&
        SameCodeUnits(appID, FLastKeyOwner))
      return false;
    const int32_t before = keysOfItsLength();
    FData_HKEY->AddValue(term.key, appID);
    FLastKey.assign(term.key);
    FLastKeyOwner.assign(appID);
    FLastKeyGeneration = FData_HKEY->Generation();
    return keysOfItsLength() > before;
  }
  if (heldForApp) return false;
  const int32_t before = FData_MSS->Count();
  FData_MSS->Add(term.key, appID);
  return FData_MSS->Count() > before;
}

TextView TInstalledAppDataSearchEngine::FindParentKeyOwner(TextView term) const {
  TextView owner;
  TextView parent = term;
  for (int32_t level = 0; level < MaxParentLevels; ++level) {
    parent = ExtractParentPathView(parent);
    if (Length(parent) < 4) break;
    if (FData_HKEY->TryGetView(parent, owner)) break;
    const TextView bare = TrimToClassView(parent, true, true, IsLetterOrDigit);
    if (bare != parent && FData_HKEY->TryGetView(bare, owner)) break;
  }
  return owner;
}

TextView TInstalledAppDataSearchEngine::FindNameVariantOwner(TextView term) {
  const TextView first = TrimToClassView(term, false, true, IsLetterOrDigit);
  const TextView second = TrimToClassView(first, true, true, IsLetter);
  // Written in a room kept from query to query.
  Text& spaced = FVariantRoom;
  ReplaceNonLettersPlusDotInto(second, u' ', spaced);
  const TextView variants[] = {first, second, TrimmedView(spaced)};
  TextView previous = term;
  for (const TextView variant : variants) {
    if (Length(variant) > 3 && variant != previous) {
      const TextView owner = FData_MSS->Find(variant);
      if (!owner.empty()) return owner;
    }
    previous = variant;
  }
  return TextView();
}

TextView TInstalledAppDataSearchEngine::OwnersOf(TextView searchTerm) {
  ProcessMessagesThrottled(u"TInstalledAppDataSearchEngine.Query");
  NormalizeTermInto(searchTerm, FQueryTerm);
  const Text& term = FQueryTerm;
  if (term.empty()) return TextView();
  const int32_t kind = GetTermKind(term);
  // Views of the indexes' own values: nothing adds to them before the owners are copied out.
  TextView owner;
  if (kind == 1) FData_HKEY->TryGetView(term, owner);
  if (owner.empty()) owner = FData_MSS->Find(term);
  if (owner.empty() && kind == 1) owner = FindParentKeyOwner(term);
  if (owner.empty() && kind == 0) owner = FindNameVariantOwner(term);

  ++FStats_Queries;
  if (owner.empty())
    ++FStats_Hits_None;
  else if (owner.back() == u'|')
    ++FStats_Hits_Multi;
  else
    ++FStats_Hits_Single;
  return owner;
}

bool TInstalledAppDataSearchEngine::Query(TextView searchTerm, TStringList& appIDs) {
  const TextView owner = OwnersOf(searchTerm);
  if (owner.empty()) return false;
  if (owner.back() == u'|')
    appIDs.AddStrings(SplitText(u'|', owner, true, true, MaxOwnerParts));
  else
    appIDs.AddCopy(owner);
  return true;
}

bool TInstalledAppDataSearchEngine::QueryInto(TextView searchTerm, TStringList& appIDs) {
  const TextView owner = OwnersOf(searchTerm);
  if (owner.empty()) return false;
  if (owner.back() == u'|') {
    SplitTextViews(u'|', owner, true, true, MaxOwnerParts, FOwnerParts);
    appIDs.AssignInOrder(FOwnerParts);
  } else {
    appIDs.AssignInOrder(std::span<const TextView>(&owner, 1));
  }
  return true;
}

bool TInstalledAppDataSearchEngine::SaveDebugData(TextView filename) const {
  const std::pair<TextView, int32_t> counters[] = {
      {u"FData_MSS.Count: ", FData_MSS->Count()},
      {u"FStats_Terms_FilePath: ", FStats_Terms_FilePath},
      {u"FStats_Terms_RegPath: ", FStats_Terms_RegPath},
      {u"FStats_Terms_Other: ", FStats_Terms_Other},
      {u"FStats_Terms_Skipped: ", FStats_Terms_Skipped},
      {u"FStats_Queries: ", FStats_Queries},
      {u"FStats_Hits_None: ", FStats_Hits_None},
      {u"FStats_Hits_Single: ", FStats_Hits_Single},
      {u"FStats_Hits_Multi: ", FStats_Hits_Multi},
  };
  TStringList lines;
  lines.Add(u"TInstalledAppDataSearchEngine DebugData:");
  for (const auto& [label, value] : counters) lines.Add(Text(label) + IntToStr(value));
  lines.Add(Text());  // the closing extra line break
  return lines.SaveToFile(filename, TTextEncoding::Utf8);
}
