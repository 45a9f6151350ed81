/*
 * Checks which publisher and executable are read from a Store package's AppxManifest.xml, and that
 * programs take them over. The manifests are texts in the fixture's fake file system, read through
 * ReadAppxManifestFacts or by a program's own detection. Answers are kept per path, ignoring case,
 * until EmptyForScanStart, so different manifests within one test need different paths.
 */
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/model/store/AppxManifestFacts.h"

#include <string>

#include "engine/model/ModelDataFixture.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

// The Application element is never closed, so the facts have to come from a search in the text,
// not from a strict XML parser. The Publisher attribute of Identity stands before the display name
// and must not be taken for it.
constexpr char kSpotifyManifest[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<Package xmlns=\"http://schemas.microsoft.com/appx/manifest/foundation/windows10\">\r\n"
    "  <Identity Name=\"SpotifyAB.SpotifyMusic\" Publisher=\"CN=5C8D1D2A-7A4E-4B4B-A3D6-1C5A6F0A9E2B\" "
    "Version=\"1.230.1135.0\" ProcessorArchitecture=\"x86\" />\r\n"
    "  <Properties>\r\n"
    "    <DisplayName>Spotify Music</DisplayName>\r\n"
    "    <PublisherDisplayName>Spotify AB.</PublisherDisplayName>\r\n"
    "  </Properties>\r\n"
    "  <Applications>\r\n"
    "    <Application Id=\"Spotify\" Executable=\"Spotify.exe\" EntryPoint=\"Windows.FullTrustApplication\">\r\n"
    "  </Applications>\r\n"
    "</Package>\r\n";

using AppxManifestFacts = ModelDataTest;

TEST_F(AppxManifestFacts, PublisherAndExecutableOfARealManifest) {
  m.fs.AddFile(u"C:\\Apps\\Spotify\\AppxManifest.xml", kSpotifyManifest);
  const TAppxManifestFacts facts = ReadAppxManifestFacts(u"C:\\Apps\\Spotify\\AppxManifest.xml");
  EXPECT_EQ(facts.FPublisher, u"Spotify AB");
  EXPECT_EQ(facts.FExecutable, u"Spotify.exe");
}

TEST_F(AppxManifestFacts, ElementFormsAndEntities) {
  // A final dot of the publisher goes, and a line break ends a value that has no closing tag. An
  // executable counts here only as a relative .exe path that stays inside the folder.
  struct Case {
    const char* manifest;
    const char16_t* publisher;
    const char16_t* exe;
  } cases[] = {
      {"<PublisherDisplayName>Foo Ltd.</PublisherDisplayName>", u"Foo Ltd", u""},
      {"<PublisherDisplayName>Foo &amp; Bar</PublisherDisplayName>", u"Foo & Bar", u""},
      {"PublisherName=\"Foo Inc\"\n", u"Foo Inc", u""},
      {"<PublisherDisplayName>Line End\r\n", u"Line End", u""},
      {"<Application Executable=\"bin\\tool.exe\" />", u"", u"bin\\tool.exe"},
      {"<Application Executable=\"tool.dll\" />", u"", u""},
      // An executable outside the package folder is not the package's.
      {"<Application Executable=\"..\\..\\Windows\\notepad.exe\" />", u"", u""},
      {"<Application Executable=\"C:\\Windows\\notepad.exe\" />", u"", u""},
      {"<Application Executable=\"\\Windows\\notepad.exe\" />", u"", u""},
      {"", u"", u""},
  };
  // The 300 letters are followed by neither a closing tag nor a line break; the publisher then
  // stays empty instead of being cut at some length.
  const std::string noEnd = "<PublisherDisplayName>" + std::string(300, 'a');
  m.fs.AddFile(u"C:\\Apps\\Long\\AppxManifest.xml", noEnd);
  EXPECT_EQ(ReadAppxManifestFacts(u"C:\\Apps\\Long\\AppxManifest.xml").FPublisher, u"") << "no end within the piece";
  int n = 0;
  for (const Case& c : cases) {
    // The counter gives each row its own folder, because a path used twice would return the kept
    // answer of the row before.
    const Text path = u"C:\\Apps\\P" + IntToStr(++n) + u"\\AppxManifest.xml";
    m.fs.AddFile(path, c.manifest);
    const TAppxManifestFacts facts = ReadAppxManifestFacts(path);
    EXPECT_EQ(facts.FPublisher, c.publisher) << c.manifest;
    EXPECT_EQ(facts.FExecutable, c.exe) << c.manifest;
  }
}

TEST_F(AppxManifestFacts, ReadOncePerScanAndAnsweredToEveryAsker) {
  const Text path = u"C:\\Apps\\Spotify\\AppxManifest.xml";
  m.fs.AddFile(path, kSpotifyManifest);
  ReadAppxManifestFacts(path);
  // With the file gone a second read would come back empty, so the answer below has to be the kept
  // one, found although the path is written in another case.
  m.fs.Remove(path);
  const TAppxManifestFacts again = ReadAppxManifestFacts(u"c:\\apps\\spotify\\appxmanifest.xml");
  EXPECT_EQ(again.FPublisher, u"Spotify AB") << "a second asker gets the same answer";
  EXPECT_EQ(again.FExecutable, u"Spotify.exe");

  engine::EmptyForScanStart();
  EXPECT_EQ(ReadAppxManifestFacts(path).FExecutable, u"") << "the next scan reads afresh";
}

}  // namespace

namespace {

// Every program pointing at a manifest gets what it says, not only the first.
TEST_F(AppxManifestFacts, TwoProgramsOfOneManifest) {
  const Text folder = u"C:\\Program Files\\WindowsApps\\SpotifyAB.SpotifyMusic_1.230.1135.0_x86__zpdnekdrzrea0\\";
  m.fs.AddFile(folder + u"AppxManifest.xml", kSpotifyManifest);
  m.fs.AddFile(folder + u"Spotify.exe", "MZ");
  const auto first = MakeApp(u"Spotify Music");
  const auto second = MakeApp(u"Spotify Widget");
  for (const auto& app : {first, second}) {
    // The manifest gives the executable without a folder; the main executable is that name joined
    // to the manifest's folder. The second program must get it too, though the manifest has been
    // read by then.
    app->FinalizeData_DetectData_FromAppxManifest(folder + u"AppxManifest.xml");
    EXPECT_EQ(app->Publisher(), u"Spotify AB") << TextToUtf8(app->Name());
    EXPECT_TRUE(FastSameText(app->MainExeFile(), folder + u"Spotify.exe")) << TextToUtf8(app->MainExeFile());
  }
}

}  // namespace
