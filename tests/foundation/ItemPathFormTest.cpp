#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "foundation/paths/ItemPathForm.h"
#include "foundation/TextCases.h"

TEST(ItemPathForm, FoldsFileSystemTwinsAndUserFolders) {
  ExpectTextCases(NormalizeItemPath,
                  {
                      {u"C:\\Program Files (x86)\\Contoso\\App\\", u"C:\\Program Files\\Contoso\\App\\"},
                      {u"C:\\Users\\Alice\\AppData\\Roaming\\Contoso\\", u"C:\\users\\x\\appdata\\local\\Contoso\\"},
                      {u"C:\\Users\\Alice\\AppData\\LocalLow\\Contoso\\", u"C:\\users\\x\\appdata\\local\\Contoso\\"},
                      {u"C:\\Documents and Settings\\Bob\\Contoso\\", u"C:\\users\\x\\Contoso\\"},
                      {u"C:\\ProgramData\\Contoso\\", u"C:\\users\\x\\Contoso\\"},
                      {u"c:\\PROGRA~2\\Contoso\\", u"c:\\program files\\Contoso\\"},
                      {u"c:\\WINDOW~1\\Temp\\", u"c:\\windows\\Temp\\"},
                      {u"c:\\DOCUME~1\\Bob\\x\\", u"c:\\users\\x\\x\\"},
                      {u"d:\\Program Files Extra\\App\\", u"d:\\program files\\App\\"},
                      {u"C:\\Windows\\SysWOW64\\foo.dll", u"C:\\Windows\\system32\\foo.dll"},
                      {u"c:\\windows\\syswow64\\foo.dll", u"C:\\Windows\\system32\\foo.dll"},
                      {u"c:\\x\\app.exe.manifest", u"c:\\x\\app.exe"},
                      {u"c:\\x\\App.Resources.dll", u"c:\\x\\App.dll"},
                      // The dotted suffixes go in their order, wherever and however often each
                      // stands: one completed by an earlier removal goes too, one completed by a
                      // later removal stays; a dot that starts none keeps its text.
                      {u"c:\\x\\app.mani.friendlyappnamefest\\", u"c:\\x\\app\\"},
                      {u"c:\\x\\app.mani.resourcesfest\\", u"c:\\x\\app.manifest\\"},
                      {u"c:\\x\\A.MANIFEST\\b.Manifest.exe", u"c:\\x\\A\\b.exe"},
                      {u"c:\\x\\app.reader\\tool.apps\\", u"c:\\x\\app.reader\\tool.apps\\"},
                      {u"c:\\a\\\\\\b   c\\", u"c:\\a\\b c\\"},
                      // Only "program files (x86)" loses its tag here; other tags stay.
                      {u"c:\\Games (x86)\\App\\", u"c:\\Games (x86)\\App\\"},
                  });
}

// A text whose only units to rewrite are dots that may start a suffix keeps
// its body: a suffix goes only where seven units or more follow its dot, and
// what its removal leaves behind stays, runs of backslashes too.
TEST(ItemPathForm, SuffixDotsAloneLeaveTheBody) {
  ExpectTextCases(NormalizeItemPath,
                  {
                      {u"c:\\x\\app.resour", u"c:\\x\\app.resour"},
                      {u"c:\\x\\a.re\\b.ma", u"c:\\x\\a.re\\b.ma"},
                      {u"c:\\x\\.manifest\\y", u"c:\\x\\\\y"},
                      {u"C:\\Users\\Alice\\app.exe.FriendlyAppName", u"C:\\users\\x\\app.exe"},
                      {u"c:\\x\\\\\\app.manifest", u"c:\\x\\app"},
                      {u"c:\\x\\app.manifest ", u"c:\\x\\app"},
                  });
}

