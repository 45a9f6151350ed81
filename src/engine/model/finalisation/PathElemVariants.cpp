/*
 * Turns one text into a padded, lower-case line of its distinct spellings. Reshape walks the text
 * once per variant, deleting or blanking characters as its two predicates decide; a plus sign is
 * not a separator, so it survives these passes. For "foo-bar 2.0" the five variants are "foo bar
 * 2.0", "foo-bar 2 0", "foo bar 2 0", "foobar20" and "foobar".
 */
#include "engine/model/finalisation/PathElemVariants.h"

#include <array>
#include <optional>

#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMinVariantLength = 3;

bool IsSeparator(char16_t c) { return !IsLetterOrDigit(c) && c != u'+'; }

// Each unit for which `drop` holds is deleted; each separator that `keep` does
// not spare becomes a blank.
template <typename Drop, typename Keep>
Text Reshape(const Text& text, Drop drop, Keep keep) {
  Text out;
  for (char16_t c : text) {
    if (drop(c)) continue;
    out += IsSeparator(c) && !keep(c) ? u' ' : c;
  }
  return out;
}

}  // namespace

Text GetPathElemVariants(TextView text) {
  Text r = Text(text);
  for (char16_t& c : r)
    if (c == u'\\') c = u' ';
  // Backslashes are blanks by now, so one at either end is trimmed off as well.
  r = FastLowerCase(Trim(r));

  auto none = [](char16_t) { return false; };
  std::array<Text, 5> v = {
      Reshape(r, none, [](char16_t c) { return c == u'.'; }),
      Reshape(r, none, [](char16_t c) { return c == u'-'; }),
      Reshape(r, none, none),
      Reshape(r, [](char16_t c) { return IsSeparator(c); }, none),
      Reshape(r, [](char16_t c) { return !IsLetter(c) && c != u'+'; }, none),
  };
  std::array<bool, 5> counts{};
  for (size_t i = 0; i < v.size(); ++i) {
    counts[i] = v[i] != r && Length(v[i]) >= kMinVariantLength;
    // A variant is compared with the counted ones before it, so the first of equal spellings
    // stays.
    for (size_t j = 0; j < i && counts[i]; ++j) counts[i] = !(counts[j] && v[j] == v[i]);
  }
  Text out = r;
  for (size_t i = 0; i < v.size(); ++i)
    if (counts[i]) out += u" " + v[i];
  // A plus sign is also spelled out: "a+b" adds "aplusb".
  if (r.find(u'+') != Text::npos) out += u" " + ReplaceTextIgnoreCase(r, u"+", u"plus");
  return u" " + Trim(out) + u" ";
}
