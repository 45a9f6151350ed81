/*
 * Turns a Store package name or id into an app name and a publisher. GetAppxAppNameAndPub asks the
 * model-id tables first and, when they know neither, passes the pair to AppxIDToAppNameAndPub,
 * which runs it through the helper steps below. Both texts are changed in place: a step may move
 * words from the name to the publisher, and later steps build on that, so their order matters. An
 * empty text means that nothing usable is left. The two pickers at the end choose between rival
 * answers by quality score.
 */
#include "engine/discovery/store/AppxNames.h"

#include "data/lists/AppxLegalForms.h"
#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidDataElem.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/names/NameQualityScores.h"
#include "engine/knowledge/names/TermShapeTests.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "engine/model/attribution/AttributionTerms.h"
#include "engine/model/index/TrimNameEnds.h"
#include "engine/model/store/AppxModelIDData.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kEndPunctuation = u" -_.,";
// Looked for at the end of a first word with no blank before them, as in "AcmeLtd".
const Text kGluedLegalForms[] = {u"llc", u"ltd", u"inc"};
const Text kGluedUpperForms[] = {u"LTD", u"INC"};

bool HasBlank(TextView text) { return text.find(u' ') != TextView::npos; }
// 1-based position of the first blank; 0 for none.
int32_t FirstBlankPos(TextView text) {
  const size_t at = text.find(u' ');
  return at == TextView::npos ? 0 : int32_t(at) + 1;
}
// A text without a blank is returned whole, so callers that mean to split a name test HasBlank as
// well.
Text FirstWordOf(TextView text) {
  const Text t = Trim(text);
  const size_t at = t.find(u' ');
  return at == Text::npos ? t : Trim(TextView(t).substr(0, at));
}
Text LastWordOf(TextView text) {
  const Text t = Trim(text);
  const size_t at = t.rfind(u' ');
  return at == Text::npos ? t : Trim(TextView(t).substr(at + 1));
}
// The trimmed text after the first blank.
Text RestAfterFirstBlank(TextView text) {
  const size_t at = text.find(u' ');
  return at == TextView::npos ? Text() : Trim(text.substr(at + 1));
}
Text Replace(TextView text, TextView from, TextView to) { return ReplaceTextIgnoreCase(text, from, to); }
Text StripEndPunctuation(TextView text) { return TrimCharsFromEnds(text, kEndPunctuation, false, false); }
// Two blanks become one (one pass), then the punctuation goes from both ends.
Text SingleBlanksStripped(TextView text) { return StripEndPunctuation(Replace(text, u"  ", u" ")); }
// A blank before the last three characters: "AcmeLtd" -> "Acme Ltd".
Text SplitLastThree(TextView word) {
  // The word must have at least three characters, or the subtraction wraps around; both callers
  // ask for more than three.
  return Text(word.substr(0, word.size() - 3)) + u" " + Text(word.substr(word.size() - 3));
}
bool IsCommonName(TextView name) { return IsCommonAppName(name, false, false); }

bool EndsWithLegalForm(TextView word) {
  for (TextView form : BuiltinList_AppxLegalForms())
    if (FastEndsText(form, word)) return true;
  return false;
}

// The publisher may rescue a name that is not valid alone; if the joined text fails too, the name
// is emptied.
void MakeValidOrEmpty(Text& name, const Text& publisher) {
  if (!JoinPublisherIntoInvalidName(name, publisher)) name.clear();
}

Text CleanedEnds(TextView text) {
  // Dropping the dash leaves two blanks, which the next step merges: "Notes - Viewer.." becomes
  // "Notes  Viewer." and then "Notes Viewer".
  Text t = Trim(Replace(Replace(text, u"- ", u" "), u"..", u"."));
  return SingleBlanksStripped(t);
}

Text WithCaseFixed(const Text& text) {
  if (!text.empty() && IsAllLowerCase(text)) return CapitalizeWords(text);
  // Capitals are kept up to four characters, as in an acronym: "ACME" stays, "NOTES" becomes
  // "Notes".
  if (text.size() > 4 && IsAllUpperCase(text)) return CapitalizeWords(FastLowerCase(text));
  return text;
}

