#include <set>

#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/names/NameSuffixWords.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kLongNameForTrim = 8;
constexpr int32_t kLongNameForWords = 20;
constexpr int32_t kShortestCommonWord = 5;
constexpr int32_t kLongInternetName = 13;

class TReferenceNames {
 public:
  TReferenceNames() {
    FList.SetSorted(true);
    FList.SetCaseSensitive(false);
    FList.SetDuplicates(TDuplicates::dupIgnore);
  }
  void Add(const Text& name) {
    if (!name.empty()) FList.Add(name);
  }
  // Added only when it differs from `original` and is long enough to name something.
  void AddReduced(const Text& name, const Text& original) {
    if (Length(name) > 3 && name != original) Add(name);
  }
  std::vector<Text> Result() const { return FList.Strings(); }

 private:
  TStringList FList;
};

Text Replaced(TextView text, TextView oldText, TextView newText) { return ReplaceTextIgnoreCase(text, oldText, newText); }

// Names ending in "x" and a number stand for the "x" name: remember the "x1" form.
std::set<Text> SeenNames(TextList names) {
  std::set<Text> seen;
  for (const Text& name : names) {
    Text t = FastTrimLowerCase(name);
    if (Length(t) < 3) continue;
    seen.insert(t);
    const int32_t len = Length(t);
    if (CharAt(t, len - 1) == u'x' && IsNumberChar(CharAt(t, len))) {
      t.back() = u'1';
      seen.insert(t);
    }
  }
  return seen;
}

void AddSynonyms(TReferenceNames& r, const Text& n) {
  Text synonym;
  if (GLOB_BCP_AppSynonyms->TryGetValue(n, synonym)) r.Add(synonym);
  synonym.clear();
  if (GLOB_BCP_AppSynonyms->TryGetValue(KeepLettersAndDigits(n), synonym)) r.Add(synonym);
}

void AddMicrosoftForms(TReferenceNames& r, const Text& n) {
  if (!FastStartsText(u"Microsoft", n) && !FastStartsText(u"ms", n)) r.Add(u"Microsoft " + n);
  if (FastStartsText(u"Microsoft ", n)) r.Add(Trim(CopyFrom(n, 11)));
  if (FastStartsText(u"msedge", n) || FastStartsText(u"MicrosoftEdge", n)) {
    r.Add(u"Microsoft Edge");
    if (FastStartsText(u"msedgeweb", n) || FastStartsText(u"MicrosoftEdgeWeb", n)) r.Add(u"Microsoft Edge WebView");
  }
  if (FastStartsText(u"Edge WebView", n)) r.Add(u"Microsoft Edge WebView");
}

void AddSpellings(TReferenceNames& r, const Text& n) {
  if (n.find(u'&') != Text::npos) {
    r.Add(Replaced(n, u"&", u""));
    r.Add(Trim(Replaced(n, u"&", u" ")));
  }
  if (Length(n) > kLongInternetName && FastStartsText(u"internet ", n)) {
    const Text rest = Trim(CopyFrom(n, 10));
    r.Add(rest);
    r.Add(Replaced(rest, u" ", u""));
  }
  if (n.find(u'+') != Text::npos) {
    r.Add(Replaced(n, u"+", u"plus"));
    r.Add(Replaced(Replaced(n, u"+", u" plus"), u"  ", u" "));
    if (FastContainsText(u"c++", n)) r.Add(Replaced(n, u"c++", u"cpp"));
  }
  if (FastContainsText(u"plus", n)) {
    r.Add(Replaced(n, u"plus", u"+"));
    r.Add(Replaced(n, u"plus plus", u"++"));
  }
  if (n.find(u' ') != Text::npos) r.Add(Replaced(n, u" ", u""));
  if (n.find(u'.') != Text::npos) {
    r.Add(Replaced(n, u".", u" "));
    r.Add(Replaced(n, u".", u""));
  }
  if (n.find(u'-') != Text::npos) {
    r.Add(Replaced(n, u"-", u" "));
    r.Add(Replaced(n, u"-", u""));
  }
  r.AddReduced(TrimToAlphaNumPlus(n, false), n);
  r.AddReduced(TrimCharsFromEnds(n, u" ,.", false, false), n);
}

struct TBitnessMarks {
  bool paren, bits32, bits64;
};

