/*
 * Exercises the index that leads from a path, registry key or name to the owners entered for it.
 * First come the text steps: CleanTerm strips the outside of a term, NormalizeTerm folds and
 * simplifies it, GetTermKind tells registry, file path and other terms apart, and TrimTerm takes
 * generic words off. The engine cases then enter terms through AddTerm, or through PrepareTerm and
 * AddPreparedTerm, and look them up with Query or QueryInto. File and name terms collect owners,
 * while a registry key keeps the last one. Several cases rest on the exact values of the engine's
 * counters.
 */
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"

#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/knowledge/paths/GenericPathWords.h"
#include "foundation/TextCases.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/fake/FakeMachine.h"

namespace {

using Engine = TInstalledAppDataSearchEngine;

TEST(DataSearchTermTest, CleanTerm) {
  ExpectTextCases(Engine::CleanTerm, {
      {u"12 Vendor App.exe", u"Vendor App"},
      {u"\"C:\\App\\app-2\"", u"C:\\App\\app"},
      {u"url:vendor", u"vendor"},
      {u"https://vendor.example/app", u"vendor.example/app"},
      {u"1 2 Vendor", u"Vendor"},
      {u"1 1 22 3 Vendor", u"Vendor"},
      {u"22 1 Vendor App", u"Vendor App"},
      {u"\\Vendor App \\", u"Vendor App"},
      {u"\\\\server\\share", u"\\\\server\\share"},
      {u"app.exe.exe", u"app"},
      {u"ab", u""},
      {u"12 ab", u""},
      {u"abc", u"abc"},
      {u"Vendor App\\", u"Vendor App\\"},
      {u"Vendor App \\", u"Vendor App"},
      {u"Tool.EXE", u"Tool"},
      {u"URL:vendor", u"vendor"},
      {u"HTTP:vendor", u"HTTP:vendor"},
      {u"abc:", u"abc"},
      {u"app:x", u"app:x"},
  });
}

// Lower case, with marks such as "_" turned into blanks and runs of a separator reduced to one. A
// short bracket is dropped with the blank before it, so "Program Files (x86)\" and "Program
// Files\" meet in one form, while a long one such as "(Community Edition)" loses only its
// brackets. The double backslash that opens a share path survives.
TEST(DataSearchTermTest, NormalizeTerm) {
  ExpectTextCases(Engine::NormalizeTerm, {
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor App", u"hkey local machine\\software\\vendor app"},
      {u"C:\\Program Files (x86)\\Vendor\\app.exe", u"c:\\program files\\vendor\\app"},
      {u"Vendor (x64)\\tool", u"vendor\\tool"},
      {u"Vendor App (x64)", u"vendor app"},
      {u"Vendor (x64)\\", u"vendor\\"},
      {u"A_B__C", u"a b c"},
      {u"c:\\\\vendor\\\\app", u"c:\\vendor\\app"},
      {u"\\\\server\\share", u"\\\\server\\share"},
      {u"Vendor (Community Edition)", u"vendor community edition"},
  });
}

// The normalisation as first written, testing each unit class by class and
// appending unit by unit: the table of ASCII units and the writing in place
// must answer as it does.
Text PlainNormalizeTerm(TextView term) {
  // The index below runs over the cleaned term, so the tests on position count from the first unit
  // that cleaning left.
  const Text clean = Engine::CleanTerm(term);
  auto separator = [](char16_t c) { return c == u' ' || c == u'\\' || c == u'.' || c == u'-' || c == u':'; };
  Text built;
  for (size_t i = 0; i < clean.size(); ++i) {
    char16_t c = FoldLower(clean[i]);
    if (c == u'(') {
      // Takes back the blank already written before the bracket, so "Vendor (x64)\tool" gives
      // "vendor\tool" and not "vendor \tool".
      if (!built.empty() && built.back() == u' ') built.pop_back();
      size_t resume = TextView::npos;
      // Looks from five units after the bracket down to one, so the farthest backslash in reach
      // wins. One on the very last unit is passed over here and left to the branch for a bracket
      // near the end.
      for (size_t offset = 5; offset >= 1 && resume == TextView::npos; --offset)
        if (i + offset + 1 < clean.size() && clean[i + offset] == u'\\') resume = i + offset;
      if (resume != TextView::npos) {
        // Jumps to the backslash and goes on as if it had just been read, which drops the
        // bracket's text. In "V (a)\b" the "(" is at 2 and the backslash at 5, so "(a)" is
        // skipped.
        i = resume;
        c = u'\\';
      } else if (clean.size() - 1 - i <= 5) {
        // At most five units follow the bracket, so the rest is dropped and only a closing
        // backslash is kept: "Vendor (x64)\" gives "vendor\", "Vendor App (x64)" gives "vendor
        // app".
        if (clean.back() == u'\\') built += u'\\';
        break;
      }
    }
    // What is neither separator, letter nor number becomes a blank, and so does a bracket that was
    // not dropped above.
    if (!separator(c) && (IsWhiteSpace(c) || !(IsLetter(c) || IsNumberChar(c)) || c < 13)) c = u' ';
    // Drops a separator that repeats the last one written, but only from the third unit on: the
    // second backslash of "\\server" is at index 1 and stays, the one in "c:\\vendor" is at index
    // 3 and goes.
    if (i >= 2 && separator(c) && !built.empty() && built.back() == c) continue;
    built += c;
  }
  // Cleaned once more because the loop can leave new blanks at the ends: "Vendor (Community
  // Edition)" ends in a blank where its ")" was.
  return Engine::CleanTerm(built);
}

TEST(DataSearchTermTest, NormalizeTermAnswersAsThePlainRule) {
  for (const TextView term :
       {u"", u"ab", u"(", u"((((((", u"a(b", u"Vendor (x64)", u"Vendor (x64)\\", u"V (a)\\b (c)\\d", u"A..B--C::D",
        u"a  b\\\\c", u"\t\x01Vendor\x0BApp", u"\u00C4PFEL \u0130NC\u2160", u"\u0416\u0436 (\u0414)\\x",
        u"\u212Aelvin_Tool\u00A0Pro", u"C:\\Program Files (x86)\\Vendor\\App (Beta) 2\\app.exe",
        u"\u4E2D\u6587 \u8F6F\u4EF6", u"x\u00B2\u00BD-1", u"\uFF21\uFF22\uFF23", u"\u0085a\u2028b"}) {
    EXPECT_EQ(Engine::NormalizeTerm(term), PlainNormalizeTerm(term)) << testing::PrintToString(Text(term));
  }
  // Every ASCII unit, and a few beyond, between letters and next to a "(".
  for (char16_t c = 0; c < 0x200; ++c) {
    // Puts the unit alone between letters, doubled before the bracket, and inside a bracket that
    // ends at a backslash, so the folding, repeat and bracket rules each meet it.
    const Text around = Text(u"Ab") + c + u"cD" + c + c + u"(e" + c + u"\\fg";
    ASSERT_EQ(Engine::NormalizeTerm(around), PlainNormalizeTerm(around)) << static_cast<int>(c);
  }
  // The same units, and some whose top bits are set, inside runs of letters
  // and digits long enough to be read four at a time.
  std::vector<char16_t> units = {0x212A, 0x7FFF, 0x8000, 0x8041, 0xFF21, 0xFF41, 0xFFE1, 0xFFFF};
  for (char16_t c = 0; c < 0x200; ++c) units.push_back(c);
  for (const char16_t c : units) {
    // Nine starting places take the unit through every position of a group of four at least twice;
    // width 2 also lets it straddle two groups.
    for (size_t at = 0; at < 9; ++at) {
      for (const size_t width : {1, 2}) {
        // Holds the first and last of the digits and of both letter ranges or their neighbours,
        // with the marks just outside them: "/" and ":" around the digits, "@" and "[" around the
        // capitals, "`" and "{" around the small letters. A range test that is off by one shows
        // here.
        Text run = u"Qz09AZaz@[`{/:";
        run.replace(at, width, width, c);
        ASSERT_EQ(Engine::NormalizeTerm(run), PlainNormalizeTerm(run)) << static_cast<int>(c) << " at " << at;
      }
    }
  }
}

TEST(DataSearchTermTest, TermKind) {
  // 2 is a drive or share path, 1 a registry path, 0 anything else. The short root names count in
  // lower case only, so "lm\software" is 1 and "LM\software" is 0, whereas "HKEY_USERS\x" is taken
  // in capitals. "hkey" without a path after it is 0.
  const std::pair<Text, int32_t> cases[] = {
      {u"c:\\app", 2}, {u"\\\\server\\x", 2}, {u"lm\\software", 1}, {u"cr\\x", 1}, {u"LM\\software", 0},
      {u"hkey local machine\\x", 1}, {u"HKEY_USERS\\x", 1}, {u"hkey", 0}, {u"vendor app", 0}, {u"", 0},
  };
  for (const auto& [term, kind] : cases) EXPECT_EQ(Engine::GetTermKind(term), kind) << testing::PrintToString(term);
}

// Generic folder words are taken off the front until a telling part is left, and a text that
// repeats itself is cut to one copy. "c:\program files\vendor app\" leaves "vendor app"; a path
// made of generic words alone leaves nothing, which AddTerm later refuses.
TEST(DataSearchTermTest, TrimTerm) {
  const Engine engine;
  ExpectTextCases([&](TextView term) { return engine.TrimTerm(term); }, {
      {u"vendor app\\vendor app", u"vendor app"},
      {u"c:\\program files\\vendor app\\", u"vendor app"},
      // nothing but generic words
      {u"c:\\program files\\common files\\", u""},
      {u"txt\\openwithprogids\\vendor.doc", u"vendor.doc"},
      {u"txt\\OpenWithProgids\\vendor.doc", u"vendor.doc"},
      // an exact double keeps its whole copy
      {u"vendorvendor", u"vendor"},
      {u"ab\\ab\\", u"ab"},
      {u"vendor tool", u"vendor tool"},
  });
}

// The list holds "store" twice and its ends are pinned, so removing the double or changing the
// first or last word fails here.
TEST(DataSearchTermTest, GenericPathWordsHaveTheirDoubles) {
  int32_t store = 0;
  for (const Text& word : GenericPathWords) store += word == u"store" ? 1 : 0;
  EXPECT_EQ(store, 2);
  EXPECT_EQ(GenericPathWords.front(), u"program files");
  EXPECT_EQ(GenericPathWords.back(), u"fileexts");
}

// Each case gets an engine of its own, so the counters start from zero and the exact values
// asserted depend only on that case's calls.
class DataSearchEngineTest : public EngineTest {
 protected:
  // Leaves the result of Query aside, but the query still moves the hit counters: a case that
  // checks them must count its calls to this helper too.
  TStringList Owners(TextView term) {
    TStringList owners;
    engine.Query(term, owners);
    return owners;
  }

