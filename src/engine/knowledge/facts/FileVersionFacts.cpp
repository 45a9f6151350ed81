/*
 * Derives three facts from a file's version resource through one shared wrapper. On a miss the
 * wrapper reads the resource, hands it to the fact's own function and stores the result under the
 * folded path. Each fact has its own table, so asking for all three of one file reads its resource
 * up to three times.
 */
#include "engine/knowledge/facts/FileVersionFacts.h"

#include <optional>

#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/names/CopyrightHolder.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/VersionText.h"
#include "platform/Machine.h"

using platform::FileVersionInfo;
using platform::VersionNumber;

namespace {

std::optional<FileVersionInfo> ReadVersionResource(TextView file) {
  FileVersionInfo info;
  if (platform::Current().versionResources().Read(file, info) != platform::Status::Ok) return std::nullopt;
  return info;
}

bool IsZero(const VersionNumber& v) { return v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0; }

Text Joined(const VersionNumber& v) {
  return IntToStr(v[0]) + u"." + IntToStr(v[1]) + u"." + IntToStr(v[2]) + u"." + IntToStr(v[3]);
}

// The cleaned version when it says more than zeros and separators.
bool TakeVersion(TextView raw, Text& answer) {
  Text cleaned = CleanVersionString(raw);
  if (TrimCharsFromEnds(cleaned, u"0,. ", false, false).empty()) return false;
  answer = std::move(cleaned);
  return true;
}

Text ProductVersionOf(const FileVersionInfo& info) {
  Text answer;
  for (const platform::VersionTranslation& t : info.translations) {
    // The fixed number is the same on every pass, so it wins on the first translation or not at
    // all; after that, each translation's own text is tried.
    if (info.hasFixedInfo && !IsZero(info.productVersion) && TakeVersion(Joined(info.productVersion), answer))
      return answer;
    if (TakeVersion(t.productVersion, answer)) return answer;
  }
  for (const platform::VersionTranslation& t : info.translations)
    if (TakeVersion(t.fileVersion, answer)) return answer;
  return Text();
}

Text FileVersionOf(const FileVersionInfo& info) {
  if (info.translations.empty() || !info.hasFixedInfo || IsZero(info.fileVersion)) return Text();
  return Joined(info.fileVersion);
}

Text CompanyNameOf(const FileVersionInfo& info) {
  Text best;
  auto offer = [&best](Text candidate) {
    if (candidate.size() > best.size() && IsValidAppPublisher(candidate)) best = std::move(candidate);
  };
  for (const platform::VersionTranslation& t : info.translations) offer(Trim(t.companyName));
  for (const platform::VersionTranslation& t : info.translations)
    if (Length(t.legalCopyright) > 3) offer(ExtractPublisherFromCopyright(t.legalCopyright));
  return best;
}

template <class Fact>
Text Cached(TFastStringStringDictionary& cache, TextView file, Fact fact) {
  const Text path = Trim(file);
  const Text key = FastLowerCase(path);
  Text answer;
  if (cache.TryGetValue(key, answer)) return answer;
  // An unreadable resource leaves the answer empty, and storing that spares another read while the
  // entry remains.
  if (const auto info = ReadVersionResource(path)) answer = fact(*info);
  cache.AddValue(key, answer);
  return answer;
}

}  // namespace

Text GetProductVersionCached(TextView file) { return Cached(*GLOB_ExeFileProdVerCache, file, ProductVersionOf); }

Text GetFileVersionCached(TextView file) { return Cached(*GLOB_ExeFileVerCache, file, FileVersionOf); }

Text GetFileCompanyNameCached(TextView file) { return Cached(*GLOB_ExeFilePubCache, file, CompanyNameOf); }
