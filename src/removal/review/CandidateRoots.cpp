/*
 * Supplies the folders and registry roots under which candidate locations are built, and tests
 * whether a name can stand as a single path element.
 */
#include "removal/review/CandidateRoots.h"

#include <string>

#include "data/lists/SoftwareKeyRoots.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

namespace {

Text KnownRoot(platform::KnownFolder folder) {
  std::u16string path;
  if (platform::Current().knownFolders().Path(folder, path) != platform::Status::Ok || path.empty()) return Text();
  Text root = FastLowerCase(path);
  // The empty path was turned away above, so back() has a character to read.
  if (root.back() != u'\\') root += u'\\';
  return root;
}

}  // namespace

TStringList ProgramFilesRoots() {
  TStringList roots;
  for (platform::KnownFolder folder : {platform::KnownFolder::ProgramFiles, platform::KnownFolder::ProgramFilesX86}) {
    Text root = KnownRoot(folder);
    // Where both known folders give the same path, it is listed once; lower case makes the
    // comparison exact.
    if (!root.empty() && roots.IndexOf(root) < 0) roots.Add(std::move(root));
  }
  return roots;
}

Text WindowsRoot() { return KnownRoot(platform::KnownFolder::Windows); }

TBuiltinTexts SoftwareKeyRoots() { return BuiltinList_SoftwareKeyRoots(); }

bool IsCandidateElement(TextView name) {
  // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
  if (name.empty() || name.find(u"..") != TextView::npos) return false;
  for (char16_t c : name) {
    if (IsControl(c) || TextView(u"\\/:*?\"<>|%").find(c) != TextView::npos) return false;
  }
  return true;
}
