/*
 * Turns a text into bit masks: one for the fixed words found anywhere in it, two for the fixed
 * places it starts with. The tables hold the patterns, and sets built from them on first use scan
 * a text against a whole table in one call. The constructors of TBCPWords and TBCPPlaces first ask
 * the innermost survey scope for the text; when the scope keeps it, a mask is computed once and
 * stored there, otherwise it is computed for that object alone. The enum values are the bit
 * numbers, so tables and enums must change together.
 */
#include "engine/knowledge/detection/BCPItemWords.h"

#include <array>
#include <iterator>
#include <vector>

#include "engine/knowledge/detection/BCPItemSurvey.h"
#include "engine/knowledge/detection/BCPRules.h"
#include "foundation/search/FastPatternSet.h"

namespace {

// In the order of TBCPWord.
const Text kBCPWordTexts[] = {u"google",
                              u"microsoft",
                              u"edge",
                              u"webview",
                              u"paint.net",
                              u"firefox",
                              u"chrome",
                              u"\\chrome\\extensions\\",
                              u"nativemessaginghosts",
                              u"\\nativemessaginghosts\\",
                              u"\\extensions\\",
                              u"driver",
                              u"\\driver",
                              u"mswmp",
                              u"windows media player",
                              u"windows defender",
                              u"\\software\\",
                              u"macromed",
                              u"paint",
                              u"net",
                              u"pass",
                              u"no chrome offer"};
// Catches a word added to or dropped from only one side. Two swapped entries still compile, and
// Holds would then answer for the wrong word.
static_assert(std::size(kBCPWordTexts) == static_cast<size_t>(TBCPWord::NoChromeOffer) + 1);

// One row of a place table. Several rows may name the same place, which then holds when one of
// them matches.
template <typename TPlace>
struct TPlaceText {
  const char16_t* text;
  TPlace place;
};

const TPlaceText<TBCPStart> kStartTexts[] = {
    {u"c:\\users\\x\\pictures\\", TBCPStart::PersonalFolder},
    {u"c:\\users\\x\\music\\", TBCPStart::PersonalFolder},
    {u"c:\\users\\x\\videos\\", TBCPStart::PersonalFolder},
    {u"c:\\users\\x\\download\\", TBCPStart::PersonalFolder},
    {u"c:\\users\\x\\downloads\\", TBCPStart::PersonalFolder},
    {u"c:\\users\\x\\desktop\\", TBCPStart::Desktop},
    {u"c:\\users\\x\\documents\\", TBCPStart::Documents},
    {u"c:\\program files\\", TBCPStart::ProgramFiles},
    {u"c:\\program file", TBCPStart::ProgramFile},
    {u"hkey_local_machine\\software\\", TBCPStart::HklmSoftware},
    {u"c:\\users\\x\\Google Drive", TBCPStart::GoogleDrive},
    {u"C:\\Windows\\inf\\", TBCPStart::WindowsInf},
    {u"C:\\Windows\\Installer\\{", TBCPStart::WindowsInstallerCode},
    {u"HKEY_CLASSES_ROOT\\", TBCPStart::ClassesRoot},
    {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\ApplicationAssociationToasts\\ : ",
     TBCPStart::AssociationToasts},
    {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\Folders\\ : "
     u"C:\\Program Files\\",
     TBCPStart::InstallerFolders},
    {u"hkey_", TBCPStart::Hkey},
    {u"c:\\PortableApps\\", TBCPStart::PortableApps},
    {u"c:\\", TBCPStart::Drive},
    {u"c:\\users\\", TBCPStart::Users},
};

const TPlaceText<TBCPFolderStart> kFolderStartTexts[] = {
    {u"temp\\", TBCPFolderStart::Temp},
    {u"tmp\\", TBCPFolderStart::Temp},
    {u"temporary", TBCPFolderStart::Temp},
    {u"users\\x\\temp\\", TBCPFolderStart::Temp},
    {u"users\\x\\Appdata\\Local\\temp\\", TBCPFolderStart::Temp},
    {u"users\\x\\Appdata\\Local\\temporary", TBCPFolderStart::Temp},
    {u"users\\x\\Appdata\\Local\\Microsoft\\windows\\inetcache", TBCPFolderStart::Temp},
    {u"users\\x\\Appdata\\Local\\Microsoft\\windows\\tmp", TBCPFolderStart::Temp},
    {u"users\\x\\Appdata\\Local\\Microsoft\\windows\\temp", TBCPFolderStart::Temp},
    {u"users\\x\\Appdata\\Local\\Microsoft\\Internet Explorer\\Domstore", TBCPFolderStart::Temp},
    {u"windows\\temp\\", TBCPFolderStart::Temp},
    {u"windows\\tmp\\", TBCPFolderStart::Temp},
    {u"windows\\prefetch\\", TBCPFolderStart::Temp},
    {u"windows\\", TBCPFolderStart::Windows},
    {u"windows\\temp\\", TBCPFolderStart::WindowsWork},
    {u"windows\\tmp\\", TBCPFolderStart::WindowsWork},
    {u"windows\\prefetch\\", TBCPFolderStart::WindowsWork},
    {u"Windows\\Sys", TBCPFolderStart::WindowsSys},
};

// One prefix set over the texts of one kind of place; a scan's prefixes
// become the places they stand for. Safe across threads once built.
template <typename TPlace, size_t N>
class TPlaceSet {
 public:
  // Row i of the table is pattern i of the set and entry i of FPlaceOf, so a bit found by the set
  // leads straight to its place.
  explicit TPlaceSet(const TPlaceText<TPlace> (&texts)[N]) : FSet(Texts(texts)) {
    for (size_t i = 0; i < N; ++i) FPlaceOf[i] = uint32_t{1} << static_cast<unsigned>(texts[i].place);
  }
  // The result has bit p set when a row of place p matches; rows sharing a place fall together in
  // the same bit.
  uint32_t Scan(TextView text) const {
    uint32_t places = 0;
    // Visits only the set bits: ctz gives the lowest one's row, and found & (found - 1) clears it.
    // With found = 0b10010, rows 1 and 4 are read and the loop ends.
    for (uint64_t found = FSet.Scan(text); found != 0; found &= found - 1)
      places |= FPlaceOf[static_cast<size_t>(__builtin_ctzll(found))];
    return places;
  }

