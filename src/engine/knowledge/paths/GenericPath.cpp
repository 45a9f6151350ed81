#include "engine/knowledge/paths/GenericPath.h"

#include <cstring>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "foundation/containers/KeptTextMemo.h"
#include "foundation/containers/FastRingBuffer.h"
#include "foundation/paths/ItemPathForm.h"
#include "foundation/paths/PathHead.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

constexpr size_t MinPathLength = 3;

// A path, a registry item or an environment prefix can start here.
bool IsPathStart(TextView text, size_t at) {
  const char16_t first = text[at];
  const char16_t second = text[at + 1];
  if (first == u'\\' && second == u'\\') return true;
  if (FoldLower(first) == u'h' && FoldLower(second) == u'k' && FoldLower(text[at + 2]) == u'e') return true;
  const char16_t drive = FoldLower(first);
  if (drive >= u'a' && drive <= u'z' && second == u':') return true;
  return first == u'%' && IsLetter(second);
}

Text TextAfterNthBackslash(TextView text, int32_t n) { return GetTextAfterNth(u"\\", text, n); }

// "\Device\HarddiskVolume3\Tools\a.exe" is c:\Tools\a.exe. Runs before the
// leading junk is cut, which would otherwise eat the whole device path.
bool IsDevicePath(TextView text) { return StartsWithLiteral(u"\\Device\\Harddisk", text); }
// Rare rewrites are kept out of line, off the common path's code.
[[gnu::cold, gnu::noinline]] Text ExpandDevicePath(TextView text) { return u"c:\\" + TextAfterNthBackslash(text, 3); }

void BlankQuotes(Text& text) {
  for (char16_t& c : text) {
    if (c == u'"') c = u' ';
  }
}

[[gnu::cold, gnu::noinline]] Text QuotesBlanked(TextView text) {
  Text blanked(text);
  BlankQuotes(blanked);
  return blanked;
}

[[gnu::cold, gnu::noinline]] Text ExpandedPercentPrefix(TextView path) {
  if (StartsWithLiteral(u"%ProgramFiles%\\", path) || StartsWithLiteral(u"%CommonProgramFiles%\\", path)) {
    return u"c:\\program files\\" + TextAfterNthBackslash(path, 1);
  }
  if (StartsWithLiteral(u"%WinDir%\\", path)) return u"c:\\windows\\" + TextAfterNthBackslash(path, 1);
  if (StartsWithLiteral(u"%SysDir%\\", path)) return u"c:\\windows\\system\\" + TextAfterNthBackslash(path, 1);
  return Text();
}

// The path with its environment prefix expanded; empty when it has none of
// these.
Text ExpandedEnvironmentPrefix(TextView path) {
  return path.empty() || path[0] != u'%' ? Text() : ExpandedPercentPrefix(path);
}

void FoldRegistryItem(Text& item) {
  if (StartsWithLiteral(u"hkey_current_config\\", item) || StartsWithLiteral(u"hkey_current_user\\", item))
    ReplacePathHead(item, 0, 1, u"hkey_local_machine\\");
  // The element's blank, its ninth unit, is rarer than its backslashes: the
  // search starts where the first blank allows, and most keys hold none.
  const size_t blank = NextUnit(item, u' ');
  if (blank == TextView::npos) return;
  const int32_t from = blank >= 8 ? static_cast<int32_t>(blank - 7) : 1;
  if (PosByUnit(u"\\windows nt\\", item, from) != 0)
    item = ReplaceTextIgnoreCase(item, u"\\windows nt\\", u"\\windows\\");
}

// The `n`-th "\"-separated element (1-based); empty when the path has fewer.
TextView PathElement(TextView path, int32_t n) {
  size_t start = 0;
  for (; n > 1; --n) {
    const size_t backslash = path.find(u'\\', start);
    if (backslash == TextView::npos) return TextView();
    start = backslash + 1;
  }
  return path.substr(start, path.find(u'\\', start) - start);
}

