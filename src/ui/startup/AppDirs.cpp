/*
 * Works out the program's folders from its own path and the temp path, and from them the mode it
 * runs in. Init_AppDirs comes first, as Init_AppMode needs its result.
 */
#include "ui/startup/AppDirs.h"

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "settings/OtherProductFiles.h"
#include "settings/SettingsStore.h"

namespace {

Text WithBackslash(TextView folder) {
  Text result(folder);
  // An empty folder stays empty; a lone backslash would mean the root of the current drive.
  if (!result.empty() && result.back() != u'\\') result.push_back(u'\\');
  return result;
}

// "C:\a\b\" gives "C:\a\"; a drive root gives itself.
Text ParentFolder(TextView folder) {
  TextView inner = folder;
  // Without this the search below would find the closing backslash and return the folder itself.
  if (!inner.empty() && inner.back() == u'\\') inner.remove_suffix(1);
  const size_t slash = inner.rfind(u'\\');
  return slash == TextView::npos ? Text(folder) : Text(inner.substr(0, slash + 1));
}

}  // namespace

TAppDirs Init_AppDirs(TextView tempPath, TextView exePath, bool debuggerAttached) {
  TAppDirs dirs;
  dirs.FTempDir = WithBackslash(Trim(tempPath));
  const size_t slash = exePath.rfind(u'\\');
  if (slash != TextView::npos) dirs.FAppDir = Text(exePath.substr(0, slash + 1));

  if (debuggerAttached) {
    // Two levels up from the build output: "C:\src\win32\debug\" becomes "C:\src\".
    if (FastEndsText(u"\\debug\\", dirs.FAppDir)) dirs.FAppDir = ParentFolder(ParentFolder(dirs.FAppDir));
    if (!TF_FolderHoldsProduct(dirs.FAppDir)) {
      dirs.FTFAppDir = ParentFolder(dirs.FAppDir) + u"kx27 Tunerforge\\";
      if (!TF_FolderHoldsProduct(dirs.FTFAppDir)) dirs.FTFAppDir.clear();
    }
  }
  if (dirs.FTFAppDir.empty())
    dirs.FTFAppDir = FastPosText(u"kx27", dirs.FAppDir) > 0 ? dirs.FAppDir : Text(u"C:\\Program Files (x86)\\kx27 Tunerforge\\");
  // Whatever was chosen above, FTFAppDir ends up either empty or as a folder that passed this
  // test.
  if (!TF_FolderHoldsProduct(dirs.FTFAppDir)) dirs.FTFAppDir.clear();

  // Best effort: a file that stays only keeps the last debug session's settings.
  if (debuggerAttached && !dirs.FTempDir.empty())
    (void)platform::Current().fileRemoval().RemoveFile(dirs.FTempDir + Text(OwnSettingsFileName));
  return dirs;
}

TAppMode Init_AppMode(const TAppDirs& dirs, TextView exePath) {
  // Matches when FAppDir is FTFAppDir or a folder above it, and takes precedence over "portable"
  // in the path.
  if (!dirs.FTFAppDir.empty() && FastLowerCase(dirs.FTFAppDir).find(FastLowerCase(dirs.FAppDir)) != Text::npos)
    return amTF;
  // The whole path counts, so "D:\Portable\x.exe" is portable as well.
  if (FastLowerCase(exePath).find(u"portable") != Text::npos) return amPortable;
  return amSetup;
}
