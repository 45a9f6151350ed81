/*
 * Walks two levels below each policy base, vendor and then product, and offers every product key
 * that is not yet added to the programs already known. The product name alone is tried first and,
 * if no program takes it, the vendor and product names together. It runs in normal scans only.
 */
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/PassTables.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/vendors/SoftwareKeyPasses.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

void FindApps_Registry_Policies() {
  using platform::RegRoot;
  if (!IsNormalScanMode()) return;
  for (const TRegPlace& base :
       RegPassPlaces(u"policy_bases", {RegRoot::ClassesRoot, RegRoot::LocalMachine, RegRoot::CurrentUser})) {
    for (const Text& vendor : KeySubKeyNames(base.FRoot, base.FPath)) {
      if (FastStartsText(u"microsoft", vendor)) continue;
      const Text vendorPath = base.FPath + vendor + u"\\";
      for (const Text& product : KeySubKeyNames(base.FRoot, vendorPath)) {
        ProcessMessagesThrottled(u"FindApps_Registry_Policies");
        const Text term = TrimCharsFromEnds(product, u" \"", false, false);
        const Text item = RegKeyItem(base.FRoot, vendorPath + product);
        // The term can be empty after trimming, when the name held only blanks and quotes.
        if (term.empty() || IsDataAdded(item)) continue;
        if (OfferRegItem(product, term, item, TPathType::ptRegKey, TDataType::dtAppName, u"FindApps_Registry_Policies-1"))
          continue;
        // The longer name joins the vendor's name as it stands with the trimmed product, and
        // serves as both raw text and term.
        const Text both = vendor + u" " + term;
        OfferRegItem(both, both, item, TPathType::ptRegKey, TDataType::dtAppName, u"FindApps_Registry_Policies-2");
      }
    }
  }
}
