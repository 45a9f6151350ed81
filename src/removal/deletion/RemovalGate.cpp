/*
 * Decides whether an item may be removed. RemovableItemPath trims the text, brings it to canonical
 * form and passes that form through the shared door of path rules and the active run's scope.
 * FinalPathRemovable then compares the path with the one the file system resolves it to, and
 * ClosedToUnelevated asks who can change it; work left for later needs both.
 */
#include "removal/deletion/RemovalGate.h"

#include "engine/knowledge/paths/CanonicalItemPath.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/DangerousPath.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "removal/deletion/RemovalScope.h"

namespace {

// An element named as a device ("nul", "con.txt", "com1 .log") opens the device, not a file.
bool NamesADevice(TextView path) {
  static const TextView kDevices[] = {u"con", u"prn", u"aux", u"nul", u"conin$", u"conout$"};
  if (path.size() > 5 && path[5] == u'_') return false;  // a registry item
  size_t start = 0;
  // Each element is cut at its first dot and loses trailing blanks before the comparison: in
  // "c:\temp\com1 .log" the last one is tested as "com1".
  while (start <= path.size()) {
    size_t end = path.find(u'\\', start);
    if (end == TextView::npos) end = path.size();
    TextView element = path.substr(start, end - start);
    element = element.substr(0, element.find(u'.'));
    while (!element.empty() && element.back() == u' ') element.remove_suffix(1);
    for (const TextView device : kDevices)
      if (FastSameText(element, device)) return true;
    // Exactly four characters: "com1" and "lpt9" are devices, "com10" is an ordinary name. The
    // superscript digits one to three count as digits here, as they do for Windows.
    if (element.size() == 4 && (FastStartsText(u"com", element) || FastStartsText(u"lpt", element)) &&
        ((element[3] >= u'0' && element[3] <= u'9') || element[3] == u'\u00b9' || element[3] == u'\u00b2' ||
         element[3] == u'\u00b3'))
      return true;
    start = end + 1;
  }
  return false;
}

bool PassesTheDoor(TextView path) {
  if (path.empty() || !IsValidItemPath(path, false, false) || NamesADevice(path) || IsCommonSharedDataPath(path) ||
      IsDangerousPath(path))
    return false;
  // During a run: never what a listed program that stays holds.
  const TRemovalScope* scope = ActiveRemovalScope();
  // Outside a run there is no scope, and the path rules alone decide.
  return scope == nullptr || scope->Permits(path);
}

}  // namespace

// The returned text can differ from the item passed in, and it is the returned form that was
// judged, so act on that one.
std::optional<Text> RemovableItemPath(TextView item) {
  const Text trimmed = Trim(item);
  Text canonical;
  switch (CanonicalItemPath(trimmed, canonical)) {
    case TItemPathForm::Canonical: canonical = trimmed; break;
    case TItemPathForm::Rewritten: break;
    case TItemPathForm::Refused: return std::nullopt;
  }
  if (!PassesTheDoor(canonical)) return std::nullopt;
  return canonical;
}

bool FinalPathRemovable(TextView canonicalPath) {
  std::u16string finalPath;
  if (platform::Current().fileRemoval().FinalPath(canonicalPath, finalPath) != platform::Status::Ok) return true;
  // The closing backslash is matched to the input's, or a folder would differ from itself in the
  // comparison below.
  if (!canonicalPath.empty() && canonicalPath.back() == u'\\' && !finalPath.empty() && finalPath.back() != u'\\')
    finalPath += u'\\';
  // A path through a link resolves elsewhere and is refused: "c:\temp\link\a.txt" leading to
  // "d:\data\a.txt" is not the same text.
  return FastSameText(finalPath, canonicalPath) && PassesTheDoor(finalPath);
}

bool ClosedToUnelevated(TextView path) {
  // Starts as open, and a failed query also returns false, so doubt counts as not closed.
  bool open = true;
  return platform::Current().fileRemoval().OpenToUnelevated(path, open) == platform::Status::Ok && !open;
}

bool DeferrableItem(TextView canonicalPath) { return FinalPathRemovable(canonicalPath) && ClosedToUnelevated(canonicalPath); }