TBitnessMarks BitnessMarks(TextView a) {
  return {FastContainsText(u" (", Replaced(a, u"program files (", u"")), FastContainsText(u" (32", a),
          FastContainsText(u" (64", a)};
}

void AddBitnessForms(TReferenceNames& r, const Text& n, TextView item, TextView a) {
  if (n.find(u'(') != Text::npos) return;
  const auto [paren, bits32, bits64] = BitnessMarks(a);
  auto addIfInItem = [&](TextView tail) {
    const Text form = n + Text(tail);
    if (FastContainsText(form, item)) r.Add(form);
  };
  if (paren) {
    addIfInItem(u" (x86)");
    addIfInItem(u" (x64)");
  }
  if (bits32) {
    addIfInItem(u" (32-bit)");
    addIfInItem(u" (32 bit)");
    addIfInItem(u" (32b)");
  }
  if (bits64) {
    addIfInItem(u" (64-bit)");
    addIfInItem(u" (64 bit)");
    addIfInItem(u" (64b)");
  }
}

void AddVariants(TReferenceNames& r, const Text& n, const TBCPNameContext& context) {
  const Text& publisherEx = context.PublisherEx;
  const Text& secondPublisher = context.SecondPublisher;
  const bool ms = context.MS;
  const int32_t len = Length(n);
  if (FastStartsText(u"Steam ", n)) {
    r.Add(KeepLetters(n));
    r.Add(Replaced(n, u" ", u""));
  }
  if (FastEndsText(u".net", n)) {
    const Text joined = Copy(n, 1, len - 4) + CopyFrom(n, len - 2);
    r.Add(joined);
    r.Add(Copy(joined, 1, Length(joined) - 3) + u"Dot" + CopyFrom(joined, Length(joined) - 2));
  }
  if (FastStartsText(u"the ", n)) r.Add(Trim(CopyFrom(n, 5)));
  if (FastEndsText(u" Professional", n)) r.Add(Copy(n, 1, len - 13) + u" Pro");
  if (FastEndsText(u" x64", n)) {
    r.Add(Copy(n, 1, len - 4) + u" 64");
    r.Add(Copy(n, 1, len - 4) + u"64");
  }
  if (context.Portable && !FastContainsText(u"portable", n)) r.Add(n + (n.find(u' ') != Text::npos ? u" portable" : u"portable"));
  const Text noLegalForm = Trim(RemoveSuffixes(n, kLegalFormWords));
  if (!noLegalForm.empty() && noLegalForm != n) r.Add(noLegalForm);
  if (len > kLongNameForTrim) {
    Text t = TrimToLettersPlus(TrimToAlphaNumPlus(n, false), true);
    const size_t paren = t.find(u'(');
    if (paren != Text::npos) t = Trim(TextView(t).substr(0, paren));
    r.Add(t);
    r.Add(Trim(RemoveSuffixes(t, kEditionWords)));
  }
  if (len > kLongNameForWords) {
    for (const int32_t index : {0, 1}) {
      const Text word = GetSplitPart(u' ', n, index);
      if (Length(word) >= kShortestCommonWord && GLOB_BCP_CommonAppsSearch->HasMatch(word)) r.Add(word);
    }
  }
  AddSynonyms(r, n);
  if (!ms) {
    if (!publisherEx.empty() && !FastStartsText(publisherEx, n)) r.Add(publisherEx + u" " + n);
    if (!secondPublisher.empty() && !FastStartsText(secondPublisher, n)) r.Add(secondPublisher + u" " + n);
  }
  if (ms) AddMicrosoftForms(r, n);
  AddSpellings(r, n);
  AddBitnessForms(r, n, context.Item, context.A);
}

}  // namespace

bool BCP_ReferenceNamesDependOnItem(TextView a) {
  const TBitnessMarks marks = BitnessMarks(a);
  return marks.paren || marks.bits32 || marks.bits64;
}

std::vector<Text> BCP_ReferenceNames(TextList names, const TBCPNameContext& context) {
  BCP_EnsureData();
  const std::set<Text> seen = SeenNames(names);
  TReferenceNames r;
  for (const Text& name : names) {
    if (Length(name) < 3) continue;
    if (FastEndsText(u"X", name) && seen.count(FastLowerCase(name) + u"1") > 0) continue;
    const Text n = GLOB_BCP_ItemRemover->Process(name);
    if (Length(n) < 3) continue;
    r.Add(n);
    AddVariants(r, n, context);
  }
  return r.Result();
}
