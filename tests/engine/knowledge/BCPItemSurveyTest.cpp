// What the rules find in an item's texts: the places A starts with, the
// system path parts, and the findings a run of the rules keeps for its very
// texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/knowledge/detection/BCPItemSurvey.h"
#include "engine/knowledge/detection/BCPItemWords.h"
#include "engine/knowledge/detection/BCPRules.h"
#include "engine/knowledge/detection/BCPTableHits.h"
#include "engine/knowledge/detection/BCPTables.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

constexpr TBCPStart kAllStarts[] = {
    TBCPStart::PersonalFolder, TBCPStart::Desktop,      TBCPStart::Documents,     TBCPStart::ProgramFiles,
    TBCPStart::ProgramFile,    TBCPStart::HklmSoftware, TBCPStart::GoogleDrive,   TBCPStart::WindowsInf,
    TBCPStart::WindowsInstallerCode, TBCPStart::ClassesRoot, TBCPStart::AssociationToasts,
    TBCPStart::InstallerFolders, TBCPStart::Hkey, TBCPStart::PortableApps, TBCPStart::Drive, TBCPStart::Users};
constexpr TBCPFolderStart kAllFolderStarts[] = {TBCPFolderStart::Temp, TBCPFolderStart::Windows,
                                                TBCPFolderStart::WindowsWork, TBCPFolderStart::WindowsSys};

template <typename T>
bool Listed(const std::vector<T>& list, T value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Case is ignored, a start must be there whole, and the folder starts are
// looked for past any three units, not only past "c:\".
TEST(BCPItemSurveyTest, PlacesAStartsWith) {
  using S = TBCPStart;
  using F = TBCPFolderStart;
  const struct {
    Text a;
    std::vector<TBCPStart> starts;
    std::vector<TBCPFolderStart> folderStarts;
  } cases[] = {
      {u"C:\\USERS\\X\\DESKTOP\\tool.exe", {S::Desktop, S::Drive, S::Users}, {}},
      {u"c:\\users\\x\\desktop", {S::Drive, S::Users}, {}},
      {u"c:\\users\\x\\Downloads\\setup.exe", {S::PersonalFolder, S::Drive, S::Users}, {}},
      {u"c:\\program files (x86)\\tool", {S::ProgramFile, S::Drive}, {}},
      {u"c:\\Program Files\\tool", {S::ProgramFiles, S::ProgramFile, S::Drive}, {}},
      {u"hkey_local_machine\\SOFTWARE\\tool", {S::HklmSoftware, S::Hkey}, {}},
      {u"c:\\", {S::Drive}, {}},
      {u"c:", {}, {}},
      {u"", {}, {}},
      {u"d:\\Temp\\x.tmp", {}, {F::Temp}},
      {u"c:\\WINDOWS\\temp\\x.tmp", {S::Drive}, {F::Temp, F::Windows, F::WindowsWork}},
      {u"c:\\windows\\system32\\x.dll", {S::Drive}, {F::Windows, F::WindowsSys}},
      {u"c:\\windows\\installer\\{1}", {S::WindowsInstallerCode, S::Drive}, {F::Windows}},
      {u"c:\\windowsx", {S::Drive}, {}},
  };
  for (const auto& c : cases) {
    const TBCPPlaces places(c.a);
    for (const TBCPStart start : kAllStarts) {
      EXPECT_EQ(places.Starts(start), Listed(c.starts, start))
          << ::testing::PrintToString(c.a) << " start " << static_cast<int>(start);
    }
    for (const TBCPFolderStart start : kAllFolderStarts) {
      EXPECT_EQ(places.FolderStarts(start), Listed(c.folderStarts, start))
          << ::testing::PrintToString(c.a) << " folder start " << static_cast<int>(start);
    }
  }
}

// A view of part of a surveyed text, or an equal text elsewhere, is not the
// surveyed text; hits found before the tables were rebuilt are found again.
TEST(BCPItemSurveyTest, FindingsHoldForTheVeryTextsAndTheirTables) {
  BCP_EnsureData();
  const Text b = u"google\\chrome\\quillwriter";
  const Text a = u"c:\\users\\x\\desktop\\google";
  const TBCPItemSurveyScope survey(b, a);
  EXPECT_TRUE(TBCPWords(b).Holds(TBCPWord::Chrome));
  EXPECT_FALSE(TBCPWords(TextView(b).substr(0, 6)).Holds(TBCPWord::Chrome));
  EXPECT_TRUE(TBCPPlaces(a).Starts(TBCPStart::Desktop));
  EXPECT_FALSE(TBCPPlaces(TextView(a).substr(0, 12)).Starts(TBCPStart::Desktop));
  EXPECT_FALSE(TBCPTableHits(b).Finds(TBCPTableSearch::RTRA));

  engine::TBCPSourceLines lines;
  lines.ReservedTerms = {u"quillwriter=>contoso"};
  engine::BuildBCPTables(lines);
  EXPECT_TRUE(TBCPTableHits(b).Finds(TBCPTableSearch::RTRA));
  BCP_InitData();  // back to the built-in tables for the other tests
  EXPECT_FALSE(TBCPTableHits(b).Finds(TBCPTableSearch::RTRA));
}

// The system path parts are found with an item's words as their own search
// finds them: in any case, whole, anywhere in the text.
TEST(BCPItemSurveyTest, SystemPathPartsAsTheirSearchFindsThem) {
  BCP_EnsureData();
  std::vector<Text> texts = {u"", u"c:\\program", u"hkey_classes_root\\x"};
  for (const Text& part : kBCPSystemPathParts) {
    texts.push_back(u"c:\\x" + FastUpperCase(part) + u"y");
    texts.push_back(part.substr(1));
    texts.push_back(part.substr(0, part.size() - 1));
  }
  for (const Text& text : texts) {
    EXPECT_EQ(BCP_HasSystemPathPart(text), GLOB_BCP_SystemPathParts->HasMatch(text)) << ::testing::PrintToString(text);
    const TBCPItemSurveyScope survey(text, text);
    EXPECT_EQ(BCP_HasSystemPathPart(text), GLOB_BCP_SystemPathParts->HasMatch(text)) << ::testing::PrintToString(text);
  }
}
