#include "engine/knowledge/items/ItemAppName.h"

#include <cstring>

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

// Equal code units; string_view's compare walks them one by one.
bool SameUnits(TextView a, TextView b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

bool Remembered(TextView candidate, Text& name, Text& package) {
  const TextView text = TrimmedView(candidate);
  Text kind;
  if (text.empty() || !GLOB_ItemAppNameCache->TryGetValue(text, kind)) return false;
  name = text;
  if (SameUnits(kind, kPackageKind)) package = text;
  return true;
}

// Walks back over the item's last elements and value name.
bool RememberedTail(TextView p, Text& name, Text& package) {
  int slashes = 0;
  for (size_t at = p.size() < 2 ? 0 : p.size() - 1; at-- > 0;) {
    const char16_t c = p[at];
    if (c != u':' && c != u'\\') continue;
    if (Remembered(p.substr(at + 1), name, package)) return true;
    if (c == u'\\' && ++slashes == 2) break;
  }
  return false;
}

// An uninstaller's or setup's file name, or a bare extension, names no program.
bool UnusableFileName(TextView key) {
  const size_t dot = key.rfind(u'.');
  if (dot == TextView::npos || dot + 1 == key.size() || key.find(u'\\', dot) != TextView::npos) return false;
  const TextView base = LetterSpan(TrimmedView(key.substr(0, dot)));
  return base.empty() || GLOB_UninstallerFileWordsTree->Exists(base);
}

// The name without blanks and backslashes at its ends.
TextView NameCore(TextView name) {
  const size_t first = name.find_first_not_of(u" \\");
  if (first == TextView::npos) return TextView();
  return name.substr(first, name.find_last_not_of(u" \\") - first + 1);
}

}  // namespace

bool ExtractAppNameAndPackageFromItem(TextView item, Text& name, Text& package) {
  ProcessMessagesThrottled(u"ExtractAppNameAndPackageFromItem");
  name.clear();
  package.clear();
  const TextView trimmed = TrimmedView(item);
  if (Length(trimmed) < 3) return true;
  const bool trimmedIsPath = IsFileOrRegistryPath(trimmed);
  Text found;
  if (!trimmedIsPath) found = ExtractPathFromText(trimmed, true);
  Text p = NormalizeItemPath(found.empty() ? trimmed : TextView(found));
  // Most items are already in the canonical form: the answer on them holds.
  const bool isPath = found.empty() && SameUnits(p, trimmed) ? trimmedIsPath : IsFileOrRegistryPath(p);
  if (isPath) {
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
  KeepPart(name, NameCore(name));
  KeepPart(package, AlphaNumSpan(package));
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
