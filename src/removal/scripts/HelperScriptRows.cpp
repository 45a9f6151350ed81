// The rows of the removal's helper scripts: the headers, the folder and file
// rows of the batch script, the key and value rows of the registry script and
// the row that imports it. Every batch row is made by BatchLine from a pattern
// of ours; every text from the machine enters it as an argument.
#include <cmath>

#include "engine/discovery/jobs/Launchers.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "platform/ScriptFolders.h"
#include "removal/deletion/RemovalGate.h"
#include "removal/review/ShowDataModel.h"
#include "removal/scripts/BatchScript.h"
#include "removal/scripts/RegScript.h"

namespace {

constexpr TextView kRowsPumpTag = u"TShowDataForm.HelperScripts";
// A tree listed further than this is taken to hold a link: its rows never take ownership recursively.
constexpr size_t kLinkSearchBudget = 20000;

// The date as day.month.year with two-digit day and month, whatever the locale.
Text DateText(double localNow) {
  // Days since 1970-01-01 to the civil date (proleptic Gregorian).
  const int64_t z = static_cast<int64_t>(std::floor(localNow)) - 25569 + 719468;
  // The reckoning uses years that begin on 1 March, so a leap day is the last day of its year and
  // needs no case of its own. An era is 400 such years, 146097 days; taking 146096 off a negative
  // z first makes the division round down instead of towards zero.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Day number 45351 as an example: z is 739250, era 5, doe 8765, yoe 23, doy 365, mp 11, which
  // gives day 29, month 2. January and February belong to the March year that began before them,
  // so the year gets one more: 29.02.2024.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  auto two = [](int64_t n) { return (n < 10 ? u"0" : u"") + IntToStr(n); };
  return two(day) + u"." + two(month) + u"." + IntToStr(year);
}

// Whether the folder or anything below it is a junction or a symbolic link,
// as far as can be seen; a folder that cannot be listed whole counts as one.
bool TreeHoldsLink(TextView folder) {
  platform::FileSystem& files = platform::Current().files();
  // Folders still to be listed wait on this stack, so the depth of the tree does not use up the
  // call stack.
  std::vector<Text> pending{TrimCharFromEnds(folder, u'\\', true)};
  size_t seen = 0;
  platform::FileEntry info;
  // The listings below show only what is inside a folder, so the starting folder has to be tested
  // for being a link itself.
  if (files.QueryAttributes(pending.front(), info) == platform::Status::Ok &&
      (info.attributes & platform::attr::ReparsePoint))
    return true;
  while (!pending.empty()) {
    const Text current = pending.back();
    pending.pop_back();
    std::vector<platform::FileEntry> entries;
    const platform::Status listed = files.ListFolder(current, u"*", entries);
    // `seen` is still 0 only while the starting folder is listed, as a subfolder gets here through
    // an entry already counted. A starting folder that does not exist holds no link; a subfolder
    // that vanished during the walk falls through to the next line and counts as one.
    if (listed == platform::Status::NotFound && seen == 0) return false;
    if (listed != platform::Status::Ok) return true;
    for (const platform::FileEntry& entry : entries) {
      // Links are answered here and never pushed, so the walk stays inside the tree and cannot go
      // round in a circle.
      if (++seen > kLinkSearchBudget || (entry.attributes & platform::attr::ReparsePoint)) return true;
      if (entry.IsDirectory()) pending.push_back(current + u"\\" + entry.name);
    }
  }
  return false;
}

// The key with white space and control characters trimmed from both ends.
Text TrimKey(TextView key) { return Trim(key); }

// The key's root shortened for the checks.
Text ShortRootForm(TextView key) {
  // "HKEY_LOCAL_MACHINE\Software" becomes "hklm\Software". A key with none of these roots comes
  // back unchanged, and RegRowKeyAccepted then turns it down unless its fifth character is already
  // the backslash.
  static const std::pair<TextView, TextView> kRoots[] = {{u"hkey_local_machine\\", u"hklm\\"},
                                                         {u"hkey_current_user\\", u"hkcu\\"},
                                                         {u"hkey_users\\", u"hkus\\"},
                                                         {u"hkey_classes_root\\", u"hkcr\\"}};
  for (const auto& [full, shortForm] : kRoots)
    if (FastStartsText(full, key)) return Text(shortForm) + Text(key.substr(full.size()));
  return Text(key);
}

bool HasControlCharacter(TextView text) {
  for (const char16_t c : text)
    if (c < 0x20) return true;
  return false;
}

}  // namespace

