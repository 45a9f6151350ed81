#include "engine/knowledge/names/CopyrightHolder.h"
#include "engine/knowledge/EngineFixture.h"
#include "engine/knowledge/facts/FileVersionFacts.h"
#include "foundation/TextCases.h"
#include "platform/fake/FakeMachine.h"

using platform::FileVersionInfo;
using platform::VersionTranslation;

namespace {

class FileVersionFacts : public EngineTest {
 protected:
  void TearDown() override { InstalledApps_ClearAll(); }
  // A file with a version resource of these translations.
  void AddVersioned(const Text& path, platform::VersionNumber product, platform::VersionNumber file,
                    std::vector<VersionTranslation> translations) {
    // A second call for the same path replaces its resource, which the caching test uses to tell
    // old answers from new ones.
    m.fs.AddFile(path, "MZ");
    FileVersionInfo info;
    info.hasFixedInfo = true;
    info.productVersion = product;
    info.fileVersion = file;
    info.translations = std::move(translations);
    m.versions.Set(path, info);
  }
  static VersionTranslation Strings(Text company, Text fileVersion, Text copyright, Text productVersion) {
    return {0x0409, 1200, std::move(company), std::move(fileVersion), std::move(copyright), std::move(productVersion)};
  }
  platform::FakeMachine m;
  // Must stay below m: members are built in this order and destroyed in reverse, so the scope ends
  // before its machine.
  platform::ScopedMachine scope{m};
};

TEST_F(FileVersionFacts, VersionsFromTheFixedNumbersAndTheTexts) {
  AddVersioned(u"C:\\V\\fixed.exe", {2, 5, 0, 10}, {2, 5, 0, 11}, {Strings(u"", u"9.9", u"", u"8.8")});
  AddVersioned(u"C:\\V\\text.exe", {0, 0, 0, 0}, {0, 0, 0, 0}, {Strings(u"", u"3.0", u"", u"1.0")});
  AddVersioned(u"C:\\V\\filetext.exe", {0, 0, 0, 0}, {0, 0, 0, 0}, {Strings(u"", u"3.1", u"", u"0.0")});
  AddVersioned(u"C:\\V\\second.exe", {0, 0, 0, 0}, {0, 0, 0, 0},
               {Strings(u"", u"", u"", u" , 0 "), Strings(u"", u"", u"", u"4.2")});
  AddVersioned(u"C:\\V\\zeros.exe", {0, 0, 0, 0}, {0, 0, 0, 0}, {Strings(u"", u"0.0.0.0", u"", u"0, 0, 0, 0")});
  // Fixed numbers are not used when the resource has no translation, so both answers are empty
  // despite 1.2.3.4.
  AddVersioned(u"C:\\V\\notranslation.exe", {1, 2, 3, 4}, {1, 2, 3, 4}, {});
  m.fs.AddFile(u"C:\\V\\plain.exe", "MZ");
  struct Case {
    const char16_t* file;
    const char16_t* product;
    const char16_t* version;
  } cases[] = {
      {u"C:\\V\\fixed.exe", u"2.5.0.10", u"2.5.0.11"},
      {u"C:\\V\\text.exe", u"1.0", u""},  // a zero fixed number never falls back to the texts
      {u"C:\\V\\filetext.exe", u"3.1", u""},
      {u"C:\\V\\second.exe", u"4.2", u""},
      {u"C:\\V\\zeros.exe", u"", u""},
      {u"C:\\V\\notranslation.exe", u"", u""},
      {u"C:\\V\\plain.exe", u"", u""},
      {u"C:\\V\\missing.exe", u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(Text(c.file)));
    EXPECT_EQ(GetProductVersionCached(c.file), c.product);
    EXPECT_EQ(GetFileVersionCached(c.file), c.version);
  }
}

TEST_F(FileVersionFacts, AnswersAndEmptyAnswersAreRememberedByTheTrimmedPath) {
  m.fs.AddFile(u"C:\\V\\plain.exe", "MZ");
  EXPECT_EQ(GetProductVersionCached(u"C:\\V\\plain.exe"), u"");
  // The file gains a version only after its empty answer was stored. Asking with blanks around the
  // path and in other case still gives the empty one, so these spellings share one entry.
  AddVersioned(u"C:\\V\\plain.exe", {1, 0, 0, 0}, {1, 0, 0, 0}, {Strings(u"Foo Software", u"", u"", u"")});
  AddVersioned(u"C:\\V\\app.exe", {1, 0, 0, 0}, {1, 0, 0, 0}, {Strings(u"Foo Software", u"", u"", u"")});
  EXPECT_EQ(GetProductVersionCached(u" c:\\v\\PLAIN.exe "), u"") << "the empty answer was kept";
  EXPECT_EQ(GetProductVersionCached(u"C:\\V\\app.exe"), u"1.0.0.0");
  EXPECT_EQ(GetFileVersionCached(u"C:\\V\\app.exe"), u"1.0.0.0");
  EXPECT_EQ(GetFileCompanyNameCached(u"C:\\V\\app.exe"), u"Foo Software");
  AddVersioned(u"C:\\V\\app.exe", {2, 0, 0, 0}, {2, 0, 0, 0}, {Strings(u"Bar Labs", u"", u"", u"")});
  EXPECT_EQ(GetProductVersionCached(u"C:\\V\\APP.EXE"), u"1.0.0.0");
  EXPECT_EQ(GetFileVersionCached(u"C:\\V\\app.exe "), u"1.0.0.0");
  EXPECT_EQ(GetFileCompanyNameCached(u"c:\\v\\app.exe"), u"Foo Software");
  InstalledApps_ClearAll();
  EXPECT_EQ(GetProductVersionCached(u"C:\\V\\app.exe"), u"2.0.0.0");
  EXPECT_EQ(GetFileVersionCached(u"C:\\V\\app.exe"), u"2.0.0.0");
  EXPECT_EQ(GetFileCompanyNameCached(u"C:\\V\\app.exe"), u"Bar Labs");
  EXPECT_EQ(GetProductVersionCached(u"C:\\V\\plain.exe"), u"1.0.0.0");
}

TEST_F(FileVersionFacts, CompanyIsTheLongestValidNameOrCopyrightHolder) {
  // Foo has 3 characters and the holder Foo Software GmbH has 17, so the holder wins; in name.exe
  // the company text has the 17 and Foo Ltd only 7. In second.exe the longer name sits in the
  // second translation. In invalid.exe a path is no company name and "(c)" yields no holder.
  AddVersioned(u"C:\\C\\holder.exe", {1, 0, 0, 0}, {1, 0, 0, 0},
               {Strings(u"Foo", u"", u"Copyright (c) 2019-2023 Foo Software GmbH", u"")});
  AddVersioned(u"C:\\C\\name.exe", {1, 0, 0, 0}, {1, 0, 0, 0},
               {Strings(u"Foo Software GmbH", u"", u"Copyright 2020 Foo Ltd", u"")});
  AddVersioned(u"C:\\C\\second.exe", {1, 0, 0, 0}, {1, 0, 0, 0},
               {Strings(u"Foo", u"", u"", u""), Strings(u"Foo Corporation", u"", u"", u"")});
  AddVersioned(u"C:\\C\\invalid.exe", {1, 0, 0, 0}, {1, 0, 0, 0},
               {Strings(u"C:\\Program Files\\Foo", u"", u"(c)", u"")});
  ExpectTextCases(GetFileCompanyNameCached, {
      {u"C:\\C\\holder.exe", u"Foo Software GmbH"},
      {u"C:\\C\\name.exe", u"Foo Software GmbH"},
      {u"C:\\C\\second.exe", u"Foo Corporation"},
      {u"C:\\C\\invalid.exe", u""},
      {u"C:\\C\\missing.exe", u""}
  });
}

TEST(CopyrightHolder, TheHoldersNameOutOfACopyrightLine) {
  ExpectTextCases(ExtractPublisherFromCopyright, {
      {u"Copyright (c) 2019-2023 Foo Software GmbH. All rights reserved", u"Foo Software GmbH. All rights reserved"},
      {u"Copyright 2020 Foo Ltd", u"Foo Ltd"},
      {u"Copyright (C) 1999 Foo Corp, all rights reserved", u"Foo Corp"},
      {u"Copyright by Foo - All rights reserved", u"by Foo"},
      {u"Copyright \u00A9 2021 Bar Labs Inc.", u"Bar Labs Inc"},
      {u"Copyright 2018 Baz AG - www.baz.example", u"Baz AG"},
      {u"Copyright 2018 Baz AG http://baz.example", u"Baz AG"},
      {u"Copyright 1998-2004 Qux", u"Qux"},
      {u"Copyright", u""},
      {u"(c) Foo", u""},
      {u"", u""}
  });
}

}  // namespace
