/*
 * Describes the restore point by the program names and tries three ways in a fixed order, stopping
 * at the first success. Each way gets an empty log, so only the summary lines here reach LOG.
 * Failure of all three is logged but not returned to the caller.
 */
#include "removal/restore/RestorePointForRemoval.h"

#include <exception>

#include "foundation/text/SplitJoin.h"
#include "removal/restore/SystemRestoreWays.h"

namespace {

constexpr size_t kMaxRemovalDescription = 100;
constexpr size_t kShortenedTo = 90;
// The system's type for a program's uninstallation.
constexpr uint32_t kApplicationUninstall = 1;

using TWay = bool (*)(TextView, uint32_t, const TRestoreLog&);

// An exception of a way is that way's failure; the next way is tried.
bool TryWay(TWay way, TextView description) {
  try {
    return way(description, kApplicationUninstall, TRestoreLog());
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

Text RestorePointDescription(const TStringList& FAppNames) {
  Text description = JoinStrings(u", ", FAppNames.Strings(), 0x7FFFFFFF);
  // 101 characters become 90 plus three dots, 93 in all, well under the client way's limit of 255.
  if (description.size() > kMaxRemovalDescription) description = description.substr(0, kShortenedTo) + u"...";
  return description;
}

void CreateRestorePointForRemoval(const TStringList& FAppNames, const std::function<void(TextView)>& LOG) {
  const Text description = RestorePointDescription(FAppNames);
  // LOG is called without a check, so it must hold a function.
  LOG(u"CreateSystemRestorePoint Start, Desc: " + description);
  bool created = false;
  for (TWay way : {&SystemRestoreUnit::CreateSystemRestorePoint, &SystemRestoreWMIUnit::CreateSystemRestorePoint,
                   &SystemRestoreWBemUnit::CreateSystemRestorePoint}) {
    created = TryWay(way, description);
    if (created) break;
  }
  LOG(created ? u"CreateSystemRestorePoint Created!" : u"CreateSystemRestorePoint Failed!");
  LOG(u"CreateSystemRestorePoint Done");
}