// All rows or none: every line is built before the first one is added, so a refusal by BatchLine
// cannot leave half a deletion in the script. The error handler is joined to the pattern and is
// therefore taken as script text, not escaped like an argument.
bool TShowDataModel::AddRememberedRows(std::span<const Text> patterns, std::span<const Text> args, TextView path,
                                       TStringList& BatRows) {
  std::vector<Text> rows;
  for (const Text& pattern : patterns) {
    std::optional<Text> row = BatchLine(pattern + FBatErrorHandler, args);
    if (!row) return false;
    rows.push_back(std::move(*row));
  }
  for (const Text& row : rows) {
    BatRows.Add(row);
    RememberRowPath(row, path);
  }
  return true;
}

Text TShowDataModel::ScriptHeaderDate() { return DateText(platform::Current().clock().LocalNow()); }

// Empty when the script folder cannot be prepared; the Init_HelperFile methods still write their
// header rows then, so callers have to look at the file name. The session ID and the tick count
// keep names with the same tag apart.
Text TShowDataModel::ScriptFileName(TextView Tag, TextView extension) {
  std::u16string folder;
  const platform::Status status = platform::PrepareScriptFolder(folder);
  if (status != platform::Status::Ok || folder.empty()) {
    LOG(u"ERROR: the script folder cannot be used: " + Text(platform::ScriptFolderName));
    return Text();
  }
  const uint32_t tick = static_cast<uint32_t>(platform::Current().clock().TickCount64());
  return folder + u"Sweepnova_CanBeRemoved_" + Text(Tag) + u"_" + FSessionID + u"_" + IntToStr(tick) +
         Text(extension);
}

// Starts the script afresh: whatever `Rows` and `FileName` held before is lost. A row that ends in
// its own line break leaves a blank line after it in the file.
void TShowDataModel::Init_HelperFile_Batch(TStringList& Rows, Text& FileName, TextView Tag) {
  ProcessMessagesThrottled(kRowsPumpTag);
  Rows.Clear();
  FileName = ScriptFileName(Tag, u".bat");
  const Text admin = IsUserAdmin() ? u"1" : u"0";
  Rows.Add(u"@echo off\r\n");
  Rows.Add(u":: This file is generated by Sweepnova");
  Rows.Add(u":: Sweepnova version: 2.1");
  Rows.Add(u":: Date: " + ScriptHeaderDate());
  Rows.Add(u":: IsUserAdmin: " + admin + u"\r\n");
  Rows.Add(u"echo Sweepnova");
  // This text stands unquoted after "echo", so BatchEchoText has to escape it; a bare "&" or ">"
  // in a translation would otherwise be run as part of the command.
  Rows.Add(u"echo " + BatchEchoText(Tr(u"Please wait, this can take a few minutes. This script is running to ensure "
                                       u"the selected software are fully uninstalled.",
                                       u"uninstaller.batch-progress")));
  Rows.Add(u"echo.\r\n");
  LOG(u"Init_HelperFile_Batch: " + FileName);
}

// The version line has to stay the first row, because the import recognises the file format by it.
// Comments in this format start with ";".
void TShowDataModel::Init_HelperFile_Reg(TStringList& Rows, Text& FileName, TextView Tag) {
  ProcessMessagesThrottled(kRowsPumpTag);
  Rows.Clear();
  FileName = ScriptFileName(Tag, u".reg");
  const Text admin = IsUserAdmin() ? u"1" : u"0";
  Rows.Add(u"Windows Registry Editor Version 5.00\r\n");
  Rows.Add(u"; This file is generated by Sweepnova");
  Rows.Add(u"; Sweepnova version: 2.1");
  Rows.Add(u"; Date: " + ScriptHeaderDate());
  Rows.Add(u"; IsUserAdmin: " + admin + u"\r\n");
  LOG(u"Init_HelperFile_Reg: " + FileName);
}

