#include "data/BuiltinTranslationData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "foundation/containers/StringList.h"
#include "platform/fake/FakeMachine.h"
#include "ui/translation/TransCaches.h"
#include "ui/translation/TransLanguageNames.h"
#include "ui/translation/TransLoader.h"
#include "ui/translation/TransTranslate.h"

namespace {

// Sections by saved language name, each the ids it gives, in order of appearance.
std::map<Text, std::vector<Text>> Sections(TextView decoded, std::vector<Text>& order) {
  std::map<Text, std::vector<Text>> sections;
  TStringList lines;
  lines.SetText(decoded);
  Text current;
  for (const Text& line : lines) {
    if (line.empty()) continue;
    if (line.front() == u'[') {
      current = line.substr(1, line.size() - 2);
      order.push_back(current);
      sections[current];
      continue;
    }
    sections[current].push_back(line.substr(0, line.find(u'=')));
  }
  return sections;
}

TEST(BuiltinTranslationData, EveryLanguageCarriesEveryIdInTheTablesOrder) {
  const Text decoded = Init_Translation_DecodeBase64(BuiltinTranslationData());
  ASSERT_FALSE(decoded.empty());
  EXPECT_EQ(decoded.substr(0, 8), u"\r\n\r\n\r\n\r\n");

  std::vector<Text> order;
  const auto sections = Sections(decoded, order);
  ASSERT_EQ(order.size(), Trans_LanguageNames.size());
  for (size_t i = 0; i < order.size(); ++i)
    EXPECT_EQ(order[i], Trans_SavedLanguageName(Trans_LanguageNames[i].EnglishName));

  const std::vector<Text>& english = sections.at(u"English");
  const std::set<Text> englishIds(english.begin(), english.end());
  EXPECT_EQ(englishIds.size(), english.size()) << "an id given twice";
  EXPECT_GE(english.size(), 160u);
  for (const auto& [name, ids] : sections) {
    EXPECT_EQ(std::set<Text>(ids.begin(), ids.end()), englishIds) << TextToUtf8(name);
    EXPECT_EQ(ids.size(), english.size()) << TextToUtf8(name);
    for (const Text& id : ids) EXPECT_EQ(id.size(), 12u) << TextToUtf8(name);
  }
}

TEST(BuiltinTranslationData, ASavedNameWithAnUnderscoreLoadsItsLanguage) {
  platform::FakeMachine machine;
  platform::ScopedMachine scope(machine);
  Init_TranslationCaches();
  TTranslationLoader loader;
  loader.Init_Translation_FromInternal(u"Chinese_Simplified");
  EXPECT_EQ(Trans_Translate(u"Close", u"uninstaller.btn-close"), u"关闭");
  loader.Init_Translation_FromInternal(u"German");
  EXPECT_EQ(Trans_TranslateOne(u"Version {1}", u"uninstaller.check-version-x", u"2.1"),
            u"Version 2.1 - Hier klicken, um die neueste Version zu prüfen");
  // The language's own line breaks and arguments come through.
  const Text names[] = {u"A"};
  const Text confirm = Trans_Translate(u"x", u"Uninstaller.confirm-uninstall-ex-x", names);
  EXPECT_EQ(confirm.substr(0, 45), u"Sie sind dabei, Folgendes zu deinstallieren: ");
  EXPECT_NE(confirm.find(u"A\r\n\r\nBitte"), Text::npos);
  GLOB_TransStringsCache->Clear();
}

}  // namespace
