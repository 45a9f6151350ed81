#include "foundation/paths/FolderListing.h"

#include <vector>

#include "foundation/paths/FolderReadAhead.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/SplitJoin.h"
#include "platform/Machine.h"

namespace {

// A folder's path keeps a closing "\\", as the lists hold folders.
Text JoinPath(TextView dir, TextView name, bool folder) {
  const bool joined = dir.ends_with(u'\\');
  Text path;
  path.reserve(dir.size() + (joined ? 0 : 1) + name.size() + (folder ? 1 : 0));
  path += dir;
  if (!joined) path += u'\\';
  path += name;
  if (folder) path += u'\\';
  return path;
}

// Appends the entries of `dir` that match `mask` and are folders (or files).
// False when the listing failed: what it gathered is appended all the same.
bool AppendEntries(TextView dir, TextView mask, bool folders, TStringList& list) {
  // An empty folder name would list the current folder, never what is meant.
  if (dir.empty()) return true;
  // A room each thread keeps from listing to listing: a scan lists thousands of
  // folders, most with an entry or two. Emptied around each use, it keeps only
  // its capacity; nothing called while it is filled lists a folder.
  thread_local std::vector<platform::FileEntry> entries;
  entries.clear();
  platform::Status status = platform::Status::Ok;
  TFolderReadAhead* ahead = CurrentFolderReadAhead();
  if (!ahead || !ahead->Take(dir, mask, folders, entries, status))
    status = platform::Current().files().ListFolder(dir, mask, entries);
  AppendListedEntries(dir, entries, folders, list);
  entries.clear();
  // A missing folder holds nothing; any other failure leaves its content unknown.
  return status == platform::Status::Ok || status == platform::Status::NotFound;
}

// The same folder under the other Program Files root of drive C, or the empty text.
Text TwinProgramFilesFolder(TextView dir) {
  if (FastStartsText(u"c:\\program files\\", dir)) return u"c:\\program files (x86)\\" + GetTextAfterNth(u"\\", dir, 2);
  if (FastStartsText(u"c:\\program files (x86)\\", dir)) return u"c:\\program files\\" + GetTextAfterNth(u"\\", dir, 2);
  return Text();
}

void AppendWithTwin(TextView dir, TextView mask, bool folders, bool alsoOtherProgramFiles, TStringList& list) {
  // These listings give what they gathered; the checked forms below tell failures.
  (void)AppendEntries(dir, mask, folders, list);
  if (!alsoOtherProgramFiles) return;
  const Text twin = TwinProgramFilesFolder(dir);
  if (!twin.empty()) (void)AppendEntries(twin, mask, folders, list);
}

}  // namespace

void AppendListedEntries(TextView dir, const std::vector<platform::FileEntry>& entries, bool folders,
                         TStringList& list) {
  for (const platform::FileEntry& e : entries) {
    if (e.IsDirectory() != folders || e.name == u"." || e.name == u"..") continue;
    list.Add(JoinPath(dir, e.name, folders));
  }
}

TStringList GetDirFiles(TextView dir, TextView mask) {
  TStringList list;
  (void)AppendEntries(dir, mask, false, list);  // gives what was gathered
  return list;
}

bool ListDirFilesChecked(TextView dir, TextView mask, TStringList& list) { return AppendEntries(dir, mask, false, list); }

bool ListSubDirsChecked(TextView dir, TStringList& list) { return AppendEntries(dir, SubDirsMask, true, list); }

TStringList ListDirFiles(TextView dir, TextView mask, bool alsoOtherProgramFiles) {
  TStringList list;
  AppendWithTwin(dir, mask, false, alsoOtherProgramFiles, list);
  return list;
}

void AddDirFilesToList(TextView dir, TStringList& list, TextView mask, bool alsoOtherProgramFiles) {
  AppendWithTwin(dir, mask, false, alsoOtherProgramFiles, list);
}

TStringList GetSubDirs(TextView dir) {
  TStringList list;
  (void)AppendEntries(dir, SubDirsMask, true, list);  // gives what was gathered
  return list;
}

TStringList ListSubDirs(TextView dir, bool alsoOtherProgramFiles) {
  TStringList list;
  AppendWithTwin(dir, SubDirsMask, true, alsoOtherProgramFiles, list);
  return list;
}

void AddSubDirsToList(TextView dir, TStringList& list, bool alsoOtherProgramFiles) {
  AppendWithTwin(dir, SubDirsMask, true, alsoOtherProgramFiles, list);
}

Text GetSingleExeInDir(TextView dir) {
  const TStringList exes = GetDirFiles(dir, u"*.exe");
  if (exes.Count() != 1 || !FastEndsText(u".exe", exes[0])) return Text();
  return exes[0];
}
