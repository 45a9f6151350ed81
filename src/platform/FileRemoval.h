#pragma once
// Deleting files and folders.
#include <string>

#include "platform/Status.h"

namespace platform {

class FileRemoval {
 public:
  virtual ~FileRemoval() = default;
  // A file only, never a folder; a read-only or locked file is refused.
  virtual Status RemoveFile(std::u16string_view path) = 0;
  // Deletes the file `name` of `folder`, a folder others may write into, through
  // the handle it opened without following a link: only a plain file (no link,
  // junction or folder) whose final path lies directly in the folder itself
  // (itself no link) goes; anything else is refused with AccessDenied.
  virtual Status RemovePlainFileIn(std::u16string_view folder, std::u16string_view name) = 0;
  // A silent, final delete (no recycle bin, no question): a file, or a folder
  // with all its content, read-only entries too. Each entry goes through a
  // handle opened as itself, a folder's entries relative to the folder's
  // handle: a link or junction met anywhere goes itself, never its target's
  // content, and nothing swapped in after the check redirects the walk.
  // AccessDenied, nothing touched, when the path's final path differs from it
  // other than in case (a link on the way), and for a path holding '*' or '?'.
  // NotFound when nothing is there; a delete that left anything behind (an
  // entry in use) answers its failure, the rest gone.
  virtual Status ShellDelete(std::u16string_view path) = 0;
  // The path that opening `path` reaches, links on the way followed and the
  // last element itself not: the one spelling of what a deletion would remove.
  virtual Status FinalPath(std::u16string_view path, std::u16string& finalPath) = 0;
  // Asks Windows to delete the file, or the folder once it is empty, at its
  // next start (administrators only). NotFound when nothing is there.
  virtual Status DeleteAtReboot(std::u16string_view path) = 0;
  // Whether a process without the administrator's rights could put something
  // else in the place of `path` before a later deletion resolves it again: it
  // may delete or re-permit an element of the path (or owns it), may delete
  // the entries of a folder on the way, or may add entries to the folder
  // `path` itself. For a path not there (or not all there), the folders that
  // are decide, and one that lets others add entries is open. What cannot be
  // read counts as open.
  virtual Status OpenToUnelevated(std::u16string_view path, bool& open) = 0;
};

}  // namespace platform
