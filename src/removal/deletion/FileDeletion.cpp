// Deleting files and folders at once through the shell, in both file-system
// views, judged by testing afterwards; what stays goes to the script rows.
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/runtime/Win64bitDetector.h"
#include "platform/Machine.h"
#include "removal/deletion/RemovalGate.h"
#include "removal/review/ShowDataModel.h"

namespace {

enum class TPresence { Absent, File, Folder };

// What stands at `path`, in either view; what cannot be seen (access denied,
// a lost share, a locked volume) counts as present, as what `folder` asks for.
TPresence PresenceOf(TextView path, bool folder) {
  TPresence presence = TPresence::Absent;
  PassesInEitherView([&] {
    platform::FileEntry info;
    switch (platform::Current().files().QueryAttributes(path, info)) {
      case platform::Status::NotFound: return false;
      case platform::Status::Ok: presence = info.IsDirectory() ? TPresence::Folder : TPresence::File; return true;
      default: presence = folder ? TPresence::Folder : TPresence::File; return true;
    }
  });
  return presence;
}

}  // namespace

bool TShowDataModel::DoDeleteFD(TextView Path) {
  const std::optional<Text> path = RemovableItemPath(Path);
  if (!path || !FinalPathRemovable(*path)) {
    LOG(u"DoDeleteFD Refused: " + Text(Path));
    return false;
  }
  return platform::Current().fileRemoval().ShellDelete(*path) == platform::Status::Ok;
}

bool TShowDataModel::DoDeleteFDBothViews(TextView Path) {
  ProcessMessagesThrottled(u"TShowDataForm.DoDeleteFDBothViews");
  const bool first = DoDeleteFD(Path);
  bool second = false;
  {
    const TFsRedirectionOff off;
    second = DoDeleteFD(Path);
  }
  return first || second;
}

void TShowDataModel::DeleteFileOrScript(TextView Path, TStringList& BatRows) {
  if (!RemovableItemPath(Path)) {
    LOG(u"DeleteFileOrScript Refused: " + Text(Path));
    return;
  }
  try {
    if (PresenceOf(Path, false) != TPresence::File) return;
    DoDeleteFDBothViews(Path);
    if (PresenceOf(Path, false) == TPresence::Absent) {
      ++FStats_FS_Del;
      return;
    }
    FStats_FS_Fail->Add(Text(Path));
    Batch_Delete_File(Path, BatRows);
  } catch (...) {
    Batch_Delete_File(Path, BatRows);
  }
}

void TShowDataModel::DeleteDirOrScript(TextView Path, TStringList& BatRows) {
  if (!RemovableItemPath(Path)) {
    LOG(u"DeleteDirOrScript Refused: " + Text(Path));
    return;
  }
  try {
    if (PresenceOf(Path, true) != TPresence::Folder) return;
    DoDeleteFDBothViews(Path);
    if (PresenceOf(Path, true) == TPresence::Absent)
      ++FStats_FS_Del;
    else
      FStats_FS_Fail->Add(Text(Path));
  } catch (...) {
  }
  // The rows test for the folder themselves; the pruning drops them once it is gone.
  Batch_Delete_Dir(Path, BatRows);
}
