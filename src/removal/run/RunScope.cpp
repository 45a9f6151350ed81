// The run's scope: the item lines of the list as it stands when the run
// starts, and every program of the list, removed or staying.
#include <unordered_set>

#include "engine/knowledge/paths/CanonicalItemPath.h"
#include "engine/model/index/AppStoreLookup.h"
#include "engine/model/record/App.h"
#include "removal/cleanup/CleanupPasses.h"
#include "removal/deletion/RemovalScope.h"
#include "removal/review/ShowDataModel.h"
#include "removal/run/RemovalRun.h"

void TRemovalRun::FillScope(TRemovalScope& scope) {
  for (const TDataListItemLine& line : DataListItemLines(*this)) {
    if (line.header) continue;
    scope.AddShown(line.text);
    Text canonical;
    if (CanonicalItemPath(line.text, canonical) == TItemPathForm::Rewritten) scope.AddShown(canonical);
  }
  const std::vector<Text>& removing = FModel.FAppList.Strings();
  const std::unordered_set<Text> removed(removing.begin(), removing.end());
  for (const std::shared_ptr<TApp>& app : AppListSnapshot()) {
    if (!app) continue;
    if (removed.count(app->AppID()))
      scope.AddRemoved(*app);
    else
      scope.AddStaying(app);
  }
}
