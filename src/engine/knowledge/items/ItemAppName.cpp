#include "engine/knowledge/items/ItemAppName.h"

#include "engine/knowledge/items/AppKeyOfPath.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/items/ItemAppPart.h"
#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "engine/knowledge/packages/PackageNameOfItem.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "foundation/paths/CommandLinePaths.h"
#include "foundation/paths/ItemPathForm.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kPackageKind = u"2";

bool Remembered(TextView candidate, Text& name, Text& package) {
  const TextView text = TrimmedView(candidate);
  Text kind;
  if (text.empty() || !GLOB_ItemAppNameCache->TryGetValue(text, kind)) return false;
  name = text;
  if (kind == kPackageKind) package = text;
  return true;
}

// Walks back over the item's last elements and value name.
bool RememberedTail(TextView p, Text& name, Text& package) {
  int slashes = 0;
  for (int32_t i = Length(p) - 1; i >= 1; --i) {
    const char16_t c = CharAt(p, i);
    if (c != u':' && c != u'\\') continue;
    if (Remembered(p.substr(static_cast<size_t>(i)), name, package)) return true;
    if (c == u'\\' && ++slashes == 2) break;
  }
  return false;
}

// An uninstaller's or setup's file name, or a bare extension, names no program.
bool UnusableFileName(TextView key) {
  const int32_t dot = FastLastPosText(u".", key);
  if (dot <= 0 || dot == Length(key) || FastPosText(u"\\", key, dot) > 0) return false;
  const Text base = TrimToLetters(Trim(Copy(key, 1, dot - 1)), false);
  return base.empty() || GLOB_UninstallerFileWordsTree->Exists(base);
}

}  // namespace

bool ExtractAppNameAndPackageFromItem(TextView item, Text& name, Text& package) {
  ProcessMessagesThrottled(u"ExtractAppNameAndPackageFromItem");
  name.clear();
  package.clear();
  const TextView trimmed = TrimmedView(item);
  if (Length(trimmed) < 3) return true;
  Text found;
  if (!IsFileOrRegistryPath(trimmed)) found = ExtractPathFromText(trimmed, true);
  Text p = NormalizeItemPath(found.empty() ? trimmed : TextView(found));
  if (IsFileOrRegistryPath(p)) {
    if (Text pk = ExtractAppxNameFromItem(p, true); !pk.empty()) {
      name = package = pk;
      return false;
    }
  }
  if (PosByUnit(u"hkey_current_user\\", p) > 0)
    p = ReplaceTextIgnoreCase(p, u"hkey_current_user\\", u"hkey_local_machine\\");
  if (Length(p) < 3) return false;
  if (RememberedTail(p, name, package)) return false;

  p = ReduceItemToAppPart(p);
  if (GetAppKeyFromPath(p, name, package)) name.clear();
  if (UnusableFileName(name)) name.clear();
  name = TrimCharsFromEnds(name, u" \\", false, false);
  package = TrimToAlphaNum(package, false);
  if (name.empty()) {
    package.clear();
    return true;
  }
  if (package.empty() && IsLikelyPackageName(name, false)) package = name;
  GLOB_ItemAppNameCache->AddValue(name, package.empty() ? u"1" : kPackageKind);
  return false;
}

bool ExtractAppNameFromItem(TextView item, Text& name) {
  Text package;
  return ExtractAppNameAndPackageFromItem(item, name, package);
}
