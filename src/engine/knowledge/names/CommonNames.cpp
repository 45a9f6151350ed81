#include "engine/knowledge/names/CommonNames.h"

#include <algorithm>

#include "data/CommonAppPublishers.h"
#include "data/CommonApps.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/containers/StampedRecentAnswers.h"
#include "foundation/text/FoldedKey.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

// Given names and the names of this machine's users and computer are never common.
bool IsPersonalName(TextView lower) {
  InitBuiltinStringTrees();
  if (GLOB_BuiltinGivenNames && GLOB_BuiltinGivenNames->Exists(lower)) return true;
  return GLOB_DynBadSearchElems && GLOB_DynBadSearchElems->Exists(lower);
}

// Whether `word` is `key` but for the case of ASCII letters, which the fixed
// table ignores: the table then answers for it as it did for the key.
bool IsKeyButForAsciiCase(TextView word, TextView key) {
  if (word.size() != key.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    const char16_t c = word[k];
    if (c != key[k] && !(c >= u'A' && c <= u'Z' && c + (u'a' - u'A') == key[k])) return false;
  }
  return true;
}

// `key` is the lower-case trimmed name, which the fixed table refused: a name
// of one word is not looked up again.
bool FirstWordsAreCommon(TextView name, TextView key) {
  const TextView first = FirstWordView(name);
  if (first.empty()) return false;
  if (!IsKeyButForAsciiCase(first, key) && CommonApps_Exists(first)) return true;
  const TextView second = FirstWordView(TrimmedView(name).substr(first.size()));
  if (second.empty()) return false;
  // Two short words are joined on the stack: most names asked are.
  constexpr size_t kJoinedOnStack = 64;
  const size_t joinedSize = first.size() + 1 + second.size();
  if (joinedSize > kJoinedOnStack) return CommonApps_Exists(ConcatTexts({first, u" ", second}));
  char16_t joined[kJoinedOnStack];
  std::copy(first.begin(), first.end(), joined);
  joined[first.size()] = u' ';
  std::copy(second.begin(), second.end(), joined + first.size() + 1);
  return CommonApps_Exists(TextView(joined, joinedSize));
}

bool IsFoundAppName(TextView key) {
  if (!GLOB_FoundAppNamesSet) return GLOB_AllFoundAppNames->IndexOf(key) >= 0;
  GLOB_FoundAppNamesSet->Follow(*GLOB_AllFoundAppNames);
  return GLOB_FoundAppNamesSet->Contains(key);
}

// `key` is lower case already: stored as it is, in the chain its look-up found.
void Remember(TextView key, bool answer, const TFastRingBuffer::TProbe& probe) {
  if (GLOB_CommonAppNameCache) GLOB_CommonAppNameCache->AddFolded(key, answer, probe);
}

// The memo's answer to `trimmed`. Callers ask about a few names over and over:
// the answers found are kept by their exact units, which costs less to compare
// than hashing the key to find it again, for as long as the memo holds them.
// A name is remembered only once its look-up missed, so no later answer of the
// same key hides one found.
bool RememberedAnswer(const TFastRingBuffer& memo, TextView trimmed, bool& answer, TFastRingBuffer::TProbe& probe) {
  thread_local TStampedRecentAnswers<256, 48> found;
  if (found.FindIf(trimmed, [&memo](uint64_t place) { return memo.Holds(place); }, answer)) return true;
  uint64_t place = 0;
  if (!memo.Exists(trimmed, answer, probe, place)) return false;
  found.Keep(trimmed, place, answer);
  return true;
}

const Text kPublisherSuffixes[] = {
    u"inc",        u"ltd",          u"pty",          u"llc",      u"gmbh",         u"S.A",
    u"and",        u"s.r.o",        u"Pte.",         u"games",    u"corp",         u"corporation",
    u"incorporated", u" Tech",      u"international", u"Entertainment", u"Development Team", u"contributors",
    u"limited",    u"company",      u"enterprises",  u"the",      u"Development Community", u"project",
    u"Technologies", u"foundation", u"software",     u"systems",  u"tm",           u"registered",
    u"trademark",  u"DevTeam",      u"team",         u"group"};

// Whether a publisher suffix may end `name`: some suffix's last unit folds like
// its own, which the suffix search tests first of each.
bool MayEndInPublisherSuffix(TextView name) {
  for (const Text& suffix : kPublisherSuffixes)
    if (SameFoldedUnit(suffix.back(), name.back())) return true;
  return false;
}

// Whether `name`, three units or more, is a well-known publisher's.
bool JudgePublisher(TextView name) {
  // Most texts asked are no publisher's: the fixed tables, which fold case
  // themselves, refuse them before a folded copy is made for the personal names.
  const bool listed = CommonAppPublishers_Exists(FastTrimmedView(name));
  if (!listed && !CommonAppPublishers_PrefixExists(name[0], name[1], name[2])) return false;
  const TFoldedKey folded(name);  // no copy on the heap
  if (IsPersonalName(folded.View())) return false;
  if (listed) return true;
  if (!MayEndInPublisherSuffix(name)) return false;
  const TextView rest = WithoutSuffixes(name, kPublisherSuffixes);
  return rest != name && CommonAppPublishers_Exists(rest);
}

}  // namespace

bool IsCommonAppName(TextView name, bool tryFirstWords, bool useFoundNames) {
  // The memo ignores case: a remembered answer needs no lower-case copy.
  const TextView trimmed = FastTrimmedView(name);
  bool cached = false;
  TFastRingBuffer::TProbe probe;
  if (GLOB_CommonAppNameCache && RememberedAnswer(*GLOB_CommonAppNameCache, trimmed, cached, probe)) return cached;
  const TLowerKey folded(trimmed);
  const TextView key = folded.View();

  if (IsPersonalName(key)) return false;
  if (FastStartsText(u"Python ", name)) return true;
  if (FastStartsText(u"Microsoft Visual C", name) &&
      (FastContainsText(u"Redistributable", name) || FastContainsText(u"Runtime", name)))
    return true;

  // The trimmed form is looked up, so that the remembered answer is the key's own.
  bool common = CommonApps_Exists(key);
  if (!common && tryFirstWords) common = FirstWordsAreCommon(name, key);
  if (!common && useFoundNames && GLOB_AllFoundAppNames) {
    // Not remembered either way: a name becomes common as soon as a program of that name is found.
    return IsFoundAppName(key);
  }
  Remember(key, common, probe);
  return common;
}

bool IsCommonAppPublisher(TextView name) {
  if (Length(name) < 3) return false;
  // The rules ask about one text several times over, in one case or another.
  // The answer reads the fixed tables and the personal names alone, so the
  // recent answers stand while no personal name is added.
  thread_local TStampedRecentAnswers<128, 40> recent;
  const uint64_t generation = GLOB_DynBadSearchElems ? GLOB_DynBadSearchElems->Generation() : 0;
  return recent.Get(name, generation, JudgePublisher);
}

void AddFoundAppName(TextView name) {
  if (GLOB_FoundAppNamesSet) GLOB_FoundAppNamesSet->AddAlongWith(*GLOB_AllFoundAppNames, name);
  else GLOB_AllFoundAppNames->Add(Text(name));
}
