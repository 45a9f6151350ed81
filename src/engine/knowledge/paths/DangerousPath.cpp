#include "engine/knowledge/paths/DangerousPath.h"


#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/paths/CanonicalItemPath.h"
#include "engine/knowledge/paths/DangerousPathKey.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "foundation/containers/KeptTextMemo.h"
#include "foundation/paths/PathHead.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kLongInstallerUserDataKey = 110;

const Text kRegistryRoots[] = {u"software", u"software\\microsoft", u"software\\microsoft\\windows",
                               u"software\\microsoft\\windows\\currentversion"};
const Text kFileRoots[] = {u"windows",  u"program files", u"program files\\windowsapps", u"program files\\common files",
                           u"users",    u"users\\x",      u"users\\x\\appdata",          u"users\\x\\appdata\\local",
                           u"programdata"};
const Text kTopLevelWords[] = {u"program", u"microsoft", u"windows"};
const Text kSharedLastElements[] = {u"shared", u"desktop", u"appdata", u"microsoft"};
const Text kAllowedProgramFolders[] = {u"c:\\program files\\microsoft\\edge", u"c:\\program files\\windows media"};

// Diagnostics added so far: an answer that added one is not remembered, so
// that asking again reports the text again.
uint64_t gDiagnostics = 0;

void AddDiagnostic(TextView path) {
  ++gDiagnostics;
  if (GLOB_DiagMessages) GLOB_DiagMessages->Add(u"IsDangerousPath Invalid Input: " + Text(path));
}

// Below the drive, or below the hive (and below the user's SID under HKEY_USERS): a view of `p`.
TextView RestBelowRoot(TextView p, bool& isFile, bool& isKey) {
  isFile = CharAt(p, 2) == u':';
  isKey = !isFile && Length(p) > 5 && CharAt(p, 5) == u'_';
  if (isFile) return p.size() > 3 ? p.substr(3) : TextView();
  if (!isKey) return TextView();
  const size_t below = StartAfterNthBackslash(p, FastStartsText(u"hkey_users", p) ? 2 : 1);
  return below > p.size() ? TextView() : p.substr(below);
}

bool IsDangerousKey(TextView p, TextView r, bool& decided) {
  decided = true;
  if (FastStartsText(u"software\\microsoft\\windows\\currentversion\\installer", r)) {
    if (IsRegValueItem(r)) return false;
    if (Length(p) > kLongInstallerUserDataKey && FastContainsText(u"\\userdata\\s-", r)) return false;
    return true;
  }
  if (FastSameTextAny(r, kRegistryRoots)) return true;
  decided = false;
  return false;
}

bool IsDangerousFolder(TextView p, TextView r) {
  if (FastSameTextAny(r, kFileRoots)) return true;
  if (r.find(u'\\') == Text::npos && FastStartsWithAnyText(kTopLevelWords, r)) return true;
  return !FastStartsText(u"program file", r) && FastSameTextAny(ExtractLastPathElementView(p), kSharedLastElements);
}

// A class prefix names either a family of Windows' classes ("wmp11" for
// "wmp11.assocfile.mp3"), Windows' all the way down, or a container every
// vendor registers in ("clsid", "mime"), which is only itself Windows': the
// vendors' keys below it are left to the other rules. A prefix reaching past
// the first element ("hklm\\") guards everything it names. A value is judged
// by its key.
bool IsSystemClassKey(TextView r) {
  if (!GLOB_SystemClassPrefixes) return false;
  const int32_t longest = GLOB_SystemClassPrefixes->LongestMatch(r);
  if (longest == 0) return false;
  TextView key(r);
  key = key.substr(0, key.find(u"\\ : "));
  while (!key.empty() && key.back() == u'\\') key.remove_suffix(1);
  const size_t separator = key.find(u'\\');
  const TextView first = key.substr(0, separator);
  if (longest != Length(first)) return true;
  if (separator == TextView::npos) return true;
  return GLOB_SystemClassPrefixes->Matches(first.substr(0, first.size() - 1));
}

// Room for some three times the paths a scan of a few hundred programs judges:
// with a quarter of it, a path asked again has mostly been pushed out and is
// judged anew, and with half, one in twenty still is. Fresh slots cost no
// clearing, so the room is cheap.
constexpr int kDangerousAnswerSlotBits = 15;

// An answer as judged under the stamp of its inputs.
struct TStampedAnswer {
  uint64_t stamp = 0;
  bool dangerous = false;
};
using TDangerousAnswers = TKeptTextMemo<TStampedAnswer, kDangerousAnswerSlotBits>;

// The memo's answer for `text`, in the memo's slot `at` for it, under `stamp`;
// null when it holds none.
template <typename TMemo>
const bool* FindStamped(const TMemo& memo, size_t at, TextView text, uint64_t stamp) {
  const TStampedAnswer* kept = memo.FindAt(at, text);
  return kept && kept->stamp == stamp ? &kept->dangerous : nullptr;
}

// Answers by the exact text asked (the rules are not blind to case
// everywhere), and by the lower-case generic form the rules read past their
// first tests, where a place's spellings (as written, canonical) meet; a scan
// asks about most paths a few times in a row, in two spellings. Each answer
// holds under the stamp of the inputs it was judged with. Emptied at the
// start and end of a scan (the register's entry "DangerousPathMemo").
// User-interface thread only.
struct TDangerousPathMemo {
  TDangerousPathInputs inputs;
  uint64_t stamp = 0;  // changes with the inputs
  TDangerousAnswers answers;
  TDangerousAnswers byForm;

