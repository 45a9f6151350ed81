/*
 * Compares what an uninstall key says with what the scan found and turns the differences into
 * report text and writable changes. FixInfo_Examine reads the key into RegisteredFacts, judges
 * version, size and uninstaller apart, and files its results in TFixIssues under the program's
 * name. The text of a recommendation doubles as the search term by which IsFixStillListed later
 * recognises it in the report. FixInfo_Write then carries out a single change. Reads and writes
 * both use the 64-bit registry view, so a change lands in the key that was examined.
 */
#include "tools/fixer/FixInfo.h"

#include <optional>

#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "ui/applist/AppListItem.h"
#include "ui/translation/TransTranslate.h"

namespace {

using platform::RegType;
using platform::RegValue;
using platform::RegView;

// The analysed size is examined only above this, and a registry size at or below it counts as none.
constexpr uint64_t kSmallSizeKB = 10;
// A difference of exactly this much still passes: 50000 against 51000 is accepted, 51001 is
// reported.
constexpr uint64_t kSizeToleranceKB = 1000;

struct KeyRef {
  platform::RegRoot Root;
  Text Path;
};

// Splits a full key text into root and subkey; no value when the root is not recognised, which
// callers treat like a key that is absent.
std::optional<KeyRef> KeyOf(TextView regKey) {
  const std::optional<platform::RegRoot> root = GetRootKeyFromStr(regKey);
  if (!root) return std::nullopt;
  return KeyRef{*root, GetSubKeyFromKey(regKey)};
}

std::optional<RegValue> ReadOne(const KeyRef& key, TextView name) {
  RegValue value;
  if (platform::Current().registry().ReadValue(key.Root, key.Path, RegView::Key64, name, value) !=
      platform::Status::Ok)
    return std::nullopt;
  return value;
}

std::optional<Text> ReadText(const KeyRef& key, TextView name) {
  const std::optional<RegValue> value = ReadOne(key, name);
  // A value of another type counts as missing, so the caller can go on to its fallback.
  if (!value || (value->type != RegType::Sz && value->type != RegType::ExpandSz)) return std::nullopt;
  return value->text;
}

std::optional<int64_t> ReadNumber(const KeyRef& key, TextView name) {
  const std::optional<RegValue> value = ReadOne(key, name);
  if (!value) return std::nullopt;
  if (value->type == RegType::Dword || value->type == RegType::Qword) return static_cast<int64_t>(value->number);
  if (value->type == RegType::Sz) {
    // Numbers stored as text are accepted too. -1 marks a failed conversion, which also rules out
    // negative text: "12" gives 12, "-3" gives nothing.
    const int64_t n = StrToInt64Def(Trim(value->text), -1);
    if (n >= 0) return n;
  }
  return std::nullopt;
}

Text Tr(TextView english, TextView key) { return Trim(Trans_TranslateOne(english, key)); }

// What the key tells Windows; each group only where the scan has something to compare.
struct RegisteredFacts {
  // RV is the version that gets compared and shown, RM a second opinion built from the two version
  // numbers, RU the uninstall command. Empty text or a zero RS means nothing usable was read or
  // the group was skipped.
  Text RV, RM, RU;
  uint64_t RS = 0;
};

RegisteredFacts ReadRegistered(const TFixAppFacts& app, const KeyRef& key) {
  RegisteredFacts facts;
  if (!app.Version.empty()) {
    if (const std::optional<Text> rv = ReadText(key, u"DisplayVersion")) facts.RV = CleanRegValuePath(*rv);
    const std::optional<int64_t> major = ReadNumber(key, u"VersionMajor");
    const std::optional<int64_t> minor = ReadNumber(key, u"VersionMinor");
    if (major && minor) facts.RM = IntToStr(*major) + u"." + IntToStr(*minor);
    // Without a display version the number pair moves up: 3 and 2 give RV "3.2" and no RM. The
    // explicit clear is needed because a moved-from text has no guaranteed content.
    if (facts.RV.empty() && !facts.RM.empty()) facts.RV = std::move(facts.RM), facts.RM.clear();
  }
  if (app.SizeKB > kSmallSizeKB) {
    if (const std::optional<int64_t> rs = ReadNumber(key, u"EstimatedSize")) facts.RS = static_cast<uint64_t>(*rs);
  }
  if (!app.UninstallCommand.empty()) {
    if (const std::optional<Text> ru = ReadText(key, u"UninstallString")) facts.RU = CleanRegValuePath(*ru);
    if (facts.RU.empty()) {
      if (const std::optional<Text> quiet = ReadText(key, u"QuietUninstallString")) facts.RU = CleanRegValuePath(*quiet);
    }
  }
  return facts;
}

bool VersionWrong(const TFixAppFacts& app, const RegisteredFacts& reg) {
  if (!Version_Differs(reg.RV, app.Version)) return false;
  // One agreeing version is enough. With RV "2019", RM "16.4" and a scanned "16.4.1", RV differs
  // but RM lies within the scanned text, so nothing is reported.
  if (!reg.RM.empty() && reg.RM != reg.RV && !Version_Differs(reg.RM, app.Version)) return false;
  return true;
}

bool SizeWrong(const TFixAppFacts& app, const RegisteredFacts& reg) {
  if (app.SizeKB <= kSmallSizeKB) return false;
  // A missing size must be caught before the tolerance applies: a scanned 500 KB against 0 differs
  // by only 500 and would otherwise pass.
  if (reg.RS < kSmallSizeKB) return true;
  // The values are unsigned, so the smaller is taken from the larger to keep the difference from
  // wrapping.
  const uint64_t diff = reg.RS > app.SizeKB ? reg.RS - app.SizeKB : app.SizeKB - reg.RS;
  return diff > kSizeToleranceKB;
}

}  // namespace

