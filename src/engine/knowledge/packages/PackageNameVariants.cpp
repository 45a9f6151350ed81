/*
 * Derives other spellings of a Store package name: with and without version, architecture,
 * publisher id or application part. BuildPackageNameVariants makes the direct forms of one name;
 * GetPackageNameVariants feeds them back in until nothing new appears or a cap is reached, adds
 * prefixes and known related names, and keeps what IsLikelyPackageName accepts, longest first. The
 * kept list goes into GLOB_AppxPackagesCache under the cleaned lower-case name, so later calls
 * skip the work.
 */
#include "engine/knowledge/packages/PackageNameVariants.h"

#include <deque>

#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/packages/PackageNameCleaning.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// Repeats are ignored on adding, so a form reached by several routes is kept once.
TStringList NewVariantList() {
  TStringList list;
  list.SetDuplicates(TDuplicates::dupIgnore);
  list.SetSorted(true);
  return list;
}

void AddIfAny(TStringList& list, Text text) {
  if (!text.empty()) list.Add(std::move(text));
}

// A derived form: stripped to letters and digits at both ends, "___" folded once.
void AddTidied(TStringList& list, TextView v) {
  AddIfAny(list, ReplaceFirstText(TrimToAlphaNum(v, false), u"___", u"__"));
}

void AddReplaced(TStringList& list, TextView n, TextView part, TextView replacement) {
  AddTidied(list, ReplaceFirstText(n, part, replacement));
}

// "name_1.2.3_x64__hash": the family form "name__hash" and "name_hash".
void AddFamilyForms(TStringList& list, TextView c0) {
  const int32_t p = FastPosText(u"__", c0);
  const int32_t q = FastPosText(u"_", c0);
  // In "contoso.notes_1.2.3_x64__8wekyb3d8bbwe" q is 14 and p is 24, so units 1 to 13 are joined
  // with everything from "__" on. A gap of 5 or less, as in "notes_x64__" with 4, gives no family
  // form.
  if (p <= 0 || q <= 0 || q >= p || p - q <= 5) return;
  const Text family = Copy(c0, 1, q - 1) + CopyFrom(c0, p);
  if (!IsLikelyPackageName(family, false)) return;
  AddIfAny(list, family);
  const Text cleaned = CleanPackageName(family, false);
  if (cleaned != family) AddIfAny(list, cleaned);
  AddIfAny(list, ReplaceFirstText(family, u"__", u"_"));
}

void AddArchitectureForms(TStringList& list, TextView n) {
  const int32_t x64 = FastPosText(u"_x64__", n), x86 = FastPosText(u"_x86__", n);
  if (x64 > 0 || x86 > 0) {
    const bool x64First = x64 > 0 && (x86 <= 0 || x64 < x86);
    AddReplaced(list, n, x64First ? u"_x64__" : u"_x86__", u"_neutral_~_");
  }
  if (FastContainsText(u"_neutral__", n))
    for (const char16_t* r : {u"_x64__", u"_x86__", u"_neutral_~_"}) AddReplaced(list, n, u"_neutral__", r);
  // "_neutral_~_" also contains "_neutral_"; without the exclusion it would grow into
  // "_neutral_~_~_", and further on each round of the closure.
  if (FastContainsText(u"_neutral_", n) && !FastContainsText(u"_neutral_~_", n) && !FastContainsText(u"split.scale", n))
    for (const char16_t* r : {u"_neutral_~_", u"_neutral_split.scale-100_"}) AddReplaced(list, n, u"_neutral_", r);
  if (FastContainsText(u"_neutral_~_", n))
    for (const char16_t* r : {u"_x86__", u"_x64__"}) AddReplaced(list, n, u"_neutral_~_", r);
}

void AddApplicationIdForms(TStringList& list, TextView n) {
  const int32_t p = FastPosText(u"!", n);
  if (p <= 0) return;
  AddTidied(list, Copy(n, 1, p - 1));
  AddTidied(list, CopyFrom(n, p + 1));
  // "contoso.notes_8wekyb3d8bbwe!app" also yields "app_8wekyb3d8bbwe": q is 14, p is 28, and the
  // result has 17 units, just over the limit.
  const int32_t q = FastPosText(u"_", n);
  if (q > 0 && q < p) {
    const Text v = CopyFrom(n, p + 1) + Copy(n, q, p - q);
    if (Length(v) > 16) AddTidied(list, v);
  }
}

