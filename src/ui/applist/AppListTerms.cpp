/*
 * Cuts a typed search text into terms and tests an item's texts against them; one matching term is
 * enough.
 */
#include "ui/applist/AppListTerms.h"

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/TrimWhile.h"

TStringList ParseFilterTerms(TextView text) {
  TStringList terms;
  terms.SetSorted(true);
  terms.SetCaseSensitive(true);
  terms.SetDuplicates(TDuplicates::dupIgnore);
  if (text.empty()) return terms;
  const size_t pipe = text.find(u'|');
  const size_t semicolon = text.find(u';');
  char16_t separator = 0;
  if (pipe != TextView::npos || semicolon != TextView::npos) {
    // npos is the greatest size, so the smaller position is the separator that occurs first:
    // "a;b|c" is cut at the semicolon into "a" and "b|c".
    separator = pipe < semicolon ? u'|' : u';';
  } else if (text.find(u',') != TextView::npos) {
    separator = u',';
  }
  if (text.size() == 1 || separator == 0) {
    terms.Add(Text(text));
    return terms;
  }
  size_t start = 0;
  // Running up to and including the end covers a text that ends in a separator; its empty last
  // piece is dropped below.
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == TextView::npos) end = text.size();
    const Text piece = TrimWhile(Trim(text.substr(start, end - start)), [](char16_t c) {
      return IsWhiteSpace(c) || c == u'|' || c == u';' || c == u',';
    });
    if (!piece.empty()) terms.Add(piece);
    start = end + 1;
  }
  return terms;
}

bool ItemMatchesTerms(const TAppListItem& item, const TStringList& terms, bool showPaths, bool showAppTypes) {
  for (int32_t i = 0; i < terms.Count(); ++i) {
    const Text& term = terms[i];
    // While paths are hidden, a term found only in the path does not count.
    if (FastContainsText(term, item.AppName) || FastContainsText(term, item.AppDesc) ||
        FastContainsText(term, item.SizeStr) || (showPaths && FastContainsText(term, item.MainPath)) ||
        (showAppTypes && FastContainsText(term, item.AppType)))
      return true;
  }
  return false;
}
