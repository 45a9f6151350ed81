// A look-up by publisher reads only the programs whose publisher keys can be
// similar to the one asked: it answers exactly the programs a walk of every
// program answers, as publishers are set, changed and cleared.
#include <algorithm>
#include <memory>

#include "engine/discovery/GoldenCorpusFile.h"
#include "engine/discovery/PassFixture.h"
#include "engine/model/index/PublisherIndex.h"

namespace {

// Every look-up of the test is also answered by a walk and compared.
class PublisherIndexCheck : public PassTest {
 protected:
  void SetUp() override {
    PassTest::SetUp();
    SetPublisherIndexCheck(true);
  }
  void TearDown() override {
    SetPublisherIndexCheck(false);
    PassTest::TearDown();
  }

  static TApp* Program(TextView name, TextView publisher) {
    std::shared_ptr<TApp> app = TApp::Create(name);
    app->SetPublisherEx(publisher, u"");
    (*GLOB_AppList)[app->AppID()] = app;
    return app.get();
  }

  static std::vector<Text> NamesOfSimilarPublisher(TextView publisher) {
    std::vector<Text> names;
    for (const TApp* app : AppsOfSimilarPublisher(PublisherKeysOf(publisher))) names.push_back(app->Name());
    std::ranges::sort(names);
    return names;
  }
};

TEST_F(PublisherIndexCheck, EachSimilarityRuleReachesItsProgramsAndAProgramMovesWithItsPublisher) {
  Program(u"Reader", u"Adobe Systems Incorporated");
  Program(u"Air", u"ADOBEAIR Team");  // the common word begins it, though not as a word
  Program(u"Flash", u"Adobe");
  Program(u"Ink", u"Contoso Adobe");
  Program(u"Paint", u"Contoso Software");
  Program(u"Draw", u"contoso softworks");
  TApp* moving = Program(u"Slides", u"Fabrikam Labs");
  Program(u"Nameless", u"");

  struct Case {
    const char16_t* asked;
    std::vector<Text> names;
  };
  const Case cases[] = {
      {u"adobe", {u"Air", u"Flash", u"Reader"}},                 // its common first word begins theirs
      {u"Adobe Reader Team", {u"Air", u"Flash", u"Reader"}},     // and "Adobe" begins it
      {u"Adobe Systems Inc.", {u"Air", u"Flash", u"Reader"}},    // letter keys too
      {u"CONTOSO SOFTWARE GMBH", {u"Draw", u"Paint"}},           // equal letter keys, any case
      {u"Contoso", {}},                                          // a shorter letter key is another key
      {u"Fabrikam Labs", {u"Slides"}},
      {u"Northwind", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(NamesOfSimilarPublisher(c.asked), c.names) << TextToUtf8(c.asked);

  moving->SetPublisherEx(u"Adobe Labs", u"");
  EXPECT_EQ(NamesOfSimilarPublisher(u"Fabrikam Labs"), std::vector<Text>{});
  EXPECT_EQ(NamesOfSimilarPublisher(u"adobe"), (std::vector<Text>{u"Air", u"Flash", u"Reader", u"Slides"}));
  moving->DeleteApp(u"test");
  EXPECT_EQ(NamesOfSimilarPublisher(u"adobe"), (std::vector<Text>{u"Air", u"Flash", u"Reader"}));
  EXPECT_EQ(PublisherIndexMismatches(), 0);
}

// Native only: the checked look-ups walk every program and take minutes under Wine.
// The thousand-program scan is checked with the registration (IncrementalRegistrationTest).
#if !defined(_WIN32)
// The golden corpus's programs, looked up by their publishers and by a name
// that no program has, before and after their publishers change.
TEST_F(PublisherIndexCheck, GoldenProgramsAnswerAsTheWalkWhilePublishersChange) {
  const golden::Corpus corpus = ReadGoldenCorpusFile();
  ASSERT_GT(corpus.apps.size(), 1000u);

  constexpr size_t kPrograms = 800;  // every look-up walks every program
  std::vector<TAppReferenceStrings> programs;
  std::vector<TApp*> made;
  for (size_t i = 0; i < kPrograms; ++i) {
    programs.push_back(corpus.apps[i].ReferenceStrings());
    const TAppReferenceStrings& s = programs.back();
    if (TApp* app = FindApp_AddOrGetApp(s[0], s[3], 1, TStringList(), u"test", TAppType::appNotSet))
      made.push_back(app);
  }
  ASSERT_GT(made.size(), 300u);
  const auto lookUpAll = [&] {
    for (const TAppReferenceStrings& s : programs) {
      for (const Text* publisher : {&s[3], &s[4]}) (void)AppsOfSimilarPublisher(PublisherKeysOf(*publisher));
      if (!s[3].empty()) (void)FindApp_ByName(s[0] + u" Toolkit", s[3]);
    }
  };
  lookUpAll();
  for (size_t i = 0; i < made.size(); ++i) {
    const TAppReferenceStrings& other = programs[(i * 7) % programs.size()];
    if (i % 3 == 0) made[i]->SetPublisherEx(other[3], other[4]);
    if (i % 5 == 0) made[i]->SetPublisher(other[4], u"test");
    if (i % 11 == 0) made[i]->DeleteApp(u"test");
  }
  lookUpAll();
  EXPECT_GT(PublisherIndexLookups(), static_cast<int64_t>(4 * kPrograms));
  EXPECT_EQ(PublisherIndexMismatches(), 0);
}
#endif

}  // namespace