// "a_b_c_d": "a_b", "a_b_c", ... and their forms without architecture and app tails.
void AddUnderscorePrefixes(TStringList& list, TextView name) {
  static const Text kTails[] = {u"x64", u"neutral", u"_", u"!", u"app"};
  const Text n = FastTrimLowerCase(name);
  std::vector<Text> parts;
  size_t from = 0;
  while (from <= n.size() && parts.size() < 1024) {
    size_t at = n.find(u'_', from);
    if (at == Text::npos) at = n.size();
    const Text part = Trim(TextView(n).substr(from, at - from));
    // Empty parts are skipped, so "__" in the name becomes a single "_" in the joined prefixes.
    if (!part.empty()) parts.push_back(part);
    from = at + 1;
  }
  Text joined = parts.empty() ? Text() : parts[0];
  // "contoso.notes_1.2_x64" gives "contoso.notes_1.2" at k = 1 and the whole text at k = 2, which
  // is then also tried without its tail. The first part alone is not added.
  for (size_t k = 1; k < parts.size(); ++k) {
    joined += u"_";
    joined += parts[k];
    const Text j = TrimToAlphaNum(joined, false);
    if (Length(j) < 10 || IsHexString(j, false)) continue;
    list.Add(j);
    const Text r = RemoveSuffixes(j, kTails);
    if (r != j && Length(r) >= 15) list.Add(r);
    const Text letters = TrimToLetters(r, true);
    if (letters != r && Length(r) >= 15) AddIfAny(list, letters);
  }
}

// Follows every variant's own variants until nothing new comes or the cap is reached.
void AddClosure(TStringList& list) {
  // Starts from a copy, because the list grows during the walk. Taking the oldest first puts forms
  // near the original ahead of those derived from them when the cap ends the walk.
  std::deque<Text> pending(list.begin(), list.end());
  while (!pending.empty() && list.Count() < knowledge::kMaxPackageNameVariants) {
    const Text next = pending.front();
    pending.pop_front();
    for (const Text& v : BuildPackageNameVariants(next)) {
      if (list.Count() >= knowledge::kMaxPackageNameVariants) break;
      if (list.Add(v) >= 0) pending.push_back(v);
    }
  }
}

void AddStartupFolderForms(TStringList& list) {
  if (!GLOB_AppxPackagesCache_Builtin) return;
  // A snapshot, so the loop is not disturbed by its own additions and forms added here are not
  // looked up in turn.
  const std::vector<Text> entries = list.Strings();
  for (const Text& e : entries) {
    Text lines;
    if (!GLOB_AppxPackagesCache_Builtin->TryGetValue(e, lines) || lines.empty()) continue;
    TStringList more;
    more.SetText(lines);
    for (const Text& m : more) AddIfAny(list, m);
  }
}

// The passing entries, longest first.
TStringList PassingLongestFirst(const TStringList& list) {
  TStringList result;
  for (const Text& e : list)
    if (IsLikelyPackageName(e, false)) result.Add(e);
  StringList_SortByLengthDesc(result);
  return result;
}

}  // namespace

TStringList BuildPackageNameVariants(TextView name) {
  TStringList list = NewVariantList();
  const Text n = FastTrimLowerCase(name);
  if (Length(n) < 8) return list;

  AddIfAny(list, n);
  const Text c0 = CleanPackageName(n, false);
  AddIfAny(list, c0);
  const Text c1 = CleanPackageName(n, true);
  if (c1.size() < c0.size()) AddIfAny(list, c1);
  AddFamilyForms(list, c0);

  const int32_t split = FastPosText(u"_split", n);
  // Keeps the text up to and including "_split", the six units from split to split + 5:
  // "contoso.notes_split.scale-100_x" gives "contoso.notes_split".
  if (split > 8) AddIfAny(list, TrimToAlphaNum(Copy(n, 1, split + 5), false));
  const int32_t tilde = FastPosText(u"_~_", n);
  if (tilde > 8) {
    const Text head = TrimToAlphaNum(Copy(n, 1, tilde - 1), false);
    AddIfAny(list, head);
    AddIfAny(list, CleanPackageName(head, false));
  }
  AddArchitectureForms(list, n);
  AddApplicationIdForms(list, n);
  return list;
}

TStringList GetPackageNameVariants(TextView name) {
  // Spellings that clean to the same key share one entry, so the first one asked decides the list
  // for them all. An empty key is neither looked up nor stored.
  const Text key = CleanPackageName(FastTrimLowerCase(name), true);
  Text remembered;
  if (!key.empty() && GLOB_AppxPackagesCache && GLOB_AppxPackagesCache->TryGetValue(key, remembered)) {
    TStringList list;
    list.SetText(remembered);
    return list;
  }

  TStringList list = BuildPackageNameVariants(name);
  AddClosure(list);
  // Prefixes come after the closure, so they get no variants of their own and its cap doesn't
  // limit them. The startup forms follow, so that the prefixes are looked up as well.
  AddUnderscorePrefixes(list, name);
  AddStartupFolderForms(list);
  TStringList result = PassingLongestFirst(list);
  if (!key.empty() && GLOB_AppxPackagesCache) GLOB_AppxPackagesCache->AddValue(key, result.GetText());
  return result;
}

TStringList GetPackageNameVariantsOfAll(const TStringList& names) {
  TStringList all = NewVariantList();
  for (const Text& n : names)
    for (const Text& v : GetPackageNameVariants(n)) all.Add(v);
  // The merged list is kept in text order, so the entries move to a plain list that can hold the
  // order by length.
  TStringList result;
  for (const Text& v : all) result.Add(v);
  StringList_SortByLengthDesc(result);
  return result;
}
