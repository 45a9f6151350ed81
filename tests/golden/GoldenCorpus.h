#pragma once
// The golden corpus (scripts/golden_answers.py): programs and the items found
// for them, and the answers of the routines a scan calls per found item. Shared
// by the golden answers program and the per-item benchmark.
#include <istream>
#include <string>
#include <vector>

#include "engine/knowledge/detection/BCPAppView.h"
#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/items/AppKeyOfPath.h"
#include "engine/knowledge/items/ItemAppPart.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace golden {

// A program of the corpus: its reference strings as the corpus gives them.
// It hands them out as copies, as the program record does, so that the
// benchmark pays what a scan pays. Not safe across threads, like the
// validation that reads it.
class CorpusApp : public TBCPAppView {
 public:
  explicit CorpusApp(const std::vector<Text>& fields) {
    for (size_t k = 0; k < FStrings.size() && k < fields.size(); ++k) FStrings[k] = fields[k];
  }
  Text AppName() const override { return FStrings[0]; }
  Text AppID() const override { return u"id:" + FStrings[0]; }
  Text AppPublisherEx() const override { return FStrings[4]; }
  TAppReferenceStrings ReferenceStrings() const override { return FStrings; }
  bool HasNameAndID() const override { return !FStrings[0].empty(); }
  bool HasAppxModelIDMatch(TextView modelId) const override {
    const Text& package = FStrings[kFirstPackageNameIndex];
    return !package.empty() && FastStartsText(package, modelId);
  }
  bool IsPotentialConflictApp() const override { return false; }

 private:
  TAppReferenceStrings FStrings;
};

struct CorpusItem {
  size_t asked;  // the program the item is validated for
  Text raw;      // as a scan finds it
};

struct Corpus {
  std::vector<CorpusApp> apps;
  std::vector<CorpusItem> items;
};

inline std::vector<Text> TabFields(const Text& line) {
  std::vector<Text> fields;
  size_t from = 0;
  for (size_t tab = line.find(u'\t'); tab != Text::npos; tab = line.find(u'\t', from)) {
    fields.push_back(line.substr(from, tab - from));
    from = tab + 1;
  }
  fields.push_back(line.substr(from));
  return fields;
}

inline Corpus ReadCorpus(std::istream& in) {
  Corpus corpus;
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<Text> fields = TabFields(Utf8ToText(line).value_or(Text()));
    if (fields.size() > 1 && fields[0] == u"P")
      corpus.apps.emplace_back(std::vector<Text>(fields.begin() + 1, fields.end()));
    else if (fields.size() == 3 && fields[0] == u"I")
      corpus.items.push_back({static_cast<size_t>(StrToIntDef(fields[1], 0)), fields[2]});
  }
  return corpus;
}

struct ItemAnswers {
  Text generic, part, key, package;
  bool noKey = false;
  bool valid = false;

  Text Line() const {
    return generic + u"\t" + part + u"\t" + key + u"\t" + package + u"\t" + (noKey ? u"1" : u"0") +
           (valid ? u"1" : u"0");
  }
};

// What a scan asks of one found item: its generic form, then that form's
// program part, program key and verdict for the asked program.
inline ItemAnswers AnswerItem(const CorpusItem& item, const Corpus& corpus) {
  ItemAnswers a;
  a.generic = GetGenericPath(item.raw);
  a.part = ReduceItemToAppPartCore(a.generic);
  a.noKey = GetAppKeyFromPath(a.generic, a.key, a.package);
  a.valid = item.asked < corpus.apps.size() && BCP_IsValidDetectionForApp(a.generic, &corpus.apps[item.asked]);
  return a;
}

}  // namespace golden