// Steps 1 to 8: the vendor's parts of the name.
void SplitVendorParts(Text& name, Text& publisher) {
  name = TrimNameEnds(name);
  // The publisher is taken off the front, so "Acme Notes" by "Acme" goes on as "Notes".
  if (!publisher.empty() && FastStartsText(publisher, name)) name = TrimNameEnds(TextView(name).substr(publisher.size()));
  // Only a name without blanks has its dots turned into blanks here. Otherwise they stay for now,
  // because the domain test below needs them.
  if (!HasBlank(name)) name = Replace(name, u".", u" ");

  // A vendor number in front: "1234Vendor Product".
  const int32_t blank = FirstBlankPos(name);
  if (name.size() > 5 && IsNumberChar(name[0]) && IsNumberChar(name[1]) && IsNumberChar(name[2]) &&
      IsNumberChar(name[3]) && blank > 5) {
    const Text prefix = Trim(TextView(name).substr(0, size_t(blank - 1)));
    // A first word that is itself a common publisher keeps its digits.
    if (!IsCommonAppPublisher(prefix)) {
      const Text stripped(TrimToClassView(prefix, false, true, IsLetter));
      if (stripped.size() > 1) {
        // The name loses its digits in either case, but the word becomes the publisher only if
        // none is known and it passes as one. "1234Vendor Product" gives "Vendor Product", with
        // "Vendor" as the publisher if valid.
        if (publisher.empty() && IsValidAppPublisher(stripped)) publisher = stripped;
        name = stripped + u" " + RestAfterFirstBlank(name);
      }
    }
  }
  // A publisher equal to the whole name tells nothing more, and emptying it lets the tests below
  // look for another.
  if (FastSameText(publisher, name)) publisher.clear();

  // A domain in front: "vendor.com App".
  if (publisher.empty() && !FastStartsText(u"microsoft", name)) {
    const size_t dot = name.find(u'.');
    // At least three characters must stand before the dot. In "vendor.com App" the dot is at index
    // 6, so the first 10 characters become the publisher and "App" remains.
    if (dot != Text::npos && dot + 1 > 3 && FastStartsText(u"com", TextView(name).substr(dot + 1))) {
      publisher = name.substr(0, dot + 4);
      name = TrimNameEnds(TextView(name).substr(dot + 4));
    }
  }
  name = SingleBlanksStripped(Replace(name, u".", u" "));

  // A blank position above 3 means a first word of at least three characters. It moves to the
  // publisher only if it is a known one or ends in a legal form.
  if (publisher.empty() && !FastStartsText(u"microsoft", name) && FirstBlankPos(name) > 3) {
    const Text first = FirstWordOf(name);
    if (IsCommonAppPublisher(first) || EndsWithLegalForm(first)) {
      publisher = first;
      name = TrimNameEnds(RestAfterFirstBlank(Trim(name)));
    }
  }
  // Short numbers at the end go one after another: "Notes 1 20" becomes "Notes 1" and then
  // "Notes". "Notes 2048" keeps its four digits, and a single word is left alone.
  for (Text last = LastWordOf(name); HasBlank(name) && last.size() <= 3 && IsAllDigits(last); last = LastWordOf(name))
    name = Trim(TextView(name).substr(0, name.rfind(u' ')));
}

// Step 9 and the ids of step 10; False when the name is an id and is emptied.
bool SplitMicrosoftAndDropIds(Text& name, Text& publisher) {
  if (FastStartsText(u"microsoft", name)) {
    if (publisher.empty()) publisher = kMicrosoftCorporation;
    // "MicrosoftPhotos" -> "Microsoft Photos".
    if (name.size() > 10 && name[9] != u' ') name.insert(9, u" ");
  }
  // Without its dashes, a grouped hexadecimal id can be tested as one run of digits.
  Text noDashes = name;
  std::erase(noDashes, u'-');
  if (LooksLikeHexId(name) || IsHexString(noDashes, false) || name.find(u'=') != Text::npos) {
    name.clear();
    return false;
  }
  return true;
}