[[gnu::cold, gnu::noinline]] void ExpandCommonFilesShortName(Text& path) {
  path = GetTextUpToNthSep(path, u"\\", -1, 1) + u"\\common files\\" + TextAfterNthBackslash(path, 3);
}

// The rare units the rewrites look for, one bit each in their order. Neither
// the rewrites nor the normal form bring in one of these units: one walk over
// the cut text tells which may be there.
constexpr TUnitSet<4> kRareUnits({u'~', u'/', u'(', u'"'});
constexpr uint32_t kRareTilde = 1, kRareSlash = 2, kRareParenthesis = 4, kRareQuote = 8;

void FoldFilePath(Text& path, uint32_t rare) {
  path[0] = u'c';
  // A short name holds a "~": most paths hold none.
  if ((rare & kRareTilde) != 0 && StartsWithLiteral(u"common~", PathElement(path, 3)))
    ExpandCommonFilesShortName(path);
  if (StartsWithLiteral(u"c:\\users\\x\\appdata\\local\\microsoft\\windows\\start menu\\", path)) {
    ReplacePathHead(path, 0, 8, u"c:\\users\\x\\start menu\\");
  } else if (StartsWithLiteral(u"c:\\users\\x\\appdata\\local\\microsoft\\windows\\desktop\\", path)) {
    ReplacePathHead(path, 0, 8, u"c:\\users\\x\\desktop\\");
  }
  // Arguments of 2 to 4 characters after the program: "app.exe /S".
  // Only a last dot that begins ".exe" can qualify: no search for ".exe" itself.
  const size_t dot = path.rfind(u'.');
  const size_t after = dot == Text::npos ? 0 : path.size() - (dot + 4);
  if (dot != Text::npos && dot >= 1 && dot + 4 <= path.size() && after >= 2 && after <= 4 &&
      FastStartsText(u".exe", TextView(path).substr(dot)))
    path.resize(dot + 4);
  const size_t slash = (rare & kRareSlash) != 0 ? NextUnit(path, u'/') : TextView::npos;
  if (slash != TextView::npos && slash >= 1) KeepPart(path, TrimmedView(TextView(path).substr(0, slash)));
  if (path.size() > 11 && StartsWithLiteral(u"c:\\windows\\", path)) {
    const TextView third = PathElement(path, 3);
    if (FastSameText(third, u"system") || FastSameText(third, u"syswow64"))
      ReplacePathHead(path, 0, 3, u"c:\\windows\\system32\\");
  }
}

// CleanPathString's cut, quotes kept: a view of `text`.
TextView CleanedPathView(TextView text) {
  size_t start = 0;
  while (text.size() - start >= MinPathLength && !IsPathStart(text, start)) ++start;
  if (text.size() - start < MinPathLength) return TextView();
  TextView path = text.substr(start);
  if (path.starts_with(LiteralView(u"hkey_"))) {
    path = TrimmedView(path);
  } else {
    size_t end = path.size();
    while (end > 0 && !IsLetterOrDigit(path[end - 1]) && path[end - 1] != u'\\') --end;
    path = path.substr(0, end);
  }
  if (path.size() < MinPathLength) return TextView();
  if (path[path.size() - 2] == u',') path = TrimmedView(path.substr(0, path.size() - 2));  // an icon index
  return path;
}