// The name list is sorted and unique, which makes it the lookup FixInfo_ExamineAll uses to skip
// programs already reported.
TFixIssues::TFixIssues() : IssueAppNames(SortedUniqueList()), AppNameToIssues(u"AppNameToIssues", 200) {}

bool Version_Differs(TextView RegVersion, TextView AppVersion) {
  const Text a = TrimToDigits(RegVersion, false);
  const Text b = TrimToDigits(AppVersion, false);
  // Without a scanned version there is nothing to recommend, so no difference is claimed.
  if (b.empty()) return false;
  if (TrimCharsFromEnds(a, u" .0", false, false) == TrimCharsFromEnds(b, u" .0", false, false)) return false;
  // An empty text is inside nothing: a missing version differs.
  if (!a.empty() && (FastContainsText(a, b) || FastContainsText(b, a))) return false;
  return true;
}

Text FixInfo_SectionHeader(TextView appName) { return Tr(u"Software:", u"software.software") + u" " + Text(appName); }

bool FixInfo_Examine(const TFixAppFacts& app, TFixIssues& issues) {
  const std::optional<KeyRef> key = KeyOf(app.UninstallKey);
  // Any status but Ok ends the examination before `issues` is touched.
  if (!key || platform::Current().registry().KeyExists(key->Root, key->Path, RegView::Key64) != platform::Status::Ok)
    return false;
  const RegisteredFacts reg = ReadRegistered(app, *key);
  const bool versionWrong = VersionWrong(app, reg);
  const bool sizeWrong = SizeWrong(app, reg);
  // Only absence is judged here. A registered command that differs from the scanned one is not
  // reported.
  const bool uninstallerWrong = !app.UninstallCommand.empty() && reg.RU.empty();
  if (!versionWrong && !sizeWrong && !uninstallerWrong) return false;

  // The section starts with its header line, since FixInfo_SectionLine finds it by exactly that
  // text; pairs of description and recommendation follow the key.
  Text report = FixInfo_SectionHeader(app.Name) + u"\r\n" +
                Tr(u"Uninstaller registry key:", u"software.uninstaller-reg-key") + u"\r\n" + app.UninstallKey + u"\r\n";
  // The same recommendation text goes into the report and into SearchTerm, and the two must stay
  // identical for the later lookup. It is moved only after the report has taken its copy.
  const auto add = [&](TextView description, Text recommendation, TFixDataType type, Text newData, uint64_t iVal) {
    report += Text(description) + u"\r\n" + recommendation + u"\r\n";
    issues.IssuesList.push_back(TFixData{app.Name, app.UninstallKey, std::move(newData), iVal, type, std::move(recommendation)});
  };
  if (versionWrong) {
    const Text description =
        reg.RV.empty()
            ? Trans_TranslateOne(u"Currently the software is not reporting any version information to Windows.",
                                 u"Uninstaller.fix-version-none")
            : Tr(u"Currently the software is reporting an incorrect version of:", u"Uninstaller.fix-version-wrong") +
                  u" " + reg.RV;
    add(description, Tr(u"Recommended fix: Change the version to: ", u"Uninstaller.fix-version") + u" " + app.Version,
        fdtVersion, app.Version, 0);
  }
  if (sizeWrong) {
    const Text size = UI_Helper_FormatFilesize(static_cast<int64_t>(app.SizeKB));
    const Text description =
        reg.RS > kSmallSizeKB
            ? Tr(u"Currently the software is reporting an incorrect size of:", u"Uninstaller.fix-size-wrong") + u" " +
                  UI_Helper_FormatFilesize(static_cast<int64_t>(reg.RS))
            : Trans_TranslateOne(u"Currently the software is not reporting any size information to Windows.",
                                 u"Uninstaller.fix-size-none");
    // The change carries the size twice: as formatted text in NewData, and in KB in iVal, the
    // number FixInfo_Write puts into the registry.
    add(description, Tr(u"Recommended fix: Change the installation size to: ", u"Uninstaller.fix-size") + u" " + size,
        fdtSize, size, app.SizeKB);
  }
  if (uninstallerWrong) {
    add(Trans_TranslateOne(u"Currently the software is not reporting any uninstallation information to Windows.",
                           u"Uninstaller.fix-uninstaller-none"),
        Tr(u"Recommended fix: Change the uninstaller to: ", u"Uninstaller.fix-uninstaller") + u" " +
            app.UninstallCommand,
        fdtUninstaller, app.UninstallCommand, 0);
  }
  // The empty line closes the section. Without it IsFixStillListed would read on into the next
  // program's section.
  report += u"\r\n";
  issues.IssueAppNames.Add(app.Name);
  issues.AppNameToIssues.AddValue(app.Name, report);
  return true;
}