  // The memo as of the inputs now.
  TDangerousPathMemo& Synced() {
    if (const TDangerousPathInputs now = CurrentDangerousPathInputs(); now != inputs) {
      inputs = now;
      ++stamp;
    }
    return *this;
  }
};

TDangerousPathMemo& Memo() {
  static TDangerousPathMemo& memo = engine::MakeRegistered<TDangerousPathMemo>(
      u"DangerousPathMemo", engine::ContainerLifetime::EmptiedByClearAll,
      [](TDangerousPathMemo& m) {
        m.answers.Clear();
        m.byForm.Clear();
      },
      [](const TDangerousPathMemo& m) { return m.answers.Empty() && m.byForm.Empty(); });
  return memo;
}

// `generic`: GetGenericPath(path) when the caller holds it, else null;
// `validItemPath`: the caller found the path a valid item path.
bool JudgeDangerousPath(TextView path, const TextView* generic = nullptr, bool validItemPath = false);
bool JudgeGenericForm(TextView p);

}  // namespace

TDangerousPathInputs CurrentDangerousPathInputs() {
  return {GLOB_DangerousData, GLOB_DangerousData ? GLOB_DangerousData->Generation() : 0, GLOB_SystemClassPrefixes,
          GLOB_BuiltinDangerousPaths};
}

bool IsDangerousPath(TextView path) { return IsDangerousPathWithGeneric(path, TextView()); }

bool IsDangerousPathWithGeneric(TextView path, TextView genericOfPath) {
  // A short name is expanded through the machine, whose answer the memo does not follow.
  if (NextUnit(path, u'~') != TextView::npos) return JudgeDangerousPath(path);
  TDangerousPathMemo& memo = Memo().Synced();
  const TDangerousPathInputs before = memo.inputs;
  const uint64_t stamp = memo.stamp;
  const size_t slot = TDangerousAnswers::SlotFor(path);
  if (const bool* found = FindStamped(memo.answers, slot, path, stamp)) return *found;
  const uint64_t diagnostics = gDiagnostics;
  const bool answer = JudgeDangerousPath(path, genericOfPath.empty() ? nullptr : &genericOfPath);
  // The judgement may make the built-in trees.
  if (diagnostics != gDiagnostics || CurrentDangerousPathInputs() != before) return answer;
  memo.answers.KeepAt(slot, path, TextView(), {stamp, answer});
  return answer;
}

bool IsDangerousPathUnremembered(TextView path, TextView genericOfPath, bool validItemPath) {
  return JudgeDangerousPath(path, genericOfPath.empty() ? nullptr : &genericOfPath, validItemPath);
}

namespace {

bool JudgeDangerousPath(TextView path, const TextView* generic, bool validItemPath) {
  // An alias of a protected folder is judged as the folder it opens.
  Text canonical;
  switch (CanonicalItemPath(TrimmedView(path), canonical)) {
    case TItemPathForm::Canonical: break;
    case TItemPathForm::Rewritten: return JudgeDangerousPath(canonical);
    case TItemPathForm::Refused: AddDiagnostic(path); return true;
  }
  // Unjudgeable texts, UNC paths among them, are never handed on as removable.
  if (!(validItemPath || IsValidItemPath(path, false, true)) || FastStartsText(u"\\\\", TrimmedView(path))) {
    AddDiagnostic(path);
    return true;
  }
  Text room;
  const TextView form =
      TrimmedBlanksAndBackslashes(FastTrimmedView(generic ? *generic : GenericPathView(path, room)));
  // Most forms are in lower case already: they are judged in place. The others
  // are folded into a room kept between judgements (none is asked for while
  // one is judged).
  static Text lowered;
  TextView p = form;
  if (!IsAllLowerCase(form)) {
    lowered.resize(form.size());
    FoldLowerInto(form, lowered.data());
    p = lowered;
  }
  if (Length(p) < 2) return true;
  TDangerousPathMemo& memo = Memo().Synced();
  const TDangerousPathInputs before = memo.inputs;
  const uint64_t stamp = memo.stamp;
  const size_t slot = TDangerousAnswers::SlotFor(p);
  if (const bool* found = FindStamped(memo.byForm, slot, p, stamp)) return *found;
  const bool answer = JudgeGenericForm(p);
  // The judgement may make the built-in trees.
  if (CurrentDangerousPathInputs() == before) memo.byForm.KeepAt(slot, p, TextView(), {stamp, answer});
  return answer;
}

// `p`: the path's generic form in lower case, without blanks and backslashes at its ends.
bool JudgeGenericForm(TextView p) {
  if (FastStartsWithAnyText(kAllowedProgramFolders, p)) return false;

  bool isFile = false;
  bool isKey = false;
  const TextView r = RestBelowRoot(p, isFile, isKey);
  if (r.empty()) return true;
  if (isKey) {
    bool decided = false;
    const bool dangerous = IsDangerousKey(p, r, decided);
    if (decided) return dangerous;
  }
  if (isFile && IsDangerousFolder(p, r)) return true;

  InitBuiltinStringTrees();
  if (GLOB_BuiltinClassesSubkeys->Exists(r)) return true;
  if (GLOB_DangerousData && GLOB_DangerousData->Exists(p)) return true;
  // Only looked up: made in a room kept between judgements.
  static Text key;
  GetDangerousPathKeyInto(p, key);
  if (GLOB_BuiltinDangerousPaths->Exists(key)) return true;
  return FastStartsText(u"hkey_classes", p) && IsSystemClassKey(r);
}

}  // namespace
