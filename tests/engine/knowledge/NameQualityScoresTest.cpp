// Quality scores of candidate names and publishers.
#include <gtest/gtest.h>

#include "engine/knowledge/names/NameQualityScores.h"

namespace {

struct ScoreCase {
  const char16_t* text;
  int32_t score;
};

TEST(GetAppNameQualityScore, ScoresOfRealNames) {
  const ScoreCase cases[] = {
      {u"Google Chrome", 18},
      {u"Mozilla Firefox", 20},
      {u"MOZILLA FIREFOX", 8},  // 15 halved: 7.5 goes to 8
      {u"blender", 2},          // 5 halved: 2.5 goes to 2
      {u"filezilla", 4},        // 7 halved: 3.5 goes to 4
      {u"Update for KB2504637", -4},
      {u"setup.exe", -9},  // invalid: minus the length
      {u"", 0},
  };
  for (const ScoreCase& c : cases) EXPECT_EQ(GetAppNameQualityScore(c.text), c.score) << TextToUtf8(c.text);
}

TEST(GetAppNameQualityScore, PlainNamesBeatDecoratedOnes) {
  EXPECT_GT(GetAppNameQualityScore(u"Mozilla Firefox"), GetAppNameQualityScore(u"Mozilla Firefox (x64 en-US)"));
  EXPECT_GT(GetAppNameQualityScore(u"Mozilla Firefox"), GetAppNameQualityScore(u"mozilla firefox"));
  EXPECT_GT(GetAppNameQualityScore(u"Notepad++"), GetAppNameQualityScore(u"Notepad++ (64-bit x64)"));
  // Among invalid texts the shorter one scores higher.
  EXPECT_GT(GetAppNameQualityScore(u"a.exe"), GetAppNameQualityScore(u"setup.exe"));
}

TEST(GetPublisherQualityScore, ScoresOfRealPublishers) {
  const ScoreCase cases[] = {
      {u"Microsoft Corporation", 52},
      {u"Piriform Software Ltd", 75},
      {u"Igor Pavlov", 16},
      {u"The GIMP Team", 8},
      {u"Contoso, Inc.", 11},
      {u"contoso.com", 5},  // (11 - 2) halved: 4.5 goes to 4
      {u"AVG", 0},  // valid, but too short to score
      {u"Dell", 8},
      {u"HP", -2},
      {u"Unknown", -7},
  };
  for (const ScoreCase& c : cases) EXPECT_EQ(GetPublisherQualityScore(c.text), c.score) << TextToUtf8(c.text);
}

TEST(GetPublisherQualityScore, FirmNamesBeatBareOnes) {
  EXPECT_GT(GetPublisherQualityScore(u"Microsoft Corporation"), GetPublisherQualityScore(u"Microsoft"));
  EXPECT_GT(GetPublisherQualityScore(u"Google LLC"), GetPublisherQualityScore(u"GOOGLE LLC"));
}

}  // namespace
