// Pass 1: the registry keys and values Windows keeps per executable, for every
// program file named in the data list.
#include "data/InvalidFuzzySoftwareSearchElems.h"
#include "data/lists/ExeNameKeys.h"
#include "data/lists/ExePathValueKeys.h"
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/CommandLinePaths.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "removal/cleanup/CleanupPasses.h"
#include "removal/deletion/RegistryTwins.h"
#include "removal/deletion/RemovalScope.h"
#include "removal/review/ShowDataModel.h"
#include "removal/run/RemovalRun.h"

namespace {

constexpr platform::RegRoot kExeKeyRoots[] = {platform::RegRoot::ClassesRoot, platform::RegRoot::LocalMachine,
                                        platform::RegRoot::CurrentUser};
constexpr platform::RegView kExeKeyViews[] = {platform::RegView::Key64, platform::RegView::Key32};

// Paths are tested after expansion, so a "%" still present means a variable that was not resolved.
// The doubled backslash also rules out network paths.
const Text kRefusedInExePath[] = {u"\\\\", u"/", u"%", u"^", u"$", u"[", u"]"};

bool TakesExe(TextView path) {
  return FastEndsText(u".exe", path) && !FastStartsText(u"c:\\windows\\", path) &&
         !FastContainsText(u"\\Inetcache\\", path) && IsValidFilePath(path, false, false) &&
         !FastContainsAnyText(kRefusedInExePath, path);
}

// True unless a value of the key (App Paths' default, an application's open
// command) names a program outside the removed data, or cannot be read: a key
// named only by the file name may be another installation's registration.
bool NamesOnlyRemovedPrograms(TextView key, const TStringList& removed) {
  // The twins are checked along with the key because the caller deletes them together: one twin
  // that names another program keeps them all.
  std::vector<Text> keys{Text(key)};
  for (Text& twin : RegistryTwinKeys(Text(key) + u"\\")) keys.push_back(std::move(twin));
  for (const Text& each : keys) {
    std::optional<platform::RegRoot> root;
    Text subKey;
    SplitRegistryKey(each, root, subKey);
    // A key whose root is not recognised cannot be checked, so it counts as naming another program
    // and stays.
    if (!root) return false;
    // A backslash left at the end would be doubled when the open command's path is appended.
    subKey = TrimCharFromEnds(subKey, u'\\', false);
    for (const platform::RegView view : kExeKeyViews) {
      for (const Text& where : {subKey, subKey + u"\\shell\\open\\command"}) {
        platform::RegValue value;
        // The empty value name reads the key's default value.
        const platform::Status status = platform::Current().registry().ReadValue(*root, where, view, u"", value);
        // A missing key or value says nothing against deletion, while any other failure leaves the
        // owner unknown and keeps the key.
        if (status == platform::Status::NotFound) continue;
        if (status != platform::Status::Ok) return false;
        if (value.type != platform::RegType::Sz && value.type != platform::RegType::ExpandSz) continue;
        // The removed list holds expanded, lower-case paths, so the value is brought to the same
        // form before the comparison.
        const Text named = FastLowerCase(ExpandPath(value.text));
        if (named.empty()) continue;
        if (!ListHasPathOrParent(removed, named)) return false;
      }
    }
  }
  // Reached also when no default value was found at all, so a key without any counts as removable.
  return true;
}

}  // namespace

// Collects the program files first, then works in two rounds: keys named by the bare file name,
// which need an ownership check, and values named by the full path, which do not. Each hit is both
// handed to the main scripts and deleted at once.
void Uninstall_PostProcess_ExeFileRegEntries(TRemovalRun& run) {
  TShowDataModel& model = run.Model();
  TRunSteps& steps = run.Steps();
  model.LOG(u"Uninstall_PostProcess_ExeFileRegEntries Start");

  TStringList exes = SortedUniqueList();
  TStringList removed = SortedUniqueList();
  for (const TDataListItemLine& line : DataListItemLines(run)) {
    const Text path = ExpandPath(line.text);
    if (path.empty()) continue;
    // Folders and other items go in as well as programs, so that a registered program can be
    // recognised by a listed folder above it.
    removed.Add(FastLowerCase(path));
    // A program that stays keeps its executable's registrations.
    const TRemovalScope* scope = ActiveRemovalScope();
    // Without an active scope nothing is held back, and each path that passes the test is taken.
    if (TakesExe(path) && (scope == nullptr || scope->Permits(path))) exes.Add(path);
  }
  model.LOG(u"Uninstall_PostProcess_ExeFileRegEntries Filenames: " + IntToStr(exes.Count()));
  model.LOG(u"Uninstall_PostProcess_ExeFileRegEntries Filenames: \r\n" + exes.GetText() + u"\r\n");

  for (const Text& exe : exes) {
    const Text nameNoExt = ExtractFileNameNoExt(exe);
    // These keys carry no folder, so a very short or too general name could belong to other
    // software. The length is taken without the extension: go.exe has 2 and is skipped, app.exe
    // has 3 and goes on to the name list.
    if (Length(nameNoExt) < 3 || InvalidFuzzySoftwareSearchElems_Exists(nameNoExt)) {
      model.LOG(u"Uninstall_PostProcess_ExeFileRegEntries m1 skip: " + nameNoExt);
      continue;
    }
    const Text fileName = Trim(ExtractLastPathElement(exe));
    if (Length(fileName) < 3) continue;
    model.LOG(u"Uninstall_PostProcess_ExeFileRegEntries m1 do: " + fileName);
    for (const platform::RegRoot root : kExeKeyRoots) {
      for (TextView location : BuiltinList_ExeNameKeys()) {
        const Text locationKey = RegistryRootToName(root, true) + u"\\" + Text(location) + u"\\";
        // A cached answer will do here, since the round deletes keys below the location and not
        // the location itself.
        if (!RegPathExistsCached(locationKey)) continue;
        const Text key = locationKey + fileName;
        // Must run before the deletion: once the key is gone its values read as not found, and the
        // check would pass without having compared anything.
        if (!NamesOnlyRemovedPrograms(key, removed)) {
          model.LOG(u"Uninstall_PostProcess_ExeFileRegEntries kept, names another program: " + key);
          continue;
        }
        model.Batch_Delete_Key(key, model.FBatFile, model.FRegFile);
        steps.DoDeleteKeyAndTwins(key);
      }
    }
  }

  // Starts again from the full list, so programs skipped above for their name are handled here;
  // the full path leaves no doubt which program is meant.
  for (const Text& exe : exes) {
    model.LOG(u"Uninstall_PostProcess_ExeFileRegEntries m2 do: " + exe);
    for (const platform::RegRoot root : kExeKeyRoots) {
      for (TextView location : BuiltinList_ExePathValueKeys()) {
        const Text locationKey = RegistryRootToName(root, true) + u"\\" + Text(location) + u"\\";
        if (!RegPathExistsCached(locationKey)) continue;
        // The program's full path serves as the value name under the location key, and the key
        // itself stays.
        model.Batch_Delete_Entry(locationKey, exe, model.FBatFile, model.FRegFile);
        steps.DeleteRegEntryAndTwins(locationKey, exe);
      }
    }
  }
  model.LOG(u"Uninstall_PostProcess_ExeFileRegEntries Done");
}
