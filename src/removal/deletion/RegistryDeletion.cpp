// Deleting registry keys and values at once, in both views and under their
// WOW6432Node twins, judged by testing afterwards.
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "removal/deletion/RegistryTwins.h"
#include "removal/deletion/RemovalGate.h"
#include "removal/review/ShowDataModel.h"
#include "platform/Machine.h"

namespace {

// A 32-bit program's keys can stand in a separate branch, so each deletion is tried in both views.
constexpr platform::RegView kViews[] = {platform::RegView::Key64, platform::RegView::Key32};

Text WithClosingBackslash(TextView key) {
  return !key.empty() && key.back() == u'\\' ? Text(key) : Text(key) + u"\\";
}

}  // namespace

// Needs a known root and a key below it, so a bare root is turned away before the gate is asked.
// An exception in one view does not stop the attempt in the other. The result comes from the
// existence test alone: a key that was absent from the start also returns true and is counted as
// deleted.
bool TShowDataModel::DoDeleteKey(TextView KeyPath) {
  std::optional<platform::RegRoot> root;
  Text subKey;
  SplitRegistryKey(KeyPath, root, subKey);
  if (!root || subKey.empty()) {
    LOG(u"ERROR: DoDeleteKey Invalid Key: " + Text(KeyPath));
    return false;
  }
  if (!RemovableItemPath(WithClosingBackslash(KeyPath))) {
    LOG(u"DoDeleteKey Refused: " + Text(KeyPath));
    return false;
  }
  for (const platform::RegView view : kViews) {
    try {
      // A key that is not there is no failure here: the test below decides.
      (void)platform::Current().registryWriter().DeleteKeyTree(*root, subKey, view);
    } catch (...) {
    }
  }
  if (!RegPathExistsCached(KeyPath)) {
    ++FStats_REG_Del;
    return true;
  }
  LOG(u"DoDeleteKey FAIL: " + Text(KeyPath));
  FStats_REG_Fail->Add(Text(KeyPath));
  return false;
}

bool TShowDataModel::DoDeleteKeyAndTwins(TextView KeyPath) {
  bool gone = DoDeleteKey(KeyPath);
  // The call stands before "|| gone" on purpose: the other way round, a first success would
  // short-circuit and the twins would never be tried.
  for (const Text& twin : RegistryTwinKeys(KeyPath)) gone = DoDeleteKey(twin) || gone;
  return gone;
}

bool TShowDataModel::DeleteRegEntry(TextView KeyPath, TextView ValueName) {
  const Text item = Text(KeyPath) + u" : " + Text(ValueName);
  const Text gateItem = WithClosingBackslash(KeyPath) + u" : " + (ValueName.empty() ? Text(u"@") : Text(ValueName));
  if (!RemovableItemPath(gateItem)) {
    LOG(u"DeleteRegEntry Refused: " + item);
    return false;
  }
  std::optional<platform::RegRoot> root;
  Text subKey;
  SplitRegistryKey(KeyPath, root, subKey);
  if (root) {
    for (const platform::RegView view : kViews) {
      try {
        (void)platform::Current().registryWriter().DeleteValue(*root, subKey, view, ValueName);
      } catch (...) {
      }
    }
  }
  if (!RegPathExistsCached(item)) {
    ++FStats_REG_Del;
    return true;
  }
  LOG(u"DeleteRegEntry FAIL: " + item);
  FStats_REG_Fail->Add(item);
  return false;
}

bool TShowDataModel::DeleteRegEntryAndTwins(TextView KeyPath, TextView ValueName) {
  bool gone = DeleteRegEntry(KeyPath, ValueName);
  // As with keys, the deletion comes first in the expression so that it runs for each twin.
  for (const Text& twin : RegistryTwinKeys(KeyPath)) gone = DeleteRegEntry(twin, ValueName) || gone;
  return gone;
}

void TShowDataModel::Uninstall_PostProcess_Delete_Key(TextView KeyPath, TStringList& BatRows, TStringList& RegRows) {
  if (KeyPath.find(u"\\ :") != TextView::npos) {
    LOG(u"ERROR: Uninstall_PostProcess_Delete_Key ERROR: " + Text(KeyPath));
    return;
  }
  // The rows are written whatever the direct deletion achieved, so its result is not used here.
  DoDeleteKeyAndTwins(KeyPath);
  Batch_Delete_Key(KeyPath, BatRows, RegRows);
}

void TShowDataModel::DeleteEntryOrScript(TextView Item, TStringList& BatRows, TStringList& RegRows) {
  Text key, name;
  SplitRegistryKey(Item, key, name);
  if (!DeleteRegEntryAndTwins(key, name)) Batch_Delete_Entry(key, name, BatRows, RegRows);
}