// The form goes to `path`, whose room is kept from one form to the next.
// `ownForm` tells whether the text went through every step and came out as it was.
void GenericForm(TextView text, Text& path, bool& ownForm) {
  path.clear();
  // The cut below is a view: of the caller's text, or of `own` where the text
  // had to be rewritten first.
  Text own;
  if (IsDevicePath(text)) own = ExpandDevicePath(text);
  TextView cut = CleanedPathView(own.empty() ? text : TextView(own));
  if (cut.size() < MinPathLength) return;
  const uint32_t rare = UnitScan::Seen(kRareUnits, cut);
  if ((rare & kRareQuote) != 0) {
    own = QuotesBlanked(cut);
    cut = own;
  }
  if (Text expanded = ExpandedEnvironmentPrefix(cut); !expanded.empty()) {
    own = std::move(expanded);
    cut = own;
  }
  if (!IsValidItemPath(cut, false, true)) {
    path.assign(cut);
    return;
  }
  path.assign(NormalizeItemPathView(cut));
  if (StartsWithLiteral(u"hkey_", path)) {
    FoldRegistryItem(path);
  } else {
    if (path.size() < MinPathLength) return;
    FoldFilePath(path, rare);
  }
  // Most paths hold no parenthesis: they skip the tag removal's copy.
  if ((rare & kRareParenthesis) != 0 && NextUnit(path, u'(') != TextView::npos)
    path = RemoveShortParenthesizedTags(path);
  KeepPart(path, CleanedPathView(path));
  ownForm = path.size() == text.size() && std::memcmp(path.data(), text.data(), text.size() * sizeof(char16_t)) == 0;
}

// Generic forms by the exact text (the form keeps case in places), each
// answering whether it is the text's own form, beside the shared cache of texts
// that are: a scan asks for the same items' forms again and again, far more of
// them than that cache holds. Slots for some nine times the forms a scan of a
// few hundred programs makes: one form per hash, and fewer slots push out
// forms asked again; fresh slots cost no clearing. User-interface thread only.
using TGenericForms = TKeptTextMemo<bool, 17>;

TGenericForms& GenericForms() {
  static TGenericForms& memo =
      engine::MakeRegisteredClearable<TGenericForms>(u"GenericPathMemo", engine::ContainerLifetime::EmptiedByClearAll);
  return memo;
}

// GetGenericPath_Single as a view of `text` or of the memo's kept form.
TextView GenericFormView(TextView text) {
  // One pump check an ask, before the form is made: making it takes
  // microseconds, far inside the pump's gate, and a pump after it could run
  // handlers that ask for forms while `form` views the memo.
  ProcessMessagesThrottled(u"GetGenericPath_Single");
  bool known = false;
  TFastRingBuffer::TProbe probe;
  if (GLOB_GenericPathCache->Exists(text, known, probe)) return text;
  TGenericForms& forms = GenericForms();
  TextView form;
  bool ownForm = false;
  const size_t slot = TGenericForms::SlotFor(text);
  if (const bool* kept = forms.FindAt(slot, text, &form)) {
    ownForm = *kept;
  } else {
    // Only the memo's copy of a new form outlives this ask.
    static Text made;
    GenericForm(text, made, ownForm);
    form = forms.KeepAt(slot, text, made, ownForm);
  }
  if (ownForm) GLOB_GenericPathCache->Add(text, true, probe);
  return form;
}

}  // namespace

Text CleanPathString(TextView text, bool quotesToBlanks) {
  const TextView cut = CleanedPathView(text);
  if (quotesToBlanks && cut.size() < MinPathLength) return Text();
  Text result(cut);
  if (quotesToBlanks) BlankQuotes(result);
  return result;
}

Text GetGenericPath_Single(TextView text) { return Text(GenericFormView(text)); }

TextView GenericPathView(TextView text, Text& room) {
  const TextView first = GenericFormView(text);
  size_t drive = NextUnit(first, u':', 2);
  while (drive != TextView::npos && (drive + 1 == first.size() || first[drive + 1] != u'\\'))
    drive = NextUnit(first, u':', drive + 1);
  if (drive == TextView::npos) return first;
  // The second ask may drop the kept form the first one views.
  room.assign(first);
  const TextView tail = TextView(room).substr(drive - 1);
  const TextView generic = GenericFormView(tail);
  if (!generic.empty() && generic.size() < tail.size()) {
    room.resize(drive - 1);
    room.append(generic);
  }
  return room;
}

void GenericPathInto(TextView text, Text& out) {
  const TextView form = GenericPathView(text, out);
  if (form.data() != out.data()) out.assign(form);
}

Text GetGenericPath(TextView text) {
  Text room;
  const TextView form = GenericPathView(text, room);
  if (form.data() == room.data() && form.size() == room.size()) return room;
  return Text(form);
}
