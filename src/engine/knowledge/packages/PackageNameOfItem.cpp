#include "engine/knowledge/packages/PackageNameOfItem.h"

#include <array>
#include <iterator>

#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "foundation/containers/RecentAnswers.h"
#include "foundation/paths/ItemPathForm.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kPackagePathMarkers[] = {
    u"\\windowsapps\\", u"\\apprepository\\", u"\\ApplicationsEx\\", u"\\BackgroundAccessApplications\\",
    u"\\catalogrepository\\", u"\\Storage\\", u"\\Policycache\\", u"\\Families\\", u"\\Systemappdata\\",
    u"\\PushNotifications\\Backup\\", u"\\Dependencies\\", u"\\IndexedDB\\", u"\\ : "};
constexpr size_t kMarkerCount = std::size(kPackagePathMarkers);

constexpr bool MarkersStartWithBackslash() {
  for (TextView marker : kPackagePathMarkers)
    if (marker.size() < 2 || marker[0] != u'\\') return false;
  return true;
}
static_assert(MarkersStartWithBackslash(), "the markers are found at the path's backslashes");

// The 1-based position of each marker's first occurrence, 0 when absent: one
// walk over the path's backslashes instead of a search per marker.
std::array<int32_t, kMarkerCount> FirstMarkerPositions(TextView path) {
  std::array<int32_t, kMarkerCount> first{};
  size_t open = kMarkerCount;
  for (size_t at = path.find(u'\\'); at != TextView::npos && at + 1 < path.size() && open > 0;
       at = path.find(u'\\', at + 1)) {
    const char16_t next = FoldLower(path[at + 1]);
    const TextView rest = path.substr(at);
    for (size_t k = 0; k < kMarkerCount; ++k) {
      if (first[k] != 0 || FoldLower(kPackagePathMarkers[k][1]) != next) continue;
      if (FastStartsText(kPackagePathMarkers[k], rest)) {
        first[k] = static_cast<int32_t>(at + 1);
        --open;
      }
    }
  }
  return first;
}
const Text kForeignClassKeys[] = {u"HKEY_CLASSES_ROOT\\CLSID", u"HKEY_CLASSES_ROOT\\AppID",
                                  u"HKEY_CLASSES_ROOT\\appusermodelid", u"HKEY_CLASSES_ROOT\\Installer\\products",
                                  u"HKEY_CLASSES_ROOT\\Installer\\features"};
const Text kForeignFolders[] = {
    u"c:\\users\\x\\AppData\\Local\\Package Cache\\{",
    u"c:\\users\\x\\appdata\\local\\packages\\microsoft.windows.search_cw5n1h2txyewy\\localstate\\",
    u"c:\\windows\\installer\\{"};
constexpr char16_t kInstallerFoldersUnderProgramFiles[] =
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\Folders\\ : C:\\Program Files\\";

// The path element that starts at 1-based `pos`, up to `maxLen` code units.
Text PathElementAt(TextView path, int32_t pos, int32_t maxLen) {
  Text c = Copy(path, pos, maxLen);
  for (char16_t stop : {u'\\', u' '}) {
    const size_t at = c.find(stop);
    if (at != Text::npos) c.resize(at);
  }
  return c;
}

Text CutBeforeChar(Text text, char16_t stop) {
  const size_t at = text.find(stop);
  if (at != Text::npos) text.resize(at);
  return text;
}

bool IsPackageCandidate(TextView candidate, bool strict) {
  return !candidate.empty() && IsLikelyPackageName(candidate, strict);
}

// Registry items that never name a package.
bool IsForeignRegistryItem(TextView P) {
  const int32_t L = Length(P);
  if (L < 30 || FastStartsWithAnyText(kForeignClassKeys, P)) return true;
  if (L > 64 && FastContainsText(u"\\Installer\\UserData\\", P) && FastContainsText(u"\\Components\\", P)) return true;
  return FastStartsText(kInstallerFoldersUnderProgramFiles, P) && !TextAt(P, 100, u"WindowsApps");
}

// Folders under a user profile are compared as "c:\users\x\...".
Text WithNeutralUser(Text P) {
  if (CharAt(P, 11) == u'\\') return P;
  const int32_t next = FastPosText(u"\\", P, 10);
  if (next <= 0) return P;
  return Text(u"c:\\users\\x\\") + CopyFrom(P, next + 1);
}

}  // namespace