// Steps 11 and 12: ids glued to the name, and the "plus" endings.
void DropIdParts(Text& name) {
  const size_t underscore = name.find(u'_');
  // At least three characters must stand before the underscore: "abc_1" is cut to "abc", while
  // "ab_1" stays whole.
  if (underscore != Text::npos && underscore + 1 > 3) name = TrimNameEnds(Trim(TextView(name).substr(0, underscore)));
  if (HasBlank(name)) {
    const Text first = FirstWordOf(name);
    // Hexadecimal words at either end are taken for ids. The first needs at least 4 characters and
    // the last at least 5, so shorter ones stay.
    if (first.size() > 3 && IsHexString(first, false)) name = TrimNameEnds(RestAfterFirstBlank(Trim(name)));
    const Text last = LastWordOf(name);
    if (HasBlank(name) && last.size() > 4 && IsHexString(last, false))
      name = TrimNameEnds(Trim(TextView(name).substr(0, name.rfind(u' '))));
  } else if (FastEndsText(u"plusplus", name)) {
    // The longer ending is tested first, or "NotepadPlusPlus" would end as "NotepadPlus+" and not
    // as "Notepad++".
    name = name.substr(0, name.size() - 8) + u"++";
  } else if (FastEndsText(u"plus", name)) {
    name = name.substr(0, name.size() - 4) + u"+";
  }
}

// Steps 14 to 16: the forms of "Microsoft" in front.
void FixMicrosoftForms(Text& name, Text& publisher) {
  name = ReplaceFirstText(name, u"MicrosoftWindows", u"Microsoft Windows");
  name = ReplaceFirstText(name, u"MicrosoftMicrosoft", u"Microsoft ");
  name = ReplaceFirstText(name, u"Microsoft Microsoft", u"Microsoft ");
  // Puts the vendor in front when only the publisher names it: "Photos" by Microsoft Corporation
  // becomes "Microsoft Photos".
  if (!FastStartsText(u"Microsoft", name) && FastStartsText(u"Microsoft", publisher)) name = u"Microsoft " + name;
  if (publisher.empty() && FastStartsText(u"Microsoft", name)) publisher = kMicrosoftCorporation;
  // "Microsoft WindowsAlarms" -> "Microsoft Windows Alarms".
  if (FastStartsText(u"Microsoft Windows", name)) name.insert(17, u" ");
  // The blank inserted above may double one that was there already or end up last, so blanks are
  // merged and the ends stripped again.
  name = SingleBlanksStripped(Trim(Replace(name, u"..", u".")));
}

// Steps 17 and 18: a legal form after the first word or inside the name.
void SplitLegalForms(Text& name, Text& publisher) {
  if (HasBlank(name)) {
    const Text first = FirstWordOf(name);
    if (first.size() > 3 && FastEndsWithAnyText(kGluedLegalForms, first)) {
      const Text stem = Trim(TextView(first).substr(0, first.size() - 3));
      // The word is split only if its stem is known, which keeps words that merely end in these
      // letters. "AcmeLtd Notes" with a known "Acme" gives the publisher "Acme Ltd" and the name
      // "Notes".
      if (IsCommonAppPublisher(stem) || IsCommonName(stem)) {
        // A valid publisher is kept, though the word leaves the name all the same.
        if (publisher.empty() || !IsValidAppPublisher(publisher)) publisher = SplitLastThree(first);
        name = RestAfterFirstBlank(Trim(name));
      }
    }
  }
  if (!HasBlank(name) || !(FastContainsText(u" ltd ", name) || FastContainsText(u" inc ", name))) return;
  for (TextView form : {TextView(u" ltd "), TextView(u" inc ")}) {
    const int32_t at = FastPosText(form, name);
    // The form must have text before it, since that text is to become the publisher.
    if (at <= 1) continue;
    // In "Acme Ltd Notes" the form is found at position 5: the publisher becomes "Acme" plus "
    // ltd", and the name goes on at index 9 with "Notes".
    if (publisher.empty()) publisher = Trim(TextView(name).substr(0, size_t(at - 1))) + Text(form.substr(0, 4));
    name = Trim(TextView(name).substr(size_t(at - 1) + form.size()));
  }
  name = Trim(Replace(Replace(name, u".", u" "), u"  ", u" "));
}

