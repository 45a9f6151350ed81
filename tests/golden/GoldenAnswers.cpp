// Reads the golden corpus (scripts/golden_answers.py) on its input and writes,
// for each item, the answers of the routines a scan calls per found item: the
// generic form, the program part, the program key and the detection verdict
// for the asked program. Items are answered in corpus order, so the memos and
// the verdict ring see what a scan would.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/items/AppKeyOfPath.h"
#include "engine/knowledge/items/ItemAppPart.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "foundation/runtime/Startup.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "platform/fake/FakeMachine.h"

namespace {

// A program of the corpus: its reference strings as the corpus gives them.
class CorpusApp : public TBCPAppView {
 public:
  explicit CorpusApp(const std::vector<Text>& fields) {
    for (size_t k = 0; k < FStrings.size() && k < fields.size(); ++k) FStrings[k] = fields[k];
  }
  Text AppName() const override { return FStrings[0]; }
  Text AppID() const override { return u"id:" + FStrings[0]; }
  Text AppPublisherEx() const override { return FStrings[4]; }
  TAppReferenceStrings ReferenceStrings() const override { return FStrings; }
  bool HasAppxModelIDMatch(TextView modelId) const override {
    const Text& package = FStrings[kFirstPackageNameIndex];
    return !package.empty() && FastStartsText(package, modelId);
  }
  bool IsPotentialConflictApp() const override { return false; }

 private:
  TAppReferenceStrings FStrings;
};

std::vector<Text> Fields(const Text& line) {
  std::vector<Text> fields;
  size_t from = 0;
  for (size_t tab = line.find(u'\t'); tab != Text::npos; tab = line.find(u'\t', from)) {
    fields.push_back(line.substr(from, tab - from));
    from = tab + 1;
  }
  fields.push_back(line.substr(from));
  return fields;
}

}  // namespace

int main() {
  static platform::FakeMachine machine;
  platform::SetCurrent(&machine);
  InitFoundation();
  InstalledApps_Init();
  InstalledApps_Helper_Init();
  BCP_EnsureData();

  std::vector<CorpusApp> apps;
  std::string line;
  std::string out;
  while (std::getline(std::cin, line)) {
    const std::vector<Text> fields = Fields(Utf8ToText(line).value_or(Text()));
    if (fields.size() > 1 && fields[0] == u"P") {
      apps.emplace_back(std::vector<Text>(fields.begin() + 1, fields.end()));
      continue;
    }
    if (fields.size() != 3 || fields[0] != u"I") continue;
    const size_t asked = static_cast<size_t>(StrToIntDef(fields[1], 0));
    const Text generic = GetGenericPath(fields[2]);
    const Text part = ReduceItemToAppPartCore(generic);
    Text key, package;
    const bool noKey = GetAppKeyFromPath(generic, key, package);
    const bool valid = asked < apps.size() && BCP_IsValidDetectionForApp(generic, &apps[asked]);
    out = TextToUtf8(generic + u"\t" + part + u"\t" + key + u"\t" + package + u"\t" + (noKey ? u"1" : u"0") +
                     (valid ? u"1" : u"0"));
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  return 0;
}
