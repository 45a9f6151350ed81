/*
 * Checks how references to texts inside app packages are resolved, with a fake platform that
 * counts the lookups reaching it. ResolveAppxResourceString may answer from built-in data or from
 * what earlier calls left in the caches, and the platform is asked only when neither helps. Most
 * cases therefore assert the call count beside the text, since a right text alone would not show
 * where it came from. The caches outlast a case, while the machine and its counter are new for
 * each one.
 */
#include <gtest/gtest.h>

#include "engine/knowledge/packages/IndirectStrings.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "HelperUnitSetup.h"
#include "platform/fake/FakeMachine.h"

namespace {

// Counts the questions that reach the platform.
class CountingStrings : public platform::ResourceStrings {
 public:
  // Counts before passing the question on, so a lookup that fails is counted like one that
  // succeeds.
  platform::Status LoadIndirect(std::u16string_view source, std::u16string& text) override {
    ++calls;
    return answers.LoadIndirect(source, text);
  }
  platform::FakeResourceStrings answers;
  int calls = 0;
};

// Hands out the counting strings in place of the fake machine's own, so a lookup made through the
// scoped machine is counted.
class StringsCountingMachine : public platform::FakeMachine {
 public:
  platform::ResourceStrings& resourceStrings() override { return counted; }
  CountingStrings counted;
};

// The caches live for the run, so every case uses packages of its own.
class IndirectStringsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitHelperUnitOnEmptyMachine(); }
  StringsCountingMachine machine;
  // Declared after the machine because it refers to it: members are built in this order and
  // destroyed in reverse.
  platform::ScopedMachine scoped{machine};
  // Keyed by the complete braced reference, "@{package?resource}", as the platform is asked for
  // it.
  std::map<std::u16string, std::u16string>& answers() { return machine.counted.answers.strings; }
};

TEST_F(IndirectStringsTest, NonPackageReferencesNeverReachThePlatform) {
  const char16_t* refs[] = {
      u"ms-resource://Vendor.One/Resources/AppName",
      u"@{Vendor.One?ms-resource://Vendor.One/Resources/AppName}",  // neither "_neutral" nor "_x"
      u"_x",                                                          // 7 characters or fewer
  };
  for (const char16_t* ref : refs) {
    EXPECT_EQ(ResolveAppxResourceString(ref), u"");
    EXPECT_EQ(ResolveIndirectString(ref, u"/Resources/AppName", u"AppName"), u"");
  }
  EXPECT_EQ(machine.counted.calls, 0);
}

TEST_F(IndirectStringsTest, UnbracedReferenceSharesTheBracedOnesAnswer) {
  // Only the braced form is stored, so the unbraced call below finds it only if the braces are
  // added first. The blanks around the stored text must be gone from the answer.
  answers()[u"@{Vendor.Two_1.0.0.0_x64__abcdefghijkmn?ms-resource://Vendor.Two/Resources/AppName}"] = u" Vendor Two ";
  EXPECT_EQ(ResolveAppxResourceString(u"Vendor.Two_1.0.0.0_x64__abcdefghijkmn?ms-resource://Vendor.Two/Resources/AppName"),
            u"Vendor Two");
  EXPECT_EQ(ResolveAppxResourceString(u"@{Vendor.Two_1.0.0.0_x64__abcdefghijkmn?ms-resource://Vendor.Two/Resources/AppName}"),
            u"Vendor Two");
  EXPECT_EQ(machine.counted.calls, 1);
}

TEST_F(IndirectStringsTest, SamePackageAndKindShareOneAnswer) {
  answers()[u"@{Vendor.Three_2.0.0.0_neutral__abcdefghijkmn?ms-resource://Vendor.Three/Resources/AppName}"] = u"Three";
  EXPECT_EQ(ResolveAppxResourceString(u"@{Vendor.Three_2.0.0.0_neutral__abcdefghijkmn?ms-resource://Vendor.Three/Resources/AppName}"),
            u"Three");
  // Another resource of the same kind (its name ends in "Name") and another version of the package.
  EXPECT_EQ(ResolveAppxResourceString(u"@{Vendor.Three_2.1.0.0_x64__abcdefghijkmn?ms-resource://Vendor.Three/Resources/DisplayName}"),
            u"Three");
  EXPECT_EQ(machine.counted.calls, 1);
}