void FixInfo_ExamineAll(const std::vector<TFixAppFacts>& apps, TFixIssues& issues) {
  for (const TFixAppFacts& app : apps) {
    int32_t reported = 0;
    // Only names with differences are in this list, so a second entry of the same name is still
    // examined when the first was all right. The index that Find fills in is not needed.
    if (issues.IssueAppNames.Find(app.Name, reported)) continue;
    FixInfo_Examine(app, issues);
  }
}

int32_t FixInfo_SectionLine(const std::vector<Text>& lines, TextView appName) {
  const Text header = FixInfo_SectionHeader(appName);
  for (size_t i = 0; i < lines.size(); ++i) {
    // The whole trimmed line must equal the header, so a program whose name merely begins with
    // `appName` is not mistaken for it.
    if (FastSameText(Trim(lines[i]), header)) return static_cast<int32_t>(i);
  }
  return static_cast<int32_t>(lines.size());
}

bool IsFixStillListed(const std::vector<Text>& lines, TextView AppName, TextView SearchTerm) {
  // Starts below the header. When there is no section the start lies past the last line, the loop
  // never runs and the answer is false.
  for (size_t i = static_cast<size_t>(FixInfo_SectionLine(lines, AppName)) + 1; i < lines.size(); ++i) {
    // A line of blanks ends the section as well, so recommendations below an empty line put into
    // the middle of it no longer count as listed.
    if (Trim(lines[i]).empty()) break;
    if (FastContainsText(SearchTerm, lines[i])) return true;
  }
  return false;
}

platform::Status FixInfo_Write(const TFixData& fix) {
  const std::optional<KeyRef> key = KeyOf(fix.RegKey);
  if (!key || platform::Current().registry().KeyExists(key->Root, key->Path, RegView::Key64) != platform::Status::Ok)
    return platform::Status::Ok;
  platform::RegistryWriter& writer = platform::Current().registryWriter();
  switch (fix.DataType) {
    case fdtSize:
      return writer.SetNumber(key->Root, key->Path, RegView::Key64, u"EstimatedSize", static_cast<uint32_t>(fix.iVal));
    case fdtUninstaller:
      return writer.SetText(key->Root, key->Path, RegView::Key64, u"UninstallString", fix.NewData);
    case fdtVersion: {
      // The version is a courtesy: its failures stay quiet.
      (void)writer.SetText(key->Root, key->Path, RegView::Key64, u"DisplayVersion", fix.NewData);
      const TextView version = fix.NewData;
      const size_t dot = version.find(u'.');
      if (dot == TextView::npos) return platform::Status::Ok;
      const TextView rest = version.substr(dot + 1);
      const int32_t major = StrToIntDef(version.substr(0, dot), -1);
      // For "10.2.7" the parts are 10 and 2. "7" has no dot and "10.x" no numeric second part; in
      // both cases only the display version is written and the number values stay as they are.
      const int32_t minor = StrToIntDef(rest.substr(0, rest.find(u'.')), -1);
      if (major < 0 || minor < 0) return platform::Status::Ok;
      (void)writer.SetNumber(key->Root, key->Path, RegView::Key64, u"VersionMajor", static_cast<uint32_t>(major));
      (void)writer.SetNumber(key->Root, key->Path, RegView::Key64, u"VersionMinor", static_cast<uint32_t>(minor));
      return platform::Status::Ok;
    }
  }
  return platform::Status::Ok;
}
