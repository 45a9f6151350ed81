// The user profiles and the per-user registry roots.
#include "engine/discovery/context/ContextListing.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

void InstalledApps_Init_AllUserDirs() {
  // The application-data folders are filled last, so finding them present means an earlier call
  // got through the users. If none were found, the next call lists the profiles again.
  if (!GLOB_AllUserAppDataDirs->Empty()) return;
  for (const Text& user : GetSubDirs(UsersFolder)) {
    GLOB_AllUserDirs->Add(user);
    // Names are kept in lower case, so a lookup has to use lower case as well.
    GLOB_AllUserNames->Add(FastLowerCase(ExtractLastPathElement(user)));
  }
  for (const Text& user : GLOB_AllUserDirs->Strings()) {
    for (TextView sub : UserAppDataSubPaths) {
      const Text folder = user + Text(sub);
      // Only subfolders that exist are added, so a profile may contribute none.
      if (DirExistsCached(folder)) GLOB_AllUserAppDataDirs->Add(folder);
    }
  }
}

void InstalledApps_Init_AllUserRootkeys() {
  GLOB_AllUserSIDs->Clear();
  GLOB_AllUserRootKeys->Clear();
  std::vector<std::u16string> names;
  // A failure leaves the fixed roots only.
  (void)platform::Current().registry().EnumSubKeys(platform::RegRoot::Users, u"", platform::RegView::Key64, names);
  // Nothing is filtered here, so names such as ".DEFAULT" and those ending in "_Classes" are kept
  // beside the plain SIDs. "S-1-5-18" gives the root "hkey_users\S-1-5-18".
  for (const Text& name : names) GLOB_AllUserSIDs->Add(name);
  for (const Text& sid : GLOB_AllUserSIDs->Strings()) GLOB_AllUserRootKeys->Add(u"hkey_users\\" + sid);
  for (TextView root : {u"hkey_local_machine", u"hkey_current_user", u"hkey_classes_root"})
    GLOB_AllUserRootKeys->Add(Text(root));
}
