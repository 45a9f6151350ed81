#include "engine/knowledge/paths/CanonicalItemPath.h"

#include <vector>

#include "foundation/text/CharClass.h"
#include "foundation/text/UnitScan.h"
#include "platform/Machine.h"

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Only texts that name the file system are rewritten: drive and UNC paths and
// the device forms; registry items and names stay as they are.
bool IsFileShaped(TextView item) {
  return (item.size() >= 2 && item[1] == u':') || (!item.empty() && IsSeparator(item[0]));
}

// One pass that finds none of the rare shapes in almost every item: only its
// separators and marks are looked at, a block of units a step.
bool HasRareShape(TextView item) {
  constexpr TUnitSet<5> kShapeUnits({u'/', u'~', u'?', u':', u'\\'});
  const auto rare = [&](size_t i) {
    const char16_t c = item[i];
    if (c == u':') return i != 1;
    if (c != u'\\') return true;
    const char16_t previous = i == 0 ? char16_t{0} : item[i - 1];
    return (previous == u'\\' && i > 1) || previous == u'.' || previous == u' ';
  };
  if (UnitScan::FirstWhere(kShapeUnits, item, 0, rare) != TextView::npos) return true;
  return !item.empty() && (item.back() == u'.' || item.back() == u' ');
}

// "PROGRA~1", "DOC4A2~1.TXT" (Windows) or "DOCS~F5U" (Wine): a base of at
// most 8 units with a "~" inside and letters or digits after it, and an
// extension of at most 3.
bool IsShortNameShape(TextView element) {
  const size_t dot = element.find(u'.');
  const TextView base = element.substr(0, dot);
  const size_t tilde = base.find(u'~');
  if (tilde == TextView::npos || tilde == 0 || tilde + 1 >= base.size() || base.size() > 8) return false;
  if (dot != TextView::npos && (element.size() - dot - 1 > 3 || element.find(u'.', dot + 1) != TextView::npos))
    return false;
  for (char16_t c : base.substr(tilde + 1))
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
  return element.find(u' ') == TextView::npos;
}

}  // namespace

TItemPathForm CanonicalItemPath(TextView item, Text& canonical) {
  if (!IsFileShaped(item) || !HasRareShape(item)) return TItemPathForm::Canonical;

  TextView rest = item;
  if (rest.size() >= 4 && IsSeparator(rest[0]) && IsSeparator(rest[1]) && (rest[2] == u'?' || rest[2] == u'.') &&
      IsSeparator(rest[3])) {
    rest.remove_prefix(4);
    const bool drivePath = rest.size() >= 3 && IsLetter(rest[0]) && rest[1] == u':' && IsSeparator(rest[2]);
    if (!drivePath) return TItemPathForm::Refused;
  }
  Text out;
  if (rest.size() >= 2 && IsSeparator(rest[0]) && IsSeparator(rest[1])) {
    out = u"\\\\";
    rest.remove_prefix(2);
  }
  const bool drive = rest.size() >= 2 && rest[1] == u':';
  bool shortNames = false;
  size_t elements = 0;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    TextView element = rest.substr(start, end - start);
    if (!element.empty()) {
      if (element == u"." || element == u"..") return TItemPathForm::Refused;
      while (!element.empty() && (element.back() == u'.' || element.back() == u' ')) element.remove_suffix(1);
      if (element.empty()) return TItemPathForm::Refused;
      const bool driveElement = drive && elements == 0;
      if (element.find(u':') != TextView::npos && !(driveElement && element.size() == 2))
        return TItemPathForm::Refused;
      shortNames = shortNames || IsShortNameShape(element);
      if (elements > 0) out += u'\\';
      out.append(element);
      ++elements;
    }
    start = end + 1;
  }
  if (elements == 0) return TItemPathForm::Refused;
  if (IsSeparator(item.back()) || (drive && elements == 1)) out += u'\\';
  if (shortNames) {
    Text expanded;
    if (platform::Current().files().LongPathName(out, expanded) != platform::Status::Ok) return TItemPathForm::Refused;
    out = std::move(expanded);
  }
  if (out == item) return TItemPathForm::Canonical;
  canonical = std::move(out);
  return TItemPathForm::Rewritten;
}