TEST(ItemPathForm, FoldsRegistryHivesAndViews) {
  ExpectTextCases(
      NormalizeItemPath,
      {
          {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Contoso\\", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Contoso\\"},
          // The element needs a code unit after it.
          {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node"},
          {u"hkey_users\\S-1-5-21-1-2-3-1001\\Software\\Contoso\\", u"hkey_local_machine\\Software\\Contoso\\"},
          {u"hkey_users\\S-1-5-21-1-2-3-1001_Classes\\CLSID\\", u"hkey_classes_root\\CLSID\\"},
          {u"hkey_users\\.DEFAULT", u"hkey_local_machine\\"},
          {u"HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001\\Services\\Foo\\",
           u"HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Foo\\"},
          {u"HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet002", u"HKEY_LOCAL_MACHINE\\System\\CurrentControlSet"},
          {u"HKEY_LOCAL_MACHINE\\Software\\Classes\\.txt\\", u"hkey_classes_root\\.txt\\"},
          {u"HKEY_CURRENT_USER\\Software\\Classes\\CLSID\\{1}\\", u"hkey_classes_root\\CLSID\\{1}\\"},
          {u"hkey_users\\S-1-5-21-9\\Software\\Classes\\Foo\\", u"hkey_classes_root\\Foo\\"},
      });
}

TEST(ItemPathForm, DropsMarksAndTags) {
  ExpectTextCases(NormalizeItemPath, {
                                         {u"Contoso (R) Suite", u"Contoso  Suite"},
                                         {u"Contoso (tm) Suite", u"Contoso  Suite"},
                                         {u"Contoso\u2122 App", u"Contoso App"},
                                         {u"\u00A9\u00AE Contoso", u"Contoso"},
                                         {u"a<BR>b", u"a b"},
                                         {u"ab", u""},
                                         {u"\u00AEab", u""},
                                         {u"  a  ", u""},
                                         // The last two code units are only looked ahead to.
                                         {u"App (R)", u"App (R)"},
                                         {u"\\\\srv\\\\share", u"\\\\srv\\share"},
                                         // A removal completes a mark or tag that starts one code
                                         // unit before it, and no further back.
                                         {u"a<\u00AEbr>b", u"a b"},
                                         {u"c:\\(t(x)m)abc", u"c:\\abc"},
                                         {u"c:\\a\\(\u00AE\u00AE)xyz", u"c:\\a\\()xyz"},
                                         {u"c:\\a\\wow6432n\u00AEode\\b", u"c:\\a\\wow6432node\\b"},
                                         {u"c:\\x\\\\\\wow6432node\\\\y", u"c:\\x\\y"},
                                     });
}

// Texts already in the form come back as they are; each text one step away
// from it must still be rewritten, however close it looks.
TEST(ItemPathForm, TextsInTheFormAndOneStepAway) {
  const Text inForm[] = {u"c:\\users\\x\\appdata\\local\\a",    u"c:\\users\\x\\",
                         u"hkey_local_machine\\software\\a", u"c:\\program files\\a b\\c.exe",
                         u"C:\\Windows\\system32\\a.dll",     u"c:\\a\\b.fr\\cdefghij",
                         u"\\\\srv\\share"};
  for (const Text& text : inForm) EXPECT_EQ(NormalizeItemPath(text), text);
  ExpectTextCases(NormalizeItemPath, {
                                         {u"c:\\Users\\x\\a", u"c:\\users\\x\\a"},
                                         {u"c:\\users\\x", u"c:\\users\\x\\"},
                                         {u"c:\\users\\xy\\a", u"c:\\users\\x\\a"},
                                         {u"c:\\users\\x\\AppData\\Roaming\\a", u"c:\\users\\x\\appdata\\local\\a"},
                                         {u"c:\\progra~1\\a", u"c:\\program files\\a"},
                                         {u"c:\\programdata\\a", u"c:\\users\\x\\a"},
                                         {u"c:\\windows\\SysWOW64\\a", u"C:\\Windows\\system32\\a"},
                                         {u"hkey_users\\a\\b", u"hkey_local_machine\\b"},
                                         {u"HKEY_CURRENT_USER\\Software\\Classes\\a", u"hkey_classes_root\\a"},
                                         {u"c:\\a\\app.exe.MANIFEST", u"c:\\a\\app.exe"},
                                         {u"c:\\a\\b\\wow6432node\\c", u"c:\\a\\b\\c"},
                                         {u"c:\\a\\b (tm)\\c", u"c:\\a\\b \\c"},
                                         {u"c:\\a\\b<br>c", u"c:\\a\\b c"},
                                         {u"c:\\a\\\\b", u"c:\\a\\b"},
                                         {u"c:\\a\\b\u00A0\u00A0c", u"c:\\a\\b\u00A0c"},
                                         {u"c:\\a\\b ", u"c:\\a\\b"},
                                         {u" c:\\a", u"c:\\a"},
                                     });
}

// The check for the form steps over plain code units in blocks: a change is
// found wherever it falls, before, across and after a block's edge.
TEST(ItemPathForm, StepAwayFoundAtAnyOffset) {
  const std::pair<Text, Text> steps[] = {
      {u"\\\\c", u"\\c"}, {u"\u00AEcd", u"cd"}, {u"  cd", u" cd"}, {u"\\wow6432node\\c", u"\\c"},
      {u"(tm)cd", u"cd"},   {u"<br>cd", u" cd"}, {u".manifest\\c", u"\\c"}};
  for (size_t pad = 0; pad <= 17; ++pad) {
    const Text head = u"c:\\a" + Text(pad, u'b');
    for (const auto& [step, folded] : steps) {
      EXPECT_EQ(NormalizeItemPath(head + step + u"\u00E9f"), head + folded + u"\u00E9f") << pad;
      const Text plain = head + u"\u00E9" + Text(pad, u'g') + u"\\h.ij";
      EXPECT_EQ(NormalizeItemPath(plain), plain) << pad;
    }
  }
}

// Backslashes and blanks are the usual stops of the check: one that only
// looks like the start of a change leaves the text as it is, and one that
// starts a change is found, at any offset.
TEST(ItemPathForm, SeparatorsNextToChangesAtAnyOffset) {
  const std::pair<Text, Text> steps[] = {
      {u"\\wa\\c", u"\\wa\\c"},         {u"\\W\\c", u"\\W\\c"},
      {u"\\ \\c", u"\\ \\c"},           {u" \\c", u" \\c"},
      {u"\\WOW6432NODE\\c", u"\\c"}, {u"\\\\\\c", u"\\c"},
      {u" \tcd", u" cd"},            {u"\t cd", u"\tcd"},
      {u"\u00A0 cd", u"\u00A0cd"},
  };
  for (size_t pad = 0; pad <= 17; ++pad) {
    const Text head = u"c:\\a" + Text(pad, u'b');
    for (const auto& [step, folded] : steps)
      EXPECT_EQ(NormalizeItemPath(head + step + u"f"), head + folded + u"f") << TextToUtf8(step) << " " << pad;
  }
}

// The rewrite moves plain code units in blocks: text between and after two
// changes, each at any offset, must arrive whole and in place.
TEST(ItemPathForm, RewriteKeepsTextBetweenChangesAtAnyOffset) {
  const std::pair<Text, Text> steps[] = {
      {u"\\\\c", u"\\c"}, {u"\u00AEcd", u"cd"}, {u"  cd", u" cd"}, {u"\\wow6432node\\c", u"\\c"},
      {u"(tm)cd", u"cd"},   {u"<br>cd", u" cd"}, {u".manifest\\c", u"\\c"}};
  for (size_t pad = 0; pad <= 17; ++pad) {
    const Text head = u"c:\\a" + Text(pad, u'b'), middle = Text(pad, u'g') + u"\u00E9" + Text(17 - pad, u'h');
    for (const auto& [first, firstFolded] : steps)
      for (const auto& [second, secondFolded] : steps)
        EXPECT_EQ(NormalizeItemPath(head + first + middle + second + u"ij"),
                  head + firstFolded + middle + secondFolded + u"ij")
            << TextToUtf8(first) << " " << TextToUtf8(second) << " " << pad;
  }
}

// Where the text ends, a mark is looked at only with two code units after it,
// and a run of separators is cut wherever it stands.
TEST(ItemPathForm, RewriteAtTheEndsOfLongTexts) {
  for (size_t pad = 0; pad <= 17; ++pad) {
    const Text head = u"c:\\a\\\\" + Text(pad, u'b') + u"z";
    const Text folded = u"c:\\a\\" + Text(pad, u'b') + u"z";
    ExpectTextCases(NormalizeItemPath, {
                                           {head + u"\u00AEk", folded + u"\u00AEk"},
                                           {head + u"\u00AEkl", folded + u"kl"},
                                           {head + u"\\\\\\", folded + u"\\"},
                                           {u"\\\\\\" + head, u"\\\\" + folded},
                                           {head + u"(x)", folded + u"(x)"},
                                       });
  }
}

// The view lies in a memo of recent forms that later calls overwrite: a view
// handed back in, or a text asked about again after the memo has turned over,
// must still get its own form.
TEST(ItemPathForm, ViewsOfTheMemoHandedBackIn) {
  const Text raws[] = {u"C:\\Users\\Alice\\AppData\\Roaming\\A\\", u"HKEY_USERS\\S-1\\Software\\B",
                       u"c:\\a\\\\b", u"c:\\users\\x\\c", u"c:\\PROGRA~1\\d.exe.manifest"};
  const Text forms[] = {u"C:\\users\\x\\appdata\\local\\A\\", u"hkey_local_machine\\Software\\B", u"c:\\a\\b",
                        u"c:\\users\\x\\c", u"c:\\program files\\d.exe"};
  for (int round = 0; round < 4; ++round) {
    for (size_t k = 0; k < std::size(raws); ++k) {
      const TextView form = NormalizeItemPathView(raws[k]);
      EXPECT_EQ(Text(form), forms[k]);
      // The form of a form is itself.
      EXPECT_EQ(Text(NormalizeItemPathView(form)), forms[k]) << round;
      EXPECT_EQ(NormalizeItemPath(raws[k]), forms[k]);
    }
  }
}

// A text asked about right after a form that passes and differs from it in a
// first unit that is a letter is in the form as far as that goes; any other
// difference, or a form that does not pass, must still be judged.
TEST(ItemPathForm, TextLikeTheLastFormButForItsFirstUnit) {
  struct TCase {
    Text seed, text, form;
  };
  const TCase cases[] = {
      {u"C:\\Users\\Alice\\AppData\\Roaming\\App\\x.dll", u"c:\\users\\x\\appdata\\local\\App\\x.dll",
       u"c:\\users\\x\\appdata\\local\\App\\x.dll"},
      {u"c:\\Users\\x\\App\\x.dll", u"C:\\users\\x\\App\\x.dll", u"C:\\users\\x\\App\\x.dll"},
      {u"cwow6432node\\xyz", u"\\wow6432node\\xyz", u"\\xyz"},
      {u"c:\\ab", u"\u00AE:\\ab", u":\\ab"},
      {u"c:\\abcdefghijklmnopq\\yx", u"C:\\abcdefghijklmnopq\\\\x", u"C:\\abcdefghijklmnopq\\x"},
      // The seed's form has a run left by a removed tag.
      {u"c:\\(x)\\qr", u"C:\\\\qr", u"C:\\qr"},
  };
  for (const TCase& c : cases) {
    NormalizeItemPathView(c.seed);
    EXPECT_EQ(NormalizeItemPath(c.text), c.form) << TextToUtf8(c.text);
  }
}

TEST(ItemPathForm, RemoveShortParenthesizedTags) {
  ExpectTextCases(RemoveShortParenthesizedTags, {
                                                    {u"C:\\Program Files (x86)\\App\\", u"C:\\Program Files\\App\\"},
                                                    {u"C:\\Apps\\Foo (x2)", u"C:\\Apps\\Foo"},
                                                    {u"C:\\Apps\\Foo (x2)\\", u"C:\\Apps\\Foo\\"},
                                                    {u"C:\\Games\\Foo (beta)\\", u"C:\\Games\\Foo (beta)\\"},
                                                    {u"C:\\A (1)\\B (2)\\C", u"C:\\A\\B\\C"},
                                                    {u"C:\\A (long tag)\\B (2)\\", u"C:\\A (long tag)\\B\\"},
                                                    {u"no tags", u"no tags"},
                                                });
}