TEST_F(IndirectStringsTest, FailuresAreRememberedByFullReference) {
  // No answer is set for this reference, so the first call fails at the platform; the second must
  // give the same empty text without asking again.
  const char16_t* ref = u"@{Vendor.Four_1.0.0.0_x64__abcdefghijkmn?ms-resource://Vendor.Four/Resources/AppName}";
  EXPECT_EQ(ResolveAppxResourceString(ref), u"");
  EXPECT_EQ(ResolveAppxResourceString(ref), u"");
  EXPECT_EQ(machine.counted.calls, 1);
}

TEST_F(IndirectStringsTest, WindowsOwnPackagesAnswerFromTheBuiltinData) {
  EXPECT_EQ(ResolveAppxResourceString(u"@{Microsoft.WindowsCalculator_11.2210.0.0_x64__8wekyb3d8bbwe"
                                      u"?ms-resource://Microsoft.WindowsCalculator/Resources/AppStoreName}"),
            u"Windows Calculator");
  EXPECT_EQ(ResolveAppxResourceString(u"@{Microsoft.WindowsCalculator_11.2210.0.0_x64__8wekyb3d8bbwe"
                                      u"?ms-resource://Microsoft.WindowsCalculator/Resources/PublisherDisplayName}"),
            u"Microsoft Corporation");
  EXPECT_EQ(machine.counted.calls, 0);
}

TEST_F(IndirectStringsTest, ResourceNameDecidesTheKind) {
  // One package with three resources: a cache keyed by package alone would give the logo's text to
  // all of them. PublisherDisplayName also ends in "Name", yet has to count as publisher and not
  // as app name.
  const char16_t* base = u"@{Vendor.Five_1.0.0.0_x64__abcdefghijkmn?ms-resource://Vendor.Five";
  answers()[Text(base) + u"/Files/Assets/Logo.png}"] = u"logo";
  answers()[Text(base) + u"/Resources/PublisherDisplayName}"] = u"Vendor Five Ltd";
  answers()[Text(base) + u"/Resources/AppTitle}"] = u"Five";
  EXPECT_EQ(ResolveAppxResourceString(Text(base) + u"/Files/Assets/Logo.png}"), u"logo");
  EXPECT_EQ(ResolveAppxResourceString(Text(base) + u"/Resources/PublisherDisplayName}"), u"Vendor Five Ltd");
  EXPECT_EQ(ResolveAppxResourceString(Text(base) + u"/Resources/AppTitle}"), u"Five");
  Text value;
  EXPECT_TRUE(GLOB_MSResStrCache2->TryGetValue(u"vendor.five:icon", value));
  EXPECT_EQ(value, u"logo");
  EXPECT_TRUE(GLOB_MSResStrCache2->TryGetValue(u"vendor.five:apppub", value));
  EXPECT_EQ(value, u"Vendor Five Ltd");
  EXPECT_TRUE(GLOB_MSResStrCache2->TryGetValue(u"vendor.five:appname", value));
  EXPECT_EQ(value, u"Five");
  // A resource name that does not end in a letter, or that is too short, resolves to nothing.
  EXPECT_EQ(machine.counted.calls, 3);
  // The package already has cached answers of three kinds, so the empty text shows that a refused
  // name is given none of them.
  EXPECT_EQ(ResolveAppxResourceString(Text(base) + u"/Resources/Name2}"), u"");
  EXPECT_EQ(machine.counted.calls, 3);
  EXPECT_EQ(ResolveAppxResourceString(u"@{Vendor.Five_1.0_x64__abc?ms-resource://Vendor.Five/ab}"), u"");
  EXPECT_EQ(machine.counted.calls, 3);
}

}  // namespace