// Refusal adds no row and is only logged. The rows take ownership first, then clear the hidden,
// system and read-only attributes, then delete; each tests that the folder exists, so once it is
// gone the remaining rows, and a second run of the script, pass over it.
void TShowDataModel::Batch_Delete_Dir(TextView Folder, TStringList& BatRows) {
  const std::optional<Text> folder = RemovableItemPath(Folder);
  const Text takeown = SystemProgramPath(u"takeown.exe"), attrib = SystemProgramPath(u"attrib.exe");
  // A wildcard would make every row act on every match.
  if (!folder || folder->find_first_of(u"*?") != Text::npos || !DeferrableItem(*folder) || takeown.empty() ||
      attrib.empty()) {
    LOG(u"Batch_Delete_Dir Refused: " + Text(Folder));
    return;
  }
  const Text& f = *folder;
  const Text t = TrimCharsFromEnds(f, u" \\", false, false);
  const Text trimmed = TrimCharFromEnds(f, u' ', false);
  const Text u = trimmed.empty() || trimmed.back() != u'\\' ? trimmed + u"\\" : trimmed;
  // Taking ownership recursively would pass through a link into its target.
  const Text ownership = TreeHoldsLink(f) ? u"" : u" /r /d y";
  const std::vector<Text> args{f, takeown, t, attrib, u};
  const Text patterns[] = {u"@if exist \"{1}\" @\"{2}\" /F \"{3}\"" + ownership,
                           u"@if exist \"{1}\" @\"{4}\" -H -S -R /D /L \"{3}\"",
                           u"@if exist \"{1}\" @\"{2}\" /F \"{3}\"" + ownership,
                           u"@if exist \"{1}\" @rmdir /Q /S \"{3}\"",
                           u"@if exist \"{1}\" @rmdir /Q /S \"{5}\""};
  if (!AddRememberedRows(patterns, args, f, BatRows)) LOG(u"Batch_Delete_Dir Refused: " + Text(Folder));
}

// The same order as for a folder, with one step more: the grant comes after ownership is taken,
// since an owner may change the permissions of a file that otherwise denies access. A path that
// ends in a backslash names a folder and is refused, as is one with a wildcard.
void TShowDataModel::Batch_Delete_File(TextView File, TStringList& BatRows) {
  const std::optional<Text> file = RemovableItemPath(File);
  const Text takeown = SystemProgramPath(u"takeown.exe"), attrib = SystemProgramPath(u"attrib.exe"),
             icacls = SystemProgramPath(u"icacls.exe");
  if (!file || file->find_first_of(u"*?") != Text::npos || file->back() == u'\\' || !DeferrableItem(*file) ||
      takeown.empty() || attrib.empty() || icacls.empty()) {
    LOG(u"Batch_Delete_File Refused: " + Text(File));
    return;
  }
  const std::vector<Text> args{*file, takeown, icacls, attrib};
  // The grant names the Administrators group by its SID: a user name may hold a blank.
  const Text patterns[] = {u"@if exist \"{1}\" @\"{2}\" /F \"{1}\"",
                           u"@if exist \"{1}\" @\"{3}\" \"{1}\" /grant *S-1-5-32-544:F /q",
                           u"@if exist \"{1}\" @\"{2}\" /F \"{1}\"",
                           u"@if exist \"{1}\" @\"{4}\" -H -S -R \"{1}\"",
                           u"@if exist \"{1}\" del /F /Q \"{1}\""};
  if (!AddRememberedRows(patterns, args, *file, BatRows)) LOG(u"Batch_Delete_File Refused: " + Text(File));
}

// Writes a single backslash as two: HKLM\Software\Old becomes HKLM\\Software\\Old. The key rows
// below do not use this form; they go through RegKeyLinePath, which keeps one.
Text TShowDataModel::EscapeRegPath(TextView Path) {
  ProcessMessagesThrottled(kRowsPumpTag);
  const Text stripped = TrimCharsFromEnds(Path, u" \\", false, false);
  Text doubled;
  doubled.reserve(stripped.size() * 2);
  for (const char16_t c : stripped) {
    doubled += c;
    if (c == u'\\') doubled += u'\\';
  }
  Text out;
  out.reserve(doubled.size());
  for (size_t i = 0; i < doubled.size();) {
    if (doubled.compare(i, 3, u"\\\\\\") == 0) {
      out += u"\\\\";
      i += 3;
    } else {
      out += doubled[i++];
    }
  }
  return out;
}