Text ExtractAppxNameFromItemCore(TextView path, bool strict) {
  if (path.find(u'\\') == TextView::npos) {
    const Text whole = TrimToAlphaNum(path, false);
    if (IsPackageCandidate(whole, strict)) return whole;
    const int32_t p = FastPosText(u"@{", path);
    if (p > 0) {
      const int32_t q = FastPosText(u"?ms-", path, p + 5);
      if (q > 1) {
        const Text inner = Trim(Copy(path, p + 2, q - p - 2));
        if (IsPackageCandidate(inner, strict)) return inner;
      }
    }
    return Text();
  }

  const int32_t appx = FastPosText(u"\\appx", path);
  if (appx > 0) {
    const Text c = PathElementAt(path, appx + 1, 255);
    if (IsPackageCandidate(c, false)) return c;
  }
  const std::array<int32_t, kMarkerCount> markerAt = FirstMarkerPositions(path);
  for (size_t k = 0; k < kMarkerCount; ++k) {
    const int32_t p = markerAt[k];
    if (p <= 0) continue;
    const Text c = PathElementAt(path, p + Length(kPackagePathMarkers[k]), 255);
    if (IsPackageCandidate(c, strict)) return c;
  }
  int32_t from = 5;
  for (int n = 0; n < 5; ++n) {
    const int32_t p = FastPosText(u"\\package", path, from);
    if (p <= 0) break;
    from = p + 1;
    const int32_t slash = FastPosText(u"\\", path, p + 1);
    if (slash <= 0) continue;
    int32_t start = slash + 1;
    if (TextAt(path, start, u"s-1-")) {
      const int32_t skip = FastPosText(u"\\", path, start);
      if (skip <= 0) continue;
      start = skip + 1;
    }
    const Text c = PathElementAt(path, start, 255);
    if (IsPackageCandidate(c, strict)) return c;
  }
  return Text();
}

namespace {

Text AppxNameOfItem(TextView item, bool strict) {
  Text P = NormalizeItemPath(item);
  const int32_t L = Length(P);
  if (L < 10) return Text();
  if (L < 40 && CharAt(P, 1) == u'{' && (CharAt(P, L) == u'}' || FastEndsText(u"}_is1", P))) return Text();

  int32_t appx = FastPosText(u"\\appx", P);
  if (appx <= 0) appx = FastPosText(u" appx", P);
  if (appx > 0) {
    const Text c = CutBeforeChar(CutBeforeChar(CutBeforeChar(Copy(P, appx + 1, 128), u'\\'), u'_'), u'.');
    if (IsPackageCandidate(c, false)) return c;
  }

  if (FastStartsText(u"hkey_", P) && IsForeignRegistryItem(P)) return Text();
  if (FastStartsText(u"c:\\", P)) {
    if (FastStartsText(u"c:\\users\\", P)) {
      if (L < 15) return Text();
      P = WithNeutralUser(P);
    }
    if (FastStartsWithAnyText(kForeignFolders, P)) return Text();
  }

  const Text T = TrimToAlphaNum(P, false);
  const int32_t TL = Length(T);
  if (TL < 10) return Text();
  if (TL >= 33 && TL <= 39 && CharAt(T, 9) == u'-' && CharAt(T, 14) == u'-' && CharAt(T, 19) == u'-') return Text();

  Text name = ExtractAppxNameFromItemCore(P, strict);
  const size_t bang = name.rfind(u'!');
  if (bang != Text::npos) name.resize(bang);
  return Trim(name);
}

Text StrictAppxNameOfItem(TextView item) { return AppxNameOfItem(item, true); }
Text LooseAppxNameOfItem(TextView item) { return AppxNameOfItem(item, false); }

// The routines of one found item ask about the same text several times.
thread_local TRecentAnswers<8> t_recentStrictAppxNames;
thread_local TRecentAnswers<8> t_recentLooseAppxNames;

}  // namespace

Text ExtractAppxNameFromItem(TextView item, bool strict) {
  ProcessMessagesThrottled(u"ExtractAppxNameFromItem");
  return strict ? t_recentStrictAppxNames.Get(item, StrictAppxNameOfItem)
                : t_recentLooseAppxNames.Get(item, LooseAppxNameOfItem);
}
