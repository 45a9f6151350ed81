/*
 * Decides whether two names mean the same package by running them through stages, from publisher
 * ids to the loosest likeness. Each stage accepts, rejects or leaves the question open, and
 * rewrites both names in place, so the next one works on what the last left: names without
 * publisher ids, then cleaned vendor and product, then names without versions. The order of the
 * stages therefore matters. If all leave it open, the letters before the first underscore decide.
 */
#include "engine/knowledge/packages/PackageNameComparison.h"

#include <algorithm>

#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/packages/PackageNameCleaning.h"
#include "engine/knowledge/packages/PackageNameParts.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

const Text kFreeWords[] = {u"free"};

char16_t LooseUnit(char16_t c) { return c == u'.' ? u'_' : FoldLower(c); }

bool SameWithoutCodePrefix(TextView a, TextView b) {
  const Text sa = StripPackageCodePrefix(a), sb = StripPackageCodePrefix(b);
  return Length(sa) > 4 && Length(sb) > 4 && FastSameText(sa, sb);
}

bool SameLengthAndLoose(TextView a, TextView b) { return a.size() == b.size() && IsSamePackageNameLoose(a, b); }

// Cut at a "_" after the first character.
Text BeforeUnderscore(TextView text) {
  const size_t at = text.find(u'_', 1);
  return at == TextView::npos ? Text(text) : Trim(text.substr(0, at));
}

// Takes the ids off both names even when nothing is decided. A missing id proves nothing, while
// differing ids reject unless they agree loosely once trimmed to letters.
TRuleVerdict ComparePublisherIds(Text& a, Text& b) {
  Text idA, idB, restA, restB;
  SplitPackagePublisherId(a, idA, restA);
  SplitPackagePublisherId(b, idB, restB);
  a = restA;
  b = restB;
  if (idA.empty() || idB.empty()) return TRuleVerdict::Open;
  if (FastSameText(idA, idB)) {
    // One publisher has many packages, so an equal id is not enough: one name must also begin with
    // the other or hold it as a word, and both must be long enough to be telling.
    if (Length(a) >= 6 && Length(b) >= 6 && Length(idA) >= 10 &&
        (FastStartsText(a, b) || FastStartsText(b, a) || FastContainsWord(a, b) || FastContainsWord(b, a)))
      return TRuleVerdict::Accept;
    return TRuleVerdict::Open;
  }
  return IsSamePackageNameLoose(TrimToLetters(idA, false), TrimToLetters(idB, false)) ? TRuleVerdict::Open
                                                                                      : TRuleVerdict::Reject;
}

TRuleVerdict CompareCleaned(Text& a, Text& b) {
  a = CleanPackageName(a, false);
  b = CleanPackageName(b, false);
  if (Length(a) < 5 || Length(b) < 5) return TRuleVerdict::Reject;
  if (FastStartsText(u"appx", a) || FastStartsText(u"appx", b))
    return FastSameText(a, b) ? TRuleVerdict::Accept : TRuleVerdict::Reject;
  const Text& shorter = a.size() <= b.size() ? a : b;
  const Text& longer = a.size() <= b.size() ? b : a;
  // A long common beginning is enough unless a digit follows it: "ContosoPhotoEdit" (16 units)
  // matches "ContosoPhotoEditor" here, but not "ContosoPhotoEdit2", which may be another product.
  if (Length(shorter) > 15 && FastStartsText(shorter, longer) && !IsDigitNd(CharAt(longer, Length(shorter) + 1)))
    return TRuleVerdict::Accept;
  if (SameWithoutCodePrefix(a, b)) return TRuleVerdict::Accept;

  Text vendorA, vendorB, productA, productB;
  SplitPackageVendorProduct(a, vendorA, productA);
  SplitPackageVendorProduct(b, vendorB, productB);
  a = productA;
  b = productB;
  if (Length(vendorA) > 3 && Length(vendorB) > 3) {
    if (!IsSamePackageNameLoose(Copy(vendorA, 1, 3), Copy(vendorB, 1, 3))) return TRuleVerdict::Reject;
    // Puts three vendor units back in front of the product, so that the later tests on the names'
    // beginnings still see the vendor.
    a = Copy(vendorA, 1, 3) + a;
    b = Copy(vendorB, 1, 3) + b;
  }
  if (Length(a) < 5 || Length(b) < 5) return TRuleVerdict::Reject;
  const int32_t m = std::min(Length(a), Length(b));
  // Short names that differ in a digit at the shorter one's last position are different products:
  // for "Player7" and "Player8", m is 7 and the digits 7 and 8 reject.
  if (m >= 7 && m <= 15) {
    const char16_t ca = CharAt(a, m), cb = CharAt(b, m);
    if (IsDigitNd(ca) && IsDigitNd(cb) && ca != cb) return TRuleVerdict::Reject;
  }
  return SameLengthAndLoose(a, b) ? TRuleVerdict::Accept : TRuleVerdict::Open;
}

