// The background activity moderator's per-user records of executables run,
// each a device path that is read as a path on the system drive.
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/system/SystemPasses.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

constexpr TextView kUserSettings = u"\\Services\\bam\\State\\UserSettings\\";
constexpr TextView kDevicePrefix = u"\\Device\\Harddisk";

// "c:\" unless the machine's Windows folder names another drive.
Text SystemDrive() {
  const Text windows = KnownDir(platform::KnownFolder::Windows);
  // A Windows folder of "D:\Windows" gives "d:\". An empty answer or one without a drive letter
  // falls back to "c:\", so the result always ends in the backslash that later joins rely on.
  if (windows.size() < 3 || windows[1] != u':') return u"c:\\";
  return FastLowerCase(TextView(windows).substr(0, 3));
}

// "\Device\HarddiskVolume3\Tools\a.exe" is "<system drive>Tools\a.exe"; empty for other shapes.
Text RebasedDevicePath(TextView device, TextView drive) {
  size_t at = 0;
  for (int32_t seen = 0; seen < 3; ++seen) {
    // Finds the third backslash, each search starting one past the last hit. In the example above
    // the hits are at 0, 7 and 23, so the text from 24 on, "Tools\a.exe", follows the drive.
    at = device.find(u'\\', seen == 0 ? 0 : at + 1);
    if (at == TextView::npos) return Text();
  }
  return Text(drive) + Text(device.substr(at + 1));
}

void ReadUser(TextView userKey, TextView drive) {
  const Text keyItem = RegKeyItem(RegRoot::LocalMachine, userKey);
  const Text windows = Text(drive) + u"windows\\";
  // The path is the name of the value, so the value's data is never read.
  for (const Text& name : KeyValueNames(RegRoot::LocalMachine, userKey)) {
    ProcessMessagesThrottled(u"FindApps_Registry_BAM");
    const Text device = Trim(name);
    if (!FastStartsText(kDevicePrefix, device)) continue;
    const Text path = RebasedDevicePath(device, drive);
    // Programs in the Windows folder are left out, and the rebased text must still pass as a path
    // before it is offered.
    if (path.empty() || FastStartsText(windows, path) || !IsValidItemPath(path, false, false)) continue;
    OfferRegItem(device, path, RegValueItem(keyItem, device), TPathType::ptRegEntry, TDataType::dtDirOrFile,
                 u"FindApps_Registry_BAM");
  }
}

}  // namespace

void FindApps_Registry_BAM() {
  if (!IsNormalScanMode()) return;
  const Text drive = SystemDrive();
  for (const Text& set : KeySubKeyNames(RegRoot::LocalMachine, u"SYSTEM")) {
    // Takes whatever sets the machine has, such as "ControlSet001", rather than a fixed list;
    // other subkeys of SYSTEM are passed over.
    if (!FastSameText(set, u"CurrentControlSet") && !FastStartsText(u"ControlSet0", set)) continue;
    const Text usersKey = u"SYSTEM\\" + set + Text(kUserSettings);
    for (const Text& user : KeySubKeyNames(RegRoot::LocalMachine, usersKey)) ReadUser(usersKey + user + u"\\", drive);
  }
}