 private:
  static std::vector<Text> Texts(const TPlaceText<TPlace> (&texts)[N]) {
    // The set reports its matches in 64 bits, one for each pattern, so a table cannot grow without
    // bound.
    static_assert(N <= TFastPrefixSet::kMostPatterns);
    std::vector<Text> all;
    for (const auto& t : texts) all.emplace_back(t.text);
    return all;
  }
  TFastPrefixSet FSet;
  std::array<uint32_t, N> FPlaceOf{};
};

std::vector<Text> WordTexts() {
  std::vector<Text> texts(std::begin(kBCPWordTexts), std::end(kBCPWordTexts));
  // The path parts must follow the words: the words fill bits 0 to 21, and HoldsSystemPathPart
  // takes whatever lies from bit 22 up as a path part.
  texts.insert(texts.end(), std::begin(kBCPSystemPathParts), std::end(kBCPSystemPathParts));
  return texts;
}

uint64_t WordsOf(TextView text) {
  static const TFastPatternSet words(WordTexts());
  return words.Scan(text);
}

std::pair<uint32_t, uint32_t> PlacesOf(TextView a) {
  static const TPlaceSet starts(kStartTexts);
  static const TPlaceSet folderStarts(kFolderStartTexts);
  // With three units or fewer nothing is left after the drive, and substr(3) of a shorter text
  // would be out of range, so the folder mask is 0.
  return {starts.Scan(a), a.size() > 3 ? folderStarts.Scan(a.substr(3)) : 0};
}

}  // namespace

// Outside a survey scope, or for a text the scope does not keep, the scan is made anew for each
// object. The answer is the same either way; only the cost differs.
TBCPWords::TBCPWords(TextView text) {
  TBCPTextSurvey* survey = TBCPItemSurveyScope::Find(text);
  if (survey == nullptr) {
    FFound = WordsOf(text);
    return;
  }
  // The optional tells "not scanned yet" from a mask of 0, so a text without words is not scanned
  // again.
  if (!survey->words) survey->words = WordsOf(text);
  FFound = *survey->words;
}

TBCPPlaces::TBCPPlaces(TextView a) {
  TBCPTextSurvey* survey = TBCPItemSurveyScope::Find(a);
  // Three cases: no survey, so compute; already found, so copy; else compute, store in the survey
  // and copy what was stored.
  const std::pair<uint32_t, uint32_t> places =
      survey == nullptr ? PlacesOf(a) : survey->places ? *survey->places : *(survey->places = PlacesOf(a));
  FStarts = places.first;
  FFolderStarts = places.second;
}