  Engine engine;
};

std::vector<Text> Items(const TStringList& list) { return list.Strings(); }

TEST_F(DataSearchEngineTest, FolderTermFindsFilesBelowIt) {
  EXPECT_TRUE(engine.AddTerm(u"C:\\Program Files\\Vendor App\\", u"A", false));
  TStringList owners;
  EXPECT_TRUE(engine.Query(u"c:\\program files\\vendor app\\bin\\tool.exe", owners));
  EXPECT_EQ(Items(owners), std::vector<Text>{u"A"});
  // "(x86)" falls out in normalisation, so this path meets the folder entered without it.
  EXPECT_TRUE(Owners(u"C:\\Program Files (x86)\\Vendor App\\data.bin").Count() == 1);
  // The key "vendor app" is the beginning of "vendor apparatus" but not a whole word of it, so
  // there is no hit. This is the one miss counted below.
  EXPECT_TRUE(Owners(u"c:\\program files\\vendor apparatus\\x.dll").Empty());
  EXPECT_EQ(engine.FStats_Terms_FilePath, 1);
  EXPECT_EQ(engine.FStats_Hits_Single, 2);
  EXPECT_EQ(engine.FStats_Hits_None, 1);
}

TEST_F(DataSearchEngineTest, RegistryKeyFoundThroughItsParents) {
  EXPECT_TRUE(engine.AddTerm(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App\\", u"A", false));
  EXPECT_EQ(Items(Owners(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App\\")), std::vector<Text>{u"A"});
  EXPECT_EQ(Items(Owners(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App\\Settings\\")), std::vector<Text>{u"A"});
  EXPECT_EQ(Items(Owners(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App\\Settings\\Window\\Pos\\")),
            std::vector<Text>{u"A"});
  // Four levels below is beyond the search.
  EXPECT_TRUE(Owners(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App\\a\\b\\c\\d\\").Empty());
  // The search climbs from the key asked for to its parents, never down, so a parent of an entered
  // key finds nothing.
  EXPECT_TRUE(Owners(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\").Empty());
  EXPECT_EQ(engine.FStats_Terms_RegPath, 1);
}

TEST_F(DataSearchEngineTest, SeveralOwnersForFileTermsLastOwnerForRegistryTerms) {
  EXPECT_TRUE(engine.AddTerm(u"c:\\program files\\shared tool\\", u"A", false));
  // False means that no new key was made, not that the owner was refused: B is found beside A in
  // the next query.
  EXPECT_FALSE(engine.AddTerm(u"c:\\program files\\shared tool\\", u"B", false));
  EXPECT_EQ(Items(Owners(u"c:\\program files\\shared tool\\x.dll")), (std::vector<Text>{u"A", u"B"}));
  EXPECT_EQ(engine.FStats_Hits_Multi, 1);

  EXPECT_TRUE(engine.AddTerm(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Shared\\", u"A", false));
  // Also false, but here B takes the place of A, as a registry key has room for one owner.
  EXPECT_FALSE(engine.AddTerm(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Shared\\", u"B", false));
  EXPECT_EQ(Items(Owners(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Shared\\")), std::vector<Text>{u"B"});
}

TEST_F(DataSearchEngineTest, QueryAnswersTheOwnersOfTheFirstKeyFound) {
  EXPECT_TRUE(engine.AddTerm(u"c:\\program files\\vendor app\\", u"A", false));
  EXPECT_TRUE(engine.AddTerm(u"d:\\other tool\\", u"B", false));
  // The path holds both keys, "vendor app" and "other tool". The search ends at the first, so B is
  // not added to the answer.
  EXPECT_EQ(Items(Owners(u"c:\\program files\\vendor app\\other tool\\x.dat")), std::vector<Text>{u"A"});
  // A term holding an existing key as a whole word joins that key's owners.
  EXPECT_FALSE(engine.AddTerm(u"c:\\program files\\vendor app\\plugins\\", u"C", false));
  EXPECT_EQ(Items(Owners(u"c:\\program files\\vendor app\\x.dat")), (std::vector<Text>{u"A", u"C"}));
}

TEST_F(DataSearchEngineTest, OwnersAreAppendedToTheCallersList) {
  engine.AddTerm(u"Vendor Tool", u"A", false);
  TStringList owners;
  owners.Add(u"earlier");
  EXPECT_TRUE(engine.Query(u"vendor tool", owners));
  EXPECT_EQ(Items(owners), (std::vector<Text>{u"earlier", u"A"}));
}

// Unlike Query, which appends, QueryInto overwrites what the list held. A miss leaves the earlier
// owners standing, so a caller must go by the returned value and not by whether the list is empty.
TEST_F(DataSearchEngineTest, QueryIntoReplacesTheListsTextsAndKeepsThemOnAMiss) {
  engine.AddTerm(u"c:\\program files\\shared tool\\", u"First Owner", false);
  engine.AddTerm(u"c:\\program files\\shared tool\\", u"Second Owner", false);
  engine.AddTerm(u"d:\\solo tool\\", u"Solo Owner", false);
  TStringList owners;
  owners.Add(u"earlier");
  EXPECT_TRUE(engine.QueryInto(u"c:\\program files\\shared tool\\x.dll", owners));
  EXPECT_EQ(Items(owners), (std::vector<Text>{u"First Owner", u"Second Owner"}));
  // Going from two owners to one must also shorten the list, or "Second Owner" would be left
  // behind.
  EXPECT_TRUE(engine.QueryInto(u"d:\\solo tool\\y.dll", owners));
  EXPECT_EQ(Items(owners), std::vector<Text>{u"Solo Owner"});
  EXPECT_FALSE(engine.QueryInto(u"e:\\unknown\\z.dll", owners));
  EXPECT_EQ(Items(owners), std::vector<Text>{u"Solo Owner"});
  EXPECT_EQ(engine.FStats_Hits_Multi, 1);
  EXPECT_EQ(engine.FStats_Hits_Single, 1);
  EXPECT_EQ(engine.FStats_Hits_None, 1);
}

TEST_F(DataSearchEngineTest, NameVariantsOfOtherTerms) {
  engine.AddTerm(u"Vendor Tool", u"A", false);
  // Digits and marks at the end go in the variants; a longer word is another name.
  EXPECT_EQ(Items(Owners(u"vendortool2000")), std::vector<Text>{u"A"});
  EXPECT_EQ(Items(Owners(u"vendor toolset")), std::vector<Text>{});
  EXPECT_EQ(Items(Owners(u"Vendor Tool 2000")), std::vector<Text>{u"A"});
  EXPECT_EQ(Items(Owners(u"vendor_tool#2")), std::vector<Text>{u"A"});
  // Digits inside part the words.
  EXPECT_EQ(Items(Owners(u"2vendor2tool2")), std::vector<Text>{u"A"});
}

// The owners handed out are the caller's copies: owners added to the keys
// afterwards leave them as they were.
TEST_F(DataSearchEngineTest, OwnersHandedOutStayAsTheyWere) {
  engine.AddTerm(u"c:\\program files\\shared tool\\", u"A", false);
  engine.AddTerm(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Shared\\", u"A", false);
  TStringList owners;
  EXPECT_TRUE(engine.Query(u"c:\\program files\\shared tool\\x.dll", owners));
  // Appends to the same list, which then holds one owner from a file term and one from a registry
  // key.
  EXPECT_TRUE(engine.Query(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Shared\\Settings\\", owners));
  engine.AddTerm(u"c:\\program files\\shared tool\\", u"B", false);
  // For the registry key B replaces A inside the engine. A list that shared its text with the
  // engine would now show B in second place.
  engine.AddTerm(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Shared\\", u"B", false);
  EXPECT_EQ(Items(owners), (std::vector<Text>{u"A", u"A"}));
  EXPECT_EQ(Items(Owners(u"c:\\program files\\shared tool\\x.dll")), (std::vector<Text>{u"A", u"B"}));
}

TEST_F(DataSearchEngineTest, ShortAndEmptyTermsAreRefusedWithoutCounting) {
  EXPECT_FALSE(engine.AddTerm(u"ab", u"A", false));
  EXPECT_FALSE(engine.AddTerm(u"\"a\"", u"A", false));
  // Only generic words: nothing is left to index.
  EXPECT_FALSE(engine.AddTerm(u"c:\\program files\\", u"A", false));
  TStringList owners;
  EXPECT_FALSE(engine.Query(u"", owners));
  EXPECT_FALSE(engine.Query(u"ab", owners));
  // Refused terms return before the counters, so the two queries above leave no trace in them.
  EXPECT_EQ(engine.FStats_Queries, 0);
  EXPECT_EQ(engine.FStats_Terms_Other, 0);
  EXPECT_TRUE(owners.Empty());
}

// The last argument says that the term is already in its normal form, here with the short root
// "lm". Its kind is still worked out, and the minimum length still holds.
TEST_F(DataSearchEngineTest, PreparedTermsAreTakenAsTheyAre) {
  EXPECT_TRUE(engine.AddTerm(u"lm\\software\\vendor\\", u"A", true));
  EXPECT_EQ(engine.FStats_Terms_RegPath, 1);
  EXPECT_FALSE(engine.AddTerm(u"ab", u"A", true));
}

// A registration enters its terms again and again: an owner the word search
// holds already is only counted, while a registry key still goes to the last
// one entered.
// A term prepared again, right after or after others, is prepared as a fresh
// engine prepares it; so is one of the same length that differs only in its
// first units from a term prepared just before.
TEST_F(DataSearchEngineTest, ATermPreparedAgainIsPreparedAlike) {
  const TextView terms[] = {u"Vendor Tool", u"Vendor Tool", u"c:\\program files\\vendor tool\\",
                            u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\", u"Vendor Tool", u"ab", u"ab", u"Vendor Tool",
                            u"Xendor Tool", u"Vendor Tool", u"Xendor Tool"};
  for (const TextView term : terms) {
    // A new engine has prepared nothing before, so its answer cannot come from an earlier term and
    // serves as the measure.
    const Engine fresh;
    const Engine::TPreparedTerm expected = fresh.PrepareTerm(term, false);
    const Engine::TPreparedTerm prepared = engine.PrepareTerm(term, false);
    EXPECT_EQ(prepared.key, expected.key) << testing::PrintToString(Text(term));
    EXPECT_EQ(prepared.kind, expected.kind);
    EXPECT_EQ(prepared.counted, expected.counted);
    EXPECT_EQ(prepared.kept, expected.kept);
    // Asks for the same text as already prepared, straight after asking for it as raw. An answer
    // kept from one way must not be given for the other: raw "Vendor Tool" is folded, the prepared
    // one is taken as it is.
    EXPECT_EQ(engine.PrepareTerm(term, true).key, fresh.PrepareTerm(term, true).key);
  }
}

TEST_F(DataSearchEngineTest, ReenteringAnOwnerItHoldsAnswersAsAddingItAgain) {
  // Gets the same entries without the "held already" argument, so any difference in answers or
  // counters comes from that shortcut.
  Engine plain;
  const Engine::TPreparedTerm words = engine.PrepareTerm(u"Vendor Tool", false);
  const Engine::TPreparedTerm folder = engine.PrepareTerm(u"c:\\program files\\vendor tool\\", false);
  const Engine::TPreparedTerm key = engine.PrepareTerm(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\", false);
  for (const Engine::TPreparedTerm* term : {&words, &folder, &key}) {
    for (const TextView owner : {u"A", u"B"}) {
      engine.AddPreparedTerm(*term, owner);
      plain.AddPreparedTerm(*term, owner);
    }
    // A is held already by the words and the folder, where the entry changes no owners. For the
    // registry key B was the last writer, so the shortcut must still put A back.
    EXPECT_EQ(engine.AddPreparedTerm(*term, u"A", true), plain.AddPreparedTerm(*term, u"A"));
  }
  for (const TextView query : {TextView(u"vendor tool"), TextView(u"c:\\program files\\vendor tool\\x.exe"),
                               TextView(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\")}) {
    TStringList expected;
    plain.Query(query, expected);
    EXPECT_EQ(Items(Owners(query)), Items(expected));
  }
  EXPECT_EQ(Items(Owners(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\")), std::vector<Text>{u"A"});
  // An entry that changes no owners is counted all the same.
  EXPECT_EQ(engine.FStats_Terms_Other, plain.FStats_Terms_Other);
  EXPECT_EQ(engine.FStats_Terms_FilePath, plain.FStats_Terms_FilePath);
  EXPECT_EQ(engine.FStats_Terms_RegPath, plain.FStats_Terms_RegPath);
}

TEST_F(DataSearchEngineTest, ARegistryKeyEnteredInARowKeepsItsLastWriter) {
  const Engine::TPreparedTerm key = engine.PrepareTerm(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\", false);
  const Engine::TPreparedTerm other = engine.PrepareTerm(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\", false);
  struct Entry {
    const Engine::TPreparedTerm* term;
    TextView owner;
    bool added;
  };
  // "added" is true only at the first entry of each key. The order repeats an owner, changes it,
  // and returns to a key after another one, so that remembering the last entry cannot hide a
  // change of owner.
  const Entry entries[] = {{&key, u"A", true},  {&key, u"A", false},   {&key, u"B", false},
                           {&key, u"B", false}, {&other, u"C", true},  {&key, u"A", false},
                           {&key, u"A", false}, {&other, u"A", false}, {&key, u"B", false}};
  for (const Entry& entry : entries) EXPECT_EQ(engine.AddPreparedTerm(*entry.term, entry.owner), entry.added);
  EXPECT_EQ(Items(Owners(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\")), std::vector<Text>{u"B"});
  EXPECT_EQ(Items(Owners(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\")), std::vector<Text>{u"A"});
  // Counts all nine entries, not the two keys they made.
  EXPECT_EQ(engine.FStats_Terms_RegPath, static_cast<int32_t>(std::size(entries)));
}

TEST_F(DataSearchEngineTest, SaveDebugDataWritesTheCounters) {
  platform::FakeMachine machine;
  const platform::ScopedMachine scoped(machine);
  machine.fs.AddFolder(u"c:\\logs");
  engine.AddTerm(u"c:\\program files\\vendor app\\", u"A", false);
  engine.AddTerm(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\", u"A", false);
  TStringList owners;
  engine.Query(u"c:\\program files\\vendor app\\x.exe", owners);
  // Nothing was entered for this path, which gives the one miss beside the one single hit in the
  // counters.
  engine.Query(u"c:\\elsewhere\\y.exe", owners);

  ASSERT_TRUE(engine.SaveDebugData(u"c:\\logs\\engine.txt"));
  std::string bytes;
  ASSERT_EQ(machine.fs.ReadFileBytes(u"c:\\logs\\engine.txt", bytes), platform::Status::Ok);
  // Compared byte for byte, so the order of the lines, the CR LF ends and the closing empty line
  // are all fixed. FData_MSS.Count is 1 although two terms were entered, one file path and one
  // registry key.
  EXPECT_EQ(bytes,
            "TInstalledAppDataSearchEngine DebugData:\r\n"
            "FData_MSS.Count: 1\r\n"
            "FStats_Terms_FilePath: 1\r\n"
            "FStats_Terms_RegPath: 1\r\n"
            "FStats_Terms_Other: 0\r\n"
            "FStats_Terms_Skipped: 0\r\n"
            "FStats_Queries: 2\r\n"
            "FStats_Hits_None: 1\r\n"
            "FStats_Hits_Single: 1\r\n"
            "FStats_Hits_Multi: 0\r\n"
            "\r\n");
}

TEST_F(DataSearchEngineTest, EachScanHasItsOwnEngine) {
  GLOB_AppDataSearchEngine = std::make_unique<Engine>();
  GLOB_AppDataSearchEngine->AddTerm(u"Vendor Tool", u"A", false);
  // Replacing the global engine destroys the old one with its terms, so the name entered before is
  // unknown to the new one.
  GLOB_AppDataSearchEngine = std::make_unique<Engine>();
  TStringList owners;
  EXPECT_FALSE(GLOB_AppDataSearchEngine->Query(u"vendor tool", owners));
  // Leaves no engine behind in the global for tests that run later in the same program.
  GLOB_AppDataSearchEngine.reset();
}

}  // namespace