// Steps 24 to 29: doubled words, the publisher in front, and known remnants.
void DropRepeats(Text& name, Text& publisher) {
  const int32_t blank = FirstBlankPos(name);
  if (blank > 3) {
    const TextView word = TextView(name).substr(0, size_t(blank - 1));
    const TextView after = TextView(name).substr(size_t(blank));
    // The next word need only begin with the first one: "Acme Acme Notes" becomes "Acme Notes",
    // and "Note Notebook" becomes "Notebook".
    if (FastStartsText(word, after)) name = Trim(after);
  }
  if (publisher.size() > 4 && !FastSameText(publisher, name)) {
    // Package names write the publisher without blanks, so it is compared that way: "Acme Soft" is
    // taken off the front of "AcmeSoftNotes" and leaves "Notes".
    Text joined = publisher;
    std::erase(joined, u' ');
    const Text bare(AlphaNumSpan(joined));
    if (FastStartsText(joined, name))
      name = Trim(TextView(name).substr(joined.size()));
    else if (FastStartsText(bare, name))
      name = Trim(TextView(name).substr(bare.size()));
  }
  // Unlike the split in SplitLegalForms, this one does not ask whether the stem is known, but it
  // runs only while there is no publisher: "AcmeLTD Viewer" gives "Acme LTD" and "Viewer".
  if (publisher.empty() && HasBlank(name)) {
    const Text first = FirstWordOf(name);
    if (first.size() > 3 && FastEndsWithAnyText(kGluedUpperForms, first)) {
      name = RestAfterFirstBlank(Trim(name));
      publisher = SplitLastThree(first);
    }
  }
  FixAppxSpellings(name, publisher);
  // A last word that is no valid part of a name is dropped only if what stands before it is a
  // common name; otherwise the name stays whole.
  if (!IsCommonName(name) && HasBlank(name) && IsInvalidDataElem(LastWordOf(name))) {
    const Text whole = Trim(name);
    const Text before = Trim(TextView(whole).substr(0, whole.rfind(u' ')));
    if (IsCommonName(before)) name = before;
  }
}

}  // namespace

void FixAppxSpellings(Text& name, Text& publisher) {
  constexpr TextView kDoubled = u"Microsoft CorporationII";
  if (FastStartsText(kDoubled, publisher)) publisher = kMicrosoftCorporation;
  if (FastStartsText(kDoubled, name)) {
    publisher = kMicrosoftCorporation;
    // The first 21 characters are "Microsoft Corporation", and the two erased after them are the
    // "II". The next test then shortens the result further.
    name.erase(21, 2);
  }
  // Removes the 11 letters of "Corporation" behind "Microsoft ". The two blanks this can leave are
  // merged by CleanedEnds at the end of AppxIDToAppNameAndPub.
  if (FastStartsText(kMicrosoftCorporation, name)) name.erase(10, 11);
  // "Linked Infor Windows" -> "LinkedIn for Windows".
  if (FastStartsText(u"Linked Infor", name)) {
    name.erase(6, 1);
    name.insert(8, u" ");
  }
}

