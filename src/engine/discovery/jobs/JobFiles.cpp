/*
 * Confines job files to the folder that PrepareJobFolder supplies. Reading, writing and removing
 * each go through CheckedJobPath first, which prepares the folder anew and compares the path with
 * it, so a path stored earlier is judged again at every use.
 */
#include "engine/discovery/jobs/JobFiles.h"

#include "foundation/search/FastStringSearchUtils.h"
#include "platform/Machine.h"
#include "platform/ScriptFolders.h"

namespace {

bool IsPlainFileName(TextView name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  // Separators would lead out of the folder, and a colon could name a drive or an alternate
  // stream.
  for (char16_t c : name)
    if (c < 0x20 || c == u'\\' || c == u'/' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
        c == u'>' || c == u'|')
      return false;
  return true;
}

// The checked folder when `path` names a file directly in it.
platform::Status CheckedJobPath(TextView path) {
  std::u16string folder;
  const platform::Status status = platform::PrepareJobFolder(folder);
  if (status != platform::Status::Ok) return status;
  // With the folder "C:\Jobs\", "c:\jobs\a.tmp" leaves "a.tmp" and passes, while
  // "C:\Jobs\sub\a.tmp" leaves "sub\a.tmp" and is refused.
  const bool inside = path.size() > folder.size() && FastSameText(path.substr(0, folder.size()), folder) &&
                      IsPlainFileName(path.substr(folder.size()));
  return inside ? platform::Status::Ok : platform::Status::AccessDenied;
}

}  // namespace

Text JobFilePath(TextView name) {
  std::u16string folder;
  // An empty name is allowed and gives the folder; a bad name is refused before the folder is
  // prepared.
  if ((!name.empty() && !IsPlainFileName(name)) || platform::PrepareJobFolder(folder) != platform::Status::Ok) return Text();
  return folder + Text(name);
}

platform::Status ReadJobFile(TextView path, std::string& bytes) {
  const platform::Status status = CheckedJobPath(path);
  return status == platform::Status::Ok ? platform::Current().files().ReadFileBytes(path, bytes) : status;
}

platform::Status WriteJobFile(TextView path, const std::string& bytes) {
  const platform::Status status = CheckedJobPath(path);
  return status == platform::Status::Ok ? platform::Current().files().WriteFileBytes(path, bytes) : status;
}

platform::Status RemoveJobFile(TextView path) {
  const platform::Status status = CheckedJobPath(path);
  return status == platform::Status::Ok ? platform::Current().fileRemoval().RemoveFile(path) : status;
}
