/*
 * Tests the place first, then the backup mark, so a backup file elsewhere does not pass as a
 * registration.
 */
#include "engine/knowledge/paths/BackupExtensionKey.h"

#include "foundation/search/FastStringSearchUtils.h"

bool IsBackupExtensionKey(TextView item) {
  if (!FastStartsText(u"hkey_classes", item) && !FastContainsText(u"FileExt", item)) return false;
  static const Text kEndings[] = {u" bak", u".bak", u"_bak", u"backup", u"_back", u".back"};
  return FastEndsWithAnyText(kEndings, item) || FastContainsText(u"backup", item);
}
