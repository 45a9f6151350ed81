/*
 * Finds a package's publisher and executable by plain text search, without an XML parser, so the
 * first occurrence of each name decides. ReadAppxManifestFacts asks the shared dictionary first;
 * on a miss it reads the file, runs both extractors and hands both answers to the dictionary, even
 * empty ones.
 */
#include "engine/model/store/AppxManifestFacts.h"

#include "engine/discovery/helpers/TextFiles.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kPieceLength = 255;

// The element's text: "<PublisherDisplayName>Foo</..." gives "Foo".
Text ManifestPublisher(TextView manifest) {
  int32_t at = FastPosText(u"PublisherDisplayName", manifest);
  if (at <= 0) at = FastPosText(u"PublisherName", manifest);
  if (at <= 0) return Text();
  Text piece = Copy(manifest, at, kPieceLength);
  int32_t end = FastPosText(u"</", piece);
  // A text without a closing tag ends at its line break instead. If neither lies within the piece,
  // there is no publisher.
  if (end <= 0) end = FastPosText(u"\n", piece);
  if (end <= 0) return Text();
  piece = Trim(Copy(piece, 1, end - 1));
  // Only the first mark found is cut at, so "PublisherDisplayName>A=B" gives "A=B"; "=" and ":"
  // count only where no ">" is present.
  for (const char16_t* mark : {u">", u"=", u":"}) {
    const int32_t m = FastPosText(mark, piece);
    if (m > 0) {
      piece = CopyFrom(piece, m + 1);
      break;
    }
  }
  return TrimToAlphaNumPlus(XmlUnescape(piece), false);
}

// A manifest names its executable relative to the package folder; one that
// climbs out of it or names a drive points elsewhere and is not taken.
bool StaysInPackage(TextView exe) {
  // "app\foo.exe" passes, while "\foo.exe" and "..\foo.exe" do not. Two dots inside a file name,
  // as in "a..b.exe", are refused as well.
  return exe.find(u':') == TextView::npos && (exe.empty() || (exe[0] != u'\\' && exe[0] != u'/')) &&
         !FastContainsText(u"..", exe);
}

Text ManifestExecutable(TextView manifest) {
  const int32_t at = FastPosText(u"Executable=", manifest);
  if (at <= 0) return Text();
  // 11 is the length of "Executable=", so the search for the opening quote starts right behind it.
  const int32_t open = FastPosText(u"\"", manifest, at + 11);
  if (open <= 0) return Text();
  const Text rest = Copy(manifest, open + 1, kPieceLength);
  const int32_t close = FastPosText(u"\"", rest);
  if (close <= 0) return Text();
  const Text exe = Copy(rest, 1, close - 1);
  return FastEndsText(u".exe", exe) && StaysInPackage(exe) ? exe : Text();
}

// The prefixes keep the two answers for one path apart in the same dictionary.
Text PublisherKey(const Text& path) { return u"p:" + path; }
Text ExecutableKey(const Text& path) { return u"x:" + path; }

}  // namespace

TAppxManifestFacts ReadAppxManifestFacts(TextView manifestPath) {
  const Text path = FastTrimLowerCase(manifestPath);
  TAppxManifestFacts facts;
  // The executable's entry is the sign that a manifest was read. It is stored last, after the
  // publisher's, and that order must stay.
  if (GLOB_DetectDataFromManifest->TryGetValue(ExecutableKey(path), facts.FExecutable)) {
    GLOB_DetectDataFromManifest->TryGetValue(PublisherKey(path), facts.FPublisher);
    return facts;
  }
  const Text manifest = ReadTextFile(manifestPath);
  facts.FPublisher = ManifestPublisher(manifest);
  facts.FExecutable = ManifestExecutable(manifest);
  GLOB_DetectDataFromManifest->AddValue(PublisherKey(path), facts.FPublisher);
  GLOB_DetectDataFromManifest->AddValue(ExecutableKey(path), facts.FExecutable);
  return facts;
}
