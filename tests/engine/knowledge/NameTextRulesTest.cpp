// Small name rules: version tails, similar publishers, backup extension keys,
// file names without extension, class names without version and the code
// units of a set.
#include <gtest/gtest.h>

#include "../../foundation/TextCases.h"
#include "engine/knowledge/paths/BackupExtensionKey.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/names/PublisherSimilarity.h"
#include "engine/knowledge/names/VersionSuffix.h"

namespace {

// The version goes only when it ends the text. In the long name " for the professional user" puts
// 26 characters after the number, past the sixteen looked at, and a closing bracket or the word
// "two" also keeps the text whole. "v2" stays because its number has no dot, and "Version 2.1"
// because nothing stands before it.
TEST(StripVersionSuffix, VersionTailsWithinTheLastSixteenCharacters) {
  ExpectTextCases(StripVersionSuffix, {
                                          {u"Contoso Editor version 2.1", u"Contoso Editor"},
                                          {u"Skype version 8.110", u"Skype"},
                                          {u"Contoso Editor v3.0", u"Contoso Editor"},
                                          {u"Contoso Editor v.3.0.1", u"Contoso Editor"},
                                          {u"Contoso Editor ver2.5", u"Contoso Editor"},
                                          {u"C++ Builder v10.4", u"C++ Builder"},
                                          {u"Contoso Editor (version 2.1)", u"Contoso Editor (version 2.1)"},
                                          {u"Contoso Editor version two", u"Contoso Editor version two"},
                                          {u"Contoso version 2.1 for the professional user",
                                           u"Contoso version 2.1 for the professional user"},
                                          {u"Version 2.1", u"Version 2.1"},
                                          {u"Contoso Editor v2", u"Contoso Editor v2"},
                                      });
}

// A shared first word does not settle it alone: Contosox and Contosox Labs share theirs and still
// differ. The Piriform pair agrees through "piriformso", while the Mozilla pair already parts at
// the eighth letter, f against c. Case and the full stop of "Ltd." do not count.
TEST(IsSimilarPublisher, LetterFormsAndCommonFirstWords) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool similar;
  };
  const Case cases[] = {
      {u"Piriform Software Ltd", u"Piriform Software Limited", true},  // first 10 letters
      {u"Mozilla Foundation", u"Mozilla Corporation", true},           // common first word
      {u"Valve Corporation", u"Valve", true},
      {u"Google LLC", u"Google Inc.", true},
      {u"Contosox", u"Contosox Labs", false},  // 8 and 12 letters: not the same first 10
      {u"Contoso Ltd", u"Fabrikam Ltd", false},
      {u"Contoso Ltd.", u"CONTOSO LTD", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsSimilarPublisher(c.a, c.b), c.similar) << TextToUtf8(c.a) << " / " << TextToUtf8(c.b);
}

// Both the place of the key and a backup marker in its name are needed, and the root may be in
// either case.
TEST(IsBackupExtensionKey, OnlyClassAndFileExtensionKeys) {
  EXPECT_TRUE(IsBackupExtensionKey(u"hkey_classes_root\\.txt_bak"));
  EXPECT_TRUE(IsBackupExtensionKey(
      u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.txt.back"));
  // The marker need not end the key, as ".1" follows it here, and a class name without a leading
  // dot counts too.
  EXPECT_TRUE(IsBackupExtensionKey(u"HKEY_CLASSES_ROOT\\Contoso.Backup.1"));
  // This key has the right place but no marker; the next one has the marker but lies under another
  // root.
  EXPECT_FALSE(IsBackupExtensionKey(u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.txt"));
  EXPECT_FALSE(IsBackupExtensionKey(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Contoso\\backup"));
}

// Only the last dot counts, so "b.tar.gz" keeps ".tar". A dot that opens the name starts no
// extension, and the blank left in front of a removed ".txt" goes as well.
TEST(ExtractFileNameNoExt, LastExtensionGoes) {
  ExpectTextCases(ExtractFileNameNoExt, {
                                            {u"c:\\a\\b.tar.gz", u"b.tar"},
                                            {u"c:\\a\\.config", u".config"},
                                            {u"c:\\a\\readme", u"readme"},
                                            {u"setup.exe", u"setup"},
                                            {u"c:\\a\\b c .txt", u"b c"},
                                        });
}

// Only a one-digit number goes: ".8" is dropped, ".12" stays. The braces must be off before the
// end is looked at, or the "1" of "{Contoso.App.1}" would not be last.
TEST(NormalizeProgID, LowerCaseWithoutVersionNumber) {
  ExpectTextCases(NormalizeProgID, {
                                       {u"Word.Document.8", u"word.document"},
                                       {u"Foo.Bar.12", u"foo.bar.12"},
                                       {u"{Contoso.App.1}", u"contoso.app"},
                                       {u"Contoso.App", u"contoso.app"},
                                       {u"a.1", u"a"},
                                   });
}


// Exact code units: no case folding, and the 0 an absent position reads is in no set.
TEST(IsCharOf, ExactUnitsOfTheSet) {
  const struct {
    char16_t c;
    // A plain pointer carries no length, so a set in this table ends at its first 0 unit. The set
    // that holds a 0 is therefore built with a length of 3 after the loop.
    const char16_t* set;
    bool in;
  } cases[] = {
      {u'-', u"-._", true},  {u'_', u"-._", true},     {u'.', u"-._", true},
      {u'~', u"-._", false}, {u'a', u"A", false},      {u'A', u"A", true},
      {u'\0', u"-._", false}, {u'x', u"", false},       {u'\u00E9', u"\u00C9\u00E9", true},
      {u'\u00E8', u"\u00C9\u00E9", false},
  };
  // The unit is printed as a number, which keeps the 0 visible in a failure message.
  for (const auto& c : cases)
    EXPECT_EQ(IsCharOf(c.c, c.set), c.in) << static_cast<int>(c.c) << " in " << TextToUtf8(c.set);
  // A set that holds the 0 unit still does not take it.
  EXPECT_FALSE(IsCharOf(u'\0', TextView(u"a\0b", 3)));
}

}  // namespace
