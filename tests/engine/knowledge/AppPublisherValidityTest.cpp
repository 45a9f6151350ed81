// Which texts may serve as a program's publisher.
#include <gtest/gtest.h>

#include "VerdictCases.h"
#include "engine/knowledge/names/AppPublisherValidity.h"

namespace {

// Runs each table against the core rule instead of IsValidAppPublisher, so neither a kept verdict
// nor a publisher added with AddKnownGoodAppPub can change what a row answers.
void ExpectPublishers(std::initializer_list<VerdictCase> cases) { ExpectVerdicts(IsValidAppPublisherCore, cases); }

// A company suffix is not required: Igor Pavlov passes without one. Commas, dots and plus signs
// inside a name do no harm either. The last row passes in Cyrillic, so the script alone is no
// ground for refusal.
TEST(IsValidAppPublisher, RealPublishersWithCompanySuffixes) {
  ExpectPublishers({
      {u"Microsoft Corporation", true},
      {u"Google LLC", true},
      {u"Oracle Corporation", true},
      {u"win.rar GmbH", true},
      {u"Contoso, Inc.", true},
      {u"Epic Games, Inc.", true},
      {u"Realtek Semiconductor Corp.", true},
      {u"Piriform Software Ltd", true},
      {u"Python Software Foundation", true},
      {u"The GIMP Team", true},
      {u"Notepad++ Team", true},
      {u"Igor Pavlov", true},
      {u"Dominik Reichl", true},
      {u"Vivaldi Technologies AS", true},
      {u"Intel(R) Corporation", false},  // a bracketed mark right before ")"
      {u"\u041E\u041E\u041E \"\u042F\u043D\u0434\u0435\u043A\u0441\"", false},  // ends with a quote
      {u"\u042F\u043D\u0434\u0435\u043A\u0441", true},
  });
}

// The slashes and the colon of an address are accepted, but a blank is not, although blanks are
// ordinary in names such as Google LLC. The address without "/a b" passes, which pins the refusal
// on that tail.
TEST(IsValidAppPublisher, WebAddressesAndDomains) {
  ExpectPublishers({
      {u"https://www.videolan.org/", true},
      {u"http://www.contoso.com", true},
      {u"www.contoso.com", true},
      {u"http://www.contoso.com/a b", false},   // a blank
      {u"http://contoso..com", false},          // doubled dot
      {u"https://www.contoso.com/~dev", false},  // "~"
      {u"contoso.com", true},
      {u"GOG.com", true},
      {u"contoso.-app.com", false},  // punctuation that is not clean
      {u"contoso.co.uk", true},
      {u"PortableApps.com", true},
  });
}

TEST(IsValidAppPublisher, ShortPublishersNeedTheCommonSet) {
  ExpectPublishers({{u"Valve", true}, {u"HP", false}, {u"Intel", true}, {u" intel ", false}, {u"Abcd", false}});
  // Four letters, as in the refused Abcd, yet this one passes: length alone does not refuse a
  // short name that is in the common set.
  EXPECT_TRUE(IsValidAppPublisherCore(u"Dell"));
}

// Near pairs mark the edges. Microsoft passes alone but not with Windows after it, and a colon
// passes inside a text but not at its end. Notepad is refused while Notepad++ Team passes above,
// so a shipped program's name does not spoil a longer text.
TEST(IsValidAppPublisher, Junk) {
  ExpectPublishers({
      {u"Microsoft", true},
      {u"Microsoft Windows", false},
      {u"MicrosoftWindows Publisher", false},
      {u"Notepad", false},  // a program that ships with Windows
      {u"Unknown", false},
      {u"N/A", false},
      {u"1.0.0", false},
      {u"Copyright 2020", false},
      {u"Copyright (c) Contoso", false},
      {u"Contoso Software (x64)", false},
      {u"Contoso (Version 2)", false},
      {u"Contoso(build 12)", false},
      {u"Steam", false},
      {u"Contoso &amp; Sons", false},
      {u"{26A24AE4-039D-4CA4-87B4-2F64180421F0}", false},
      {u"Contoso  Ltd", false},  // doubled blank
      {u"Contoso 64 bit", false},
      {u"Contoso 1 2 3", false},
      {u"C:\\Program Files\\Contoso", false},
      {u"See the license file", false},
      {u"The MIT license", false},
      {u"Contoso:", false},
      {u"Contoso: Tools", true},  // only the listed markers reject; a plain ":" passes
  });
}

// A file-type word at the end counts when something other than a letter or
// digit stands right before it.
TEST(IsValidAppPublisher, FileTypeEndings) {
  // In Dexe a letter and in 2exe a digit stands right before exe, so both pass. The blank, hyphen
  // and dot of the refused rows leave the word on its own, and LNK and Vxd show that its case does
  // not matter.
  ExpectPublishers({{u"Contoso exe", false},
                    {u"Contoso-dll", false},
                    {u"Contoso Setup.inf", false},
                    {u"Contoso Labs LNK", false},
                    {u"Contoso Vxd", false},
                    {u"Contoso Annex", true},
                    {u"Contoso Dexe", true},
                    {u"Contoso 2exe", true}});
}

TEST(IsValidAppPublisher, OneWordPublishers) {
  // Contosoworldwidetools has 21 letters, 3 over the limit. Contosouser has 11 and A1234567 has 8
  // characters, so those two are refused for what they contain and not for their length.
  ExpectPublishers({{u"Contoso", true},
                    {u"Contoso_Tools", false},
                    {u"Contoso\\Tools", false},
                    {u"Contosoworldwidetools", false},  // longer than 18
                    {u"Contosouser", false},
                    {u"Mozilla", true},
                    {u"A1234567", false}});
}

// The verdicts kept by publisher are the rules' own, however often and in whatever case one is asked.
TEST(IsValidAppPublisher, KeptVerdictsAnswerAsTheRules) {
  // One publisher comes in two spellings, so a verdict kept for the first may answer the second.
  // Accepted and refused texts are mixed so that both kinds of verdict get kept.
  const TextView publishers[] = {u"Contoso, Inc.", u"contoso, inc.", u"Contoso_Tools", u"Intel(R) Corporation",
                                 u"www.contoso.com", u"http://contoso..com", u"Mozilla", u"A1234567"};
  // The first round can fill the store and the second asks for the same texts again, so a verdict
  // altered by being kept would now differ from the core rule.
  for (int round = 0; round < 2; ++round)
    for (const TextView publisher : publishers)
      EXPECT_EQ(IsValidAppPublisher(publisher), IsValidAppPublisherCore(publisher))
          << TextToUtf8(publisher) << " round " << round;
}

TEST(IsValidAppPublisher, KnownGoodPublishersPassWithoutHeuristics) {
  // Asked before the addition on purpose: a refusal may already be kept, and the addition has to
  // win over it.
  EXPECT_FALSE(IsValidAppPublisher(u"Contoso Games (1)"));
  AddKnownGoodAppPub(u"Contoso Games (1)");
  EXPECT_TRUE(IsValidAppPublisher(u"CONTOSO GAMES (1)"));
  // Known good publishers count only in IsValidAppPublisher; the core rule goes on refusing the
  // same text.
  EXPECT_FALSE(IsValidAppPublisherCore(u"Contoso Games (1)"));
}

}  // namespace
