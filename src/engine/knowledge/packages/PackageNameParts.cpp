/*
 * Cuts Store package names and application ids into pieces by their separators and by runs of
 * letters and digits, without asking any list of known packages. The functions share no state and
 * don't call each other. Those with two outputs set both before searching, so input that fits no
 * pattern still leaves them defined. Positions count from 1.
 */
#include "engine/knowledge/packages/PackageNameParts.h"

#include "engine/knowledge/names/NameTextTests.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

const Text kPackageVendorSuffixes[] = {u"inc",     u"ltd",     u"pty",        u"pte",          u"llc",       u"gmbh",
                                       u"sro",     u"software", u"limited",   u"company",      u"foundation", u"technologies",
                                       u"Sarl",    u"corporation", u"incorporated", u"corp",   u"soft"};
const Text kMicrosoftParts[] = {u"microsoft", u"windows", u"."};

bool IsAlnumRun(TextView text) {
  for (char16_t c : text)
    if (!IsLetterOrDigit(c)) return false;
  return true;
}

}  // namespace

void SplitPackageVendorProduct(TextView name, Text& vendor, Text& product) {
  product = Text(name);
  vendor.clear();
  if (FastStartsText(u"microsoft", name) || FastStartsText(u"windows", name)) {
    vendor = u"Microsoft";
    product = TrimToAlphaNum(RemovePrefixes(name, kMicrosoftParts), false);
    return;
  }
  // The text before a dot is taken from the start of the name, so "Contoso.Software.Notes" fails
  // at the first dot and matches at the second: vendor "ContosoSoftware", product "Notes". After
  // three dots the whole name stays the product.
  int32_t from = 2;
  for (int n = 0; n < 3; ++n) {
    const int32_t dot = FastPosText(u".", name, from);
    if (dot <= 0) return;
    const Text before = Copy(name, 1, dot - 1);
    if (FastEndsWithAnyText(kPackageVendorSuffixes, before)) {
      product = CopyFrom(name, dot + 1);
      vendor = KeepLettersAndDigits(before);
      return;
    }
    from = dot + 1;
  }
}

void SplitPackageNameVersion(TextView id, Text& version, Text& name) {
  name = CutAt(id, u"!");
  version.clear();
  int32_t seen = 0;
  for (int32_t i = 1; i <= Length(name) && seen < 6; ++i) {
    const char16_t c = CharAt(name, i);
    if (c != u'_' && c != u'.') continue;
    ++seen;
    if (i <= 5 || !IsDigitNd(CharAt(name, i + 1))) continue;
    version = CutAt(TrimToDigits(CopyFrom(name, i + 1), false), u"_");
    name.resize(static_cast<size_t>(i) - 1);
    // In "Contoso.Notes_8wekyb3d8bbwe" the digit after "_" starts no version: lacking a dot it is
    // emptied, yet the name stays cut to "Contoso.Notes".
    if (version.find(u'.') == Text::npos) version.clear();
    return;
  }
}

Text GetAppxIdBase(TextView id) {
  Text base = CutAt(Trim(id), u"!");
  if (FastStartsText(u"appx", base)) base = CutAt(CutAt(base, u"."), u"_");
  return base;
}

Text StripPackageCodePrefix(TextView name) {
  const int32_t dot = FastPosText(u".", name);
  if (dot < 3 || dot > 16) return Text(name);
  const Text P = Copy(name, 1, dot - 1);
  // "4DF9E0F8" has four digits and goes; "a1b2" has only two, but three changes in four units, and
  // goes as well; "Contoso" has neither and stays.
  int32_t digits = 0, changes = 0;
  for (int32_t i = 1; i <= Length(P); ++i) {
    const char16_t c = CharAt(P, i), next = CharAt(P, i + 1);
    if (IsDigitNd(c)) ++digits;
    if (i < Length(P) && ((IsLetter(c) && IsDigitNd(next)) || (IsDigitNd(c) && IsLetter(next)))) ++changes;
  }
  // Every neighbouring pair a change between letter and digit, as in "a1b2".
  if (digits > 2 || Length(P) <= changes + 1) return CopyFrom(name, dot + 1);
  return Text(name);
}

void SplitPackagePublisherId(TextView name, Text& publisherId, Text& rest) {
  rest = Text(name);
  publisherId.clear();
  if (Length(rest) < 10) return;

  // Drops the first "app" segment with the separator before it: "Contoso.app.Notes" becomes
  // "Contoso.Notes". The length is taken afterwards, as the tests below count from the end.
  for (int32_t i = 1; i + 4 < Length(rest); ++i) {
    if (IsPackageSeparator(CharAt(rest, i)) && TextAt(rest, i + 1, u"app") && IsPackageSeparator(CharAt(rest, i + 4))) {
      rest.erase(static_cast<size_t>(i) - 1, 4);
      break;
    }
  }

  const int32_t L = Length(rest);
  if (L >= 10 && L > 13 && CharAt(rest, L - 13) == u'_' && IsAlnumRun(CopyFrom(rest, L - 12))) {
    publisherId = CopyFrom(rest, L - 12);
    rest = TrimToAlphaNum(Copy(rest, 1, L - 14), true);
    return;
  }
  // Ids of 10 to 15 units are found by walking back over letters and digits to the last "_";
  // another separator on the way ends the search without an id.
  for (int32_t j = L - 1; j >= 5; --j) {
    const char16_t c = CharAt(rest, j);
    if (c == u'_') {
      const Text id = Copy(rest, j + 1, 32);
      if (Length(id) >= 10 && Length(id) <= 15) {
        publisherId = id;
        rest.resize(static_cast<size_t>(j) - 1);
      }
      return;
    }
    if (!IsLetterOrDigit(c)) return;
  }
}