// The common gate of the key and value rows. `key` is the text as it came in and serves only for
// the log; the tests look at `trimmedKey`.
bool TShowDataModel::RegRowKeyAccepted(TextView key, TextView trimmedKey, TextView logPrefix,
                                       TextView quoteLogPrefix) {
  const Text shortForm = ShortRootForm(trimmedKey);
  // Six characters are the shortest root with something below it, as in "hklm\a", so a bare root
  // can never become a deletion row. The length is tested before index 4 is read, and it also
  // ensures that back() below has a character to look at.
  if (shortForm.size() < 6 || shortForm[4] != u'\\' || HasControlCharacter(trimmedKey)) {
    LOG(Text(logPrefix) + Text(key));
    return false;
  }
  if (shortForm.find(u'"') != Text::npos || shortForm.find(u" /") != Text::npos) {
    LOG(Text(quoteLogPrefix) + Text(key));
    return false;
  }
  const Text asItem = trimmedKey.back() == u'\\' ? Text(trimmedKey) : Text(trimmedKey) + u"\\";
  if (!RemovableItemPath(asItem)) {
    LOG(Text(logPrefix) + Text(key));
    return false;
  }
  return true;
}

// The conversion is only a test and its bytes are dropped; the row is kept as text. A character
// the code page cannot hold would be replaced, and the row would then name a different key.
bool TShowDataModel::AddExactRegRow(TStringList& RegRows, Text row) {
  std::string bytes;
  if (!platform::Current().environment().TextToAnsiExact(row, bytes)) return false;
  RegRows.Add(std::move(row));
  return true;
}

// A minus after the bracket deletes the key with everything below it:
// "[-HKEY_LOCAL_MACHINE\Software\Old]".
void TShowDataModel::Batch_Delete_Key(TextView Key, TStringList& BatRows, TStringList& RegRows) {
  const Text key = TrimKey(Key);
  if (!RegRowKeyAccepted(Key, key, u"Batch_Delete_Key ERROR: ", u"ERROR: Batch_Delete_Key ERROR: ")) return;
  if (!AddExactRegRow(RegRows, u"[-" + RegKeyLinePath(key) + u"]"))
    LOG(u"Batch_Delete_Key ERROR: not in the code page: " + Text(Key));
}

// A value takes two rows, the key line and then "name"=-, where the minus deletes that value and
// leaves the key standing.
void TShowDataModel::Batch_Delete_Entry(TextView Key, TextView ValueName, TStringList& BatRows,
                                        TStringList& RegRows) {
  const Text key = TrimKey(Key);
  if (!RegRowKeyAccepted(Key, key, u"Batch_Delete_Entry ERROR: ", u"Batch_Delete_Entry ERROR: ")) return;
  const std::optional<Text> name = RegValueNameLiteral(ValueName);
  const Text keyRow = u"\r\n[" + RegKeyLinePath(key) + u"]";
  std::string bytes;
  // Both rows are tested together before either is added, so a refused name leaves no key line
  // without its value.
  if (!name || !platform::Current().environment().TextToAnsiExact(keyRow + u"\"" + *name + u"\"=-", bytes)) {
    LOG(u"Batch_Delete_Entry ERROR: " + Text(Key) + u" : " + Text(ValueName));
    return;
  }
  RegRows.Add(keyRow);
  RegRows.Add(u"\"" + *name + u"\"=-");
}

// The imported file is named by an argument, so a file name that BatchLine refuses, like a missing
// reg.exe, leaves the batch script without an import row and is logged.
void TShowDataModel::AddRegImportRow(TStringList& BatRows, TextView RegFileName) {
  const Text reg = SystemProgramPath(u"reg.exe");
  // Both views are named in the script itself (Wow6432Node); the 64-bit view reads them as written.
  const std::vector<Text> args{reg, Text(RegFileName)};
  std::optional<Text> row =
      reg.empty() ? std::nullopt : BatchLine(u"@\"{1}\" import \"{2}\" /reg:64" + FBatErrorHandler, args);
  if (!row) {
    LOG(u"ERROR: AddRegImportRow Refused: " + Text(RegFileName));
    return;
  }
  BatRows.Add(*row);
}