// Both texts are input and output: a publisher passed in steers the splitting, and an empty one is
// looked for along the way.
void AppxIDToAppNameAndPub(Text& name, Text& publisher) {
  SplitVendorParts(name, publisher);
  // An id leaves the name empty and ends the work here; the publisher keeps what the first step
  // found.
  if (!SplitMicrosoftAndDropIds(name, publisher)) return;
  DropIdParts(name);
  MakeValidOrEmpty(name, publisher);
  FixMicrosoftForms(name, publisher);
  SplitLegalForms(name, publisher);
  if (!HasBlank(name)) {
    // "plusplus" must stand before "plus" so that the longer ending is split off whole. One ending
    // is enough: "MediaPlayer" becomes "Media Player", while "Player" alone is not longer than its
    // ending and stays.
    for (TextView ending : {u"plusplus", u"plus", u"player", u"client", u"music", u"beta"}) {
      if (name.size() > ending.size() && FastEndsText(ending, name)) {
        name.insert(name.size() - ending.size(), u" ");
        break;
      }
    }
  }
  // An invalid publisher is emptied first so that the lookup by name gets its turn. The name is
  // checked after that, because it may need the publisher found here in front of it.
  if (!IsValidAppPublisher(publisher)) publisher.clear();
  if (publisher.empty()) publisher = GetPublisherForAppName(name);
  MakeValidOrEmpty(name, publisher);
  if (name.empty()) return;
  // Common names keep their spelling even when their capitals look like word breaks.
  if (!IsAllLowerCase(name) && IsCamelCaseName(name) && !IsCommonName(name))
    name = InsertSpacesAtCaseChanges(name, true);
  // One of these words alone names no app.
  if (FastSameText(name, u"Microsoft") || FastSameText(name, u"Windows")) name.clear();
  DropRepeats(name, publisher);
  name = WithCaseFixed(CleanedEnds(name));
  publisher = WithCaseFixed(CleanedEnds(publisher));
}

// True means that the name is valid on return, either as it was or with the publisher in front: if
// "Reader" fails, "Acme Reader" is tried. On false the name is unchanged, and the caller decides
// what to do with it.
bool JoinPublisherIntoInvalidName(Text& name, TextView publisher) {
  if (IsValidAppName(name)) return true;
  if (name.empty() || publisher.empty()) return false;
  Text joined = Text(publisher) + u" " + name;
  if (!IsValidAppName(joined)) return false;
  name = std::move(joined);
  return true;
}

// The tables are asked only when the name still looks like a package name. One answer, name or
// publisher, is enough to return, and the other text then keeps the caller's value.
void GetAppxAppNameAndPub(Text& name, Text& publisher, bool& fromTables) {
  fromTables = false;
  if (IsLikelyPackageName(name, false)) {
    TStringList ids;
    ids.Add(name);
    const Text tableName = GetAppxModelIDData(u"GLOB_AppxModelIDToName", ids);
    const Text tablePub = GetAppxModelIDData(u"GLOB_AppxModelIDToPub", ids);
    if (!tableName.empty()) name = tableName;
    if (!tablePub.empty()) publisher = tablePub;
    fromTables = !tableName.empty() || !tablePub.empty();
    if (fromTables) return;
  }
  AppxIDToAppNameAndPub(name, publisher);
  // The lookup's answer is taken only if it is valid itself.
  if (!IsValidAppPublisher(publisher)) {
    const Text known = GetPublisherForAppName(name);
    if (IsValidAppPublisher(known)) publisher = known;
  }
  MakeValidOrEmpty(name, publisher);
}

void GetAppxAppNameAndPub(Text& name, Text& publisher) {
  bool fromTables = false;
  GetAppxAppNameAndPub(name, publisher, fromTables);
}

bool BeginsWithMicrosoftOrWindows(TextView text) {
  return FastStartsText(u"microsoft", text) || FastStartsText(u"windows", text);
}

Text PickBetterAppName(TextView first, TextView second) {
  // A tie goes to the second name, so callers put the one they would rather keep there.
  return Text(GetAppNameQualityScore(first) > GetAppNameQualityScore(second) ? first : second);
}

Text PickBetterPublisher(TextView first, TextView second) {
  // Equal scores give the second publisher, as with the names.
  return Text(GetPublisherQualityScore(first) > GetPublisherQualityScore(second) ? first : second);
}