TRuleVerdict CompareVersions(Text& a, Text& b) {
  Text versionA, versionB;
  // Passes a copy of the name because the same variable receives the remainder.
  SplitPackageNameVersion(Text(a), versionA, a);
  SplitPackageNameVersion(Text(b), versionB, b);
  auto shortMajor = [](TextView v) { return Length(v) >= 4 && CharAt(v, 2) == u'.'; };
  auto longMajor = [](TextView v) { return Length(v) >= 6 && CharAt(v, 5) == u'.'; };
  // "1.2.3" and "2021.4" follow different numbering schemes, so both versions are cleared and the
  // comparison below is skipped instead of rejecting.
  if ((shortMajor(versionA) && longMajor(versionB)) || (longMajor(versionA) && shortMajor(versionB))) {
    versionA.clear();
    versionB.clear();
  }
  if (Length(versionA) > 2 && Length(versionB) > 2 &&
      !IsSamePackageNameLoose(Copy(versionA, 1, 3), Copy(versionB, 1, 3)))
    return TRuleVerdict::Reject;

  a = RemoveSuffixes(a, kFreeWords);
  b = RemoveSuffixes(b, kFreeWords);
  if (SameWithoutCodePrefix(a, b)) return TRuleVerdict::Accept;
  if (Length(a) < 5 || Length(b) < 5) return TRuleVerdict::Reject;
  if (SameLengthAndLoose(a, b)) return TRuleVerdict::Accept;
  // Names of 5 to 9 units must match in full here. Left open, "Photo1" and "Photo2" would both
  // shrink to "Photo" in the final letters-only test and count as the same.
  if (Length(a) < 10 && Length(b) < 10 && a.size() == b.size() && FastSameText(Copy(a, 1, 5), Copy(b, 1, 5)))
    return FastSameText(a, b) ? TRuleVerdict::Accept : TRuleVerdict::Reject;
  return TRuleVerdict::Open;
}

}  // namespace

bool IsSamePackageNameLoose(TextView a, TextView b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LooseUnit(a[i]) != LooseUnit(b[i])) return false;
  return true;
}

bool IsSamePackageName(TextView A, TextView B) {
  ProcessMessagesThrottled(u"IsSamePackageName");
  Text a = CutAt(Trim(A), u"!"), b = CutAt(Trim(B), u"!");
  if (Length(a) < 5 || Length(b) < 5) return false;
  if (FastStartsText(u"appx", a) && FastStartsText(u"appx", b)) return FastSameText(a, b);

  TRuleVerdict v = ComparePublisherIds(a, b);
  if (v == TRuleVerdict::Open && SameLengthAndLoose(a, b)) v = TRuleVerdict::Accept;
  if (v == TRuleVerdict::Open) v = CompareCleaned(a, b);
  if (v == TRuleVerdict::Open) v = CompareVersions(a, b);
  if (v != TRuleVerdict::Open) return v == TRuleVerdict::Accept;

  // Last resort: digits and punctuation no longer count, so the first three units must agree
  // before the letters are compared.
  if (!FastSameText(Copy(a, 1, 3), Copy(b, 1, 3))) return false;
  a = RemoveSuffixes(KeepLetters(BeforeUnderscore(a)), kFreeWords);
  b = RemoveSuffixes(KeepLetters(BeforeUnderscore(b)), kFreeWords);
  return IsSamePackageNameLoose(a, b);
}
