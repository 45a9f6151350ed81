// Value names of usage and association keys that name packages, paths or programs.
#include "engine/discovery/context/ContextSteps.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"

namespace {

// Each key must begin with the nine characters "SOFTWARE\", because Wow64Twin cuts them off by
// count without looking at them.
const TextView kUsageKeys[] = {
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FeatureUsage\\AppSwitched\\",
    u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Store\\",
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FeatureUsage\\AppBadgeUpdated\\",
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FeatureUsage\\AppLaunch\\",
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FeatureUsage\\ShowJumpView\\",
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FeatureUsage\\TrayButtonClicked\\",
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\Folders\\",
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunNotification\\",
    u"SOFTWARE\\RegisteredApplications\\",
    u"SOFTWARE\\Microsoft\\Office\\16.0\\Clicktorunstore\\",
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\ShellCompatibility\\Applications\\",
    u"SOFTWARE\\Microsoft\\Windows\\Windows Error Reporting\\RuntimeExceptionHelperModules\\",
    u"SOFTWARE\\Microsoft\\Windows\\Windows Error Reporting\\ExcludedApplications\\",
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\ApplicationAssociationToasts\\",
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run\\",
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run32\\",
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\StartupFolder\\"};

// These are compared with the start of a value name, while kSkippedParts may match anywhere in it.
// One match in either list drops the name.
const Text kSkippedPrefixes[] = {u"c:\\windows\\", u"microsoft", u"windows", u"msedge", u"edge", u"ms-",
                                 u"WMP1",          u"*PID",      u"Msi.",    u"Explorer."};
const Text kSkippedParts[] = {u"\\systemapp", u"\\microsoft", u"microsoft-", u"\\windows", u"="};

// For example, "SOFTWARE\RegisteredApplications\" becomes
// "software\wow6432node\RegisteredApplications\".
Text Wow64Twin(TextView key) { return u"software\\wow6432node\\" + Text(key.substr(9)); }  // after "SOFTWARE\"

// Sorts the value names of one key into the three global lists by their shape. A key that cannot
// be listed adds nothing, and the caller goes on with the next one.
void ReadValueNames(platform::RegRoot root, TextView key) {
  platform::RegNameList names;
  if (platform::Current().registry().EnumValueNames(root, key, platform::RegView::Key64, names) !=
      platform::Status::Ok)
    return;
  // Built once per key and put before each name, so that a list line shows where its name was
  // found. The key brings its own closing "\", which therefore stands before the " : ".
  const Text keyText = RegistryRootToName(root, true) + u'\\' + Text(key);
  for (const TextView v : names) {
    if (v.size() <= 4 || FastStartsWithAnyText(kSkippedPrefixes, v) || FastContainsAnyText(kSkippedParts, v)) continue;
    // The package test comes first, so a name starting with "appx" is not examined as a path or a
    // plain name.
    if (FastStartsText(u"appx", v)) {
      GLOB_RegValueNames_Appx->Add(ConcatTexts({keyText, u" : ", v}));
    } else if (IsFileOrRegistryPath(v)) {
      // The text before "|||" keeps the name as the registry has it; the text after it is the
      // reduced form of the path.
      GLOB_RegValueNames_Paths->Add(ConcatTexts({keyText, u" : ", v, u"|||", RemoveGenericWords(GetGenericPath(v), nullptr)}));
    } else if (!IsHexString(v, false)) {
      // A name that IsHexString accepts ends up in none of the lists.
      GLOB_RegValueNames_Names->Add(ConcatTexts({keyText, u" : ", v, u"|||", RemoveGenericWords(v, nullptr)}));
    }
  }
}

}  // namespace

void InstalledApps_Init_RegValueNameLists() {
  // The lists are emptied first, so a repeated call replaces the earlier result and does not add
  // to it.
  GLOB_RegValueNames_Appx->Clear();
  GLOB_RegValueNames_Paths->Clear();
  GLOB_RegValueNames_Names->Clear();
  for (bool twin : {false, true}) {
    for (platform::RegRoot root : {platform::RegRoot::LocalMachine, platform::RegRoot::CurrentUser}) {
      for (TextView key : kUsageKeys) {
        // The mode is tested before each key. Leaving here keeps what the earlier keys have
        // already put in the lists, and as the twins come last, they are the first to be lost.
        if (GLOB_ScanMode != TScanMode::smNormal) return;
        ReadValueNames(root, twin ? Wow64Twin(key) : Text(key));
      }
    }
  }
}
