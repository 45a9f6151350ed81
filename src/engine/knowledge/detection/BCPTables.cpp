/*
 * Builds the tables that the detection rules read and keeps them in globals. The built-in lines
 * are descrambled, split into fields and lists, and turned into dictionaries from a key to its
 * elements, with searches over the same terms by which a rule learns quickly that nothing applies.
 * BuildBCPTables runs these steps in order, replaces what an earlier build left, empties the
 * verdict cache and raises the generation by which holders of derived data notice the change.
 * BCP_EnsureData starts the first build on demand, and BCP_RegisterTables makes the containers
 * known to the engine.
 */
#include "engine/knowledge/detection/BCPTables.h"

#include "engine/knowledge/detection/BCPRules.h"
#include "engine/knowledge/detection/BCPValidation.h"
#include "data/lists/BCPCombinations1.h"
#include "data/lists/BCPCombinations2.h"
#include "data/lists/BCPCombinations3.h"
#include "data/lists/BCPCommonApps.h"
#include "data/lists/BCPCommonAppsReserved.h"
#include "data/lists/BCPItemFragments.h"
#include "data/lists/BCPMicrosoftTerms.h"
#include "data/lists/BCPProductElements.h"
#include "data/lists/BCPReservedTerms.h"
#include "data/lists/BCPSynonyms.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/globals/ScrambledData.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

// Lower-cased words in sorted order. The common-apps rule works with places in this list, so a
// place found under one build means nothing under the next.
TStringList* GLOB_BCP_CommonApps = nullptr;
TFastStringSearch* GLOB_BCP_CommonAppsSearch = nullptr;
// Made once, by the build or by the registration, whichever comes first, and then only cleared:
// the registration hands out this very pointer.
TFastRingBuffer* GLOB_BCP_VerdictCache = nullptr;
// Borrowed from GLOB_BuiltinWindowsAppNames, not owned, so it must not go through ReplaceTable,
// which would delete it.
TFastStringTree* GLOB_BCP_WindowsAppNames = nullptr;
// Also the mark that the tables are built: BCP_EnsureData tests this pointer alone.
TBCPDictionary<TBCPData>* GLOB_BCP_AppData = nullptr;
TFastStringSearch* GLOB_BCP_AppDataSearch = nullptr;
TBCPDictionary<TBCPElemList>* GLOB_BCP_RTRA_Rules = nullptr;
TStringList* GLOB_BCP_RTRA_Terms = nullptr;
TFastStringSearch* GLOB_BCP_RTRA_TermsSearch = nullptr;
TBCPDictionary<TBCPElemList>* GLOB_BCP_RTRM_Rules = nullptr;
TFastStringSearch* GLOB_BCP_RTRM_Search = nullptr;
TBCPDictionary<TBCPElemList>* GLOB_BCP_RTCB_Rules1 = nullptr;
TBCPDictionary<TBCPElemList>* GLOB_BCP_RTCB_Rules2 = nullptr;
TBCPDictionary<TBCPElemList>* GLOB_BCP_RTCB_Rules3 = nullptr;
TFastStringSearch* GLOB_BCP_RTCB_Search1 = nullptr;
TFastStringSearch* GLOB_BCP_RTCB_Search2 = nullptr;
TFastStringSearch* GLOB_BCP_RTCB_Search3 = nullptr;
TFastStringRemove* GLOB_BCP_ItemRemover = nullptr;
TFastStringRemove* GLOB_BCP_SuffixRemover = nullptr;
TFastStringStringDictionary* GLOB_BCP_AppSynonyms = nullptr;
TFastStringSearch* GLOB_BCP_SuffixExceptions = nullptr;
TFastStringSearch* GLOB_BCP_PlusMarkers = nullptr;
TFastStringSearch* GLOB_BCP_SystemPathParts = nullptr;
Text GLOB_BCP_LogText;

namespace {

// Zero until the first build, which makes it 1. What is derived from the tables is kept with this
// number and made again when the number differs.
uint64_t gTablesGeneration = 0;

constexpr int32_t kVerdictRingSize = 50;
constexpr int32_t kSynonymsInitialSize = 32;
constexpr int32_t kMaxFields = 1024;
constexpr int32_t kMaxFragmentLength = 255;

// Several paths stand here with single and with doubled backslashes, so that either spelling is
// found.
const Text kFixedFragments[] = {
    u"\\uninstal\\", u"\\uninstall\\", u"\\uninstal ", u"\\uninstall ", u"\\UninstallTimes\\",
    u"\\software\\microsoft\\", u"\\wow6432node\\microsoft\\", u"\\software\\\\microsoft\\",
    u"\\wow6432node\\\\microsoft\\", u"\\microsoft\\windows\\", u"\\microsoft\\windowsnt\\",
    u"\\microsoft\\windows nt\\", u"\\microsoft\\\\windows\\", u"\\microsoft\\\\windowsnt\\",
    u"\\microsoft\\\\windows nt\\", u"\\Installer\\", u"\\microsoft\\internet explorer\\",
    u"\\microsoft\\\\internet explorer\\", u"\\internet explorer\\\\quick", u"\\internet explorer\\quick",
    u"\\internet explorer\\\\low", u"\\internet explorer\\low", u"\\internet explorer\\\\main",
    u"\\internet explorer\\main", u"\\internet explorer\\\\menu", u"\\internet explorer\\menu", u"\\edge\\\\Native",
    u"\\edge\\Native", u"\\browsers\\", u"\\tools\\", u"\\apps\\", u"\\applications\\", u"\\program\\",
    u"\\programs\\", u"\\edges\\", u"Paintop", u"Paint.Picture", u"BurnHandler", u"eventdriven",
    u"inkscape\\paint", u"inkscape\\\\paint", u"\\chrome\\\\Native", u"\\chrome\\Native", u"\\mozilla\\\\Native",
    u"\\mozilla\\Native", u"avgnt", u"\\explorer\\", u"\\system\\", u"systemapp", u"\\systemsetting", u"launch ",
    u"french ", u"launch.", u"french.", u"download.cnet.com"};
// No suffix token, exception or plus marker holds a blank: the suffix rule
// searches an item's part and the program's names apart.
const Text kSuffixTokens[] = {u"appx", u"Fileext", u"extension", u"_x__", u"_x64_", u"_x86_", u"_yxz",
                              u"x64",  u"x32",     u"x86",       u"64x",  u"32x",   u"aax",   u"xhtml",
                              u"divx", u"hpx",     u"docx",      u"+xml", u"+mpc",  u"+com",  u"+exe",
                              u"exe",  u"hex",     u"txt",       u"xml",  u"xp"};
const Text kSuffixExceptions[] = {u"disney", u"hulu", u"xero", u"xnview", u"blox", u"Calc8",
                                  u"fox",    u"box",  u"dox",  u"ServicesNet", u"ServiceNet"};
const Text kPlusMarkers[] = {u"+", u"plus", u"x"};

std::vector<Text> DescrambledTable(TBuiltinTexts texts) {
  std::vector<Text> lines;
  for (TextView t : texts) lines.push_back(DescrambleDataString(t));
  return lines;
}

Text WithoutBlanks(TextView text) { return ReplaceTextIgnoreCase(text, u" ", u""); }

// The fresh table is complete before the call, as it is an argument, and only then is the old one
// deleted. A pointer or reference into the old table dangles from here on, so users must read the
// global again after a build. On the first build the old pointer is null and the delete does
// nothing.
template <class T>
void ReplaceTable(T*& global, T* fresh) {
  delete global;
  global = fresh;
}

// Words that differ only in case make one entry, so lists joined from several sources may overlap
// freely.
TStringList* NewSortedList() {
  auto* list = new TStringList();
  list->SetSorted(true);
  list->SetCaseSensitive(false);
  list->SetDuplicates(TDuplicates::dupIgnore);
  return list;
}

// The search must cover each key of the dictionary: a rule takes a search without a hit as proof
// that no key applies and does not look at the entries.
TFastStringSearch* SearchOverKeys(const TBCPDictionary<TBCPElemList>& dict) {
  std::vector<Text> keys;
  for (const auto& entry : dict.Entries()) keys.push_back(entry.first);
  return new TFastStringSearch(TextList(keys));
}

void BuildItemRemover(const std::vector<Text>& tableFragments) {
  std::vector<Text> fragments;
  auto add = [&fragments](const Text& fragment) {
    fragments.push_back(fragment);
    // A fragment is also added without its leading backslash, so "\apps\" brings "apps\" with it.
    // That form catches a part that opens with the folder name, with no backslash before it.
    if (!fragment.empty() && fragment[0] == u'\\') fragments.push_back(Copy(fragment, 2, kMaxFragmentLength));
  };
  for (const Text& f : kFixedFragments) add(f);
  for (const Text& f : tableFragments) add(f);
  ReplaceTable(GLOB_BCP_ItemRemover, new TFastStringRemove(TextList(fragments)));
}

// Each line gives a list of names and one synonym, and the pairs are entered in both directions.
// The line "a b|c=>d e" gives "a b" and "ab" the value "d e", and gives "d e" and "de" both "a b"
// and "c".
void BuildSynonyms(const std::vector<Text>& lines) {
  ReplaceTable(GLOB_BCP_AppSynonyms, new TFastStringStringDictionary(u"GLOB_BCP_AppSynonyms", kSynonymsInitialSize));
  for (const Text& line : lines) {
    const std::vector<Text> fields = engine::SplitBCPFields(line);
    if (fields.size() < 2) continue;
    const Text& synonym = fields[1];
    const Text synonymNoBlanks = WithoutBlanks(synonym);
    for (const Text& name : engine::SplitBCPList(fields[0])) {
      GLOB_BCP_AppSynonyms->AddValue(name, synonym);
      GLOB_BCP_AppSynonyms->AddValue(synonym, name);
      const Text nameNoBlanks = WithoutBlanks(name);
      if (nameNoBlanks != name) GLOB_BCP_AppSynonyms->AddValue(nameNoBlanks, synonym);
      // The second test keeps a word from becoming its own synonym: for the line "de=>d e" the
      // form without blanks equals the name, and "de" would lead to "de".
      if (synonymNoBlanks != synonym && !FastSameText(synonymNoBlanks, name)) {
        GLOB_BCP_AppSynonyms->AddValue(synonymNoBlanks, name);
      }
    }
  }
}

void BuildProductElements(const std::vector<Text>& lines) {
  ReplaceTable(GLOB_BCP_AppData, new TBCPDictionary<TBCPData>());
  std::vector<Text> names;
  for (size_t j = 0; j < lines.size(); ++j) {
    const std::vector<Text> fields = engine::SplitBCPFields(lines[j]);
    if (fields.size() < 3) continue;
    const Text name = FastTrimLowerCase(fields[0]);
    GLOB_BCP_AppData->Add(name + u":" + IntToStr(static_cast<int64_t>(j)),
                          TBCPData{fields[1], engine::SplitBCPList(fields[2])});
    names.push_back(name);
  }
  // Built over the bare names, without the line numbers, since these names are what the item is
  // searched for.
  ReplaceTable(GLOB_BCP_AppDataSearch, new TFastStringSearch(TextList(names)));
}

// One built-in line that repeats a key is a fault of the data; the first line
// keeps the key and the build goes on, so every other table is still built.
void BuildReservedTerms(const std::vector<Text>& lines) {
  ReplaceTable(GLOB_BCP_RTRA_Rules, new TBCPDictionary<TBCPElemList>());
  for (const Text& line : lines) {
    const std::vector<Text> fields = engine::SplitBCPFields(line);
    if (fields.size() < 2) continue;
    // The forms of a key share this one list; the dictionary entries hold it through the shared
    // pointer, and it goes with the last of them.
    const auto elems = std::make_shared<const std::vector<Text>>(engine::SplitBCPList(fields[1]));
    const Text key = FastTrimLowerCase(fields[0]);
    GLOB_BCP_RTRA_Rules->Add(WithoutBlanks(key), elems);
    // A hyphenated key is entered in three spellings: "foo-bar" also gives "foobar" and "foo.bar".
    // No search is built here, because BuildReservedTermList builds it over these keys and further
    // words together.
    if (key.find(u'-') != Text::npos) {
      GLOB_BCP_RTRA_Rules->Add(ReplaceTextIgnoreCase(key, u"-", u""), elems);
      GLOB_BCP_RTRA_Rules->Add(ReplaceTextIgnoreCase(key, u"-", u"."), elems);
    }
  }
}

void BuildMicrosoftTerms(const std::vector<Text>& lines) {
  ReplaceTable(GLOB_BCP_RTRM_Rules, new TBCPDictionary<TBCPElemList>());
  for (const Text& line : lines) {
    const std::vector<Text> fields = engine::SplitBCPFields(line);
    if (fields.size() < 2) continue;
    // Only the form without blanks becomes a key, so "Foo Bar" is found in an item as "foobar" but
    // not as "foo bar".
    GLOB_BCP_RTRM_Rules->Add(WithoutBlanks(FastTrimLowerCase(fields[0])),
                             std::make_shared<const std::vector<Text>>(engine::SplitBCPList(fields[1])));
  }
  ReplaceTable(GLOB_BCP_RTRM_Search, SearchOverKeys(*GLOB_BCP_RTRM_Rules));
}

// The dictionary and the search come as references to the global pointers, so one function can
// fill each of the three combination tables.
void BuildCombinations(const std::vector<Text>& lines, TBCPDictionary<TBCPElemList>*& dict,
                       TFastStringSearch*& search) {
  ReplaceTable(dict, new TBCPDictionary<TBCPElemList>());
  for (const Text& line : lines) {
    const std::vector<Text> fields = engine::SplitBCPFields(line);
    if (fields.size() < 2) continue;
    const auto elems = std::make_shared<const std::vector<Text>>(engine::SplitBCPList(fields[1]));
    // Here the first field is itself a list, and each of its keys leads to the same elements. The
    // line "My App|Tool=>x|y" gives the keys "my app", "myapp" and "tool".
    for (const Text& rawKey : engine::SplitBCPList(fields[0])) {
      const Text key = FastTrimLowerCase(rawKey);
      dict->Add(key, elems);
      if (key.find(u' ') != Text::npos) dict->Add(WithoutBlanks(key), elems);
    }
  }
  ReplaceTable(search, SearchOverKeys(*dict));
}

// Must run after BuildReservedTerms, whose keys it reads. The list joins those keys with the
// reserved common apps, so the search over it answers for both loops of the RTRA rule: no hit
// means that neither a term nor a rule key is in the item.
void BuildReservedTermList(const std::vector<Text>& commonApps2) {
  ReplaceTable(GLOB_BCP_RTRA_Terms, NewSortedList());
  for (const auto& entry : GLOB_BCP_RTRA_Rules->Entries()) GLOB_BCP_RTRA_Terms->Add(entry.first);
  for (const Text& line : commonApps2) {
    GLOB_BCP_RTRA_Terms->Add(line);
    const Text noBlanks = WithoutBlanks(line);
    if (noBlanks != line) GLOB_BCP_RTRA_Terms->Add(noBlanks);
  }
  ReplaceTable(GLOB_BCP_RTRA_TermsSearch, new TFastStringSearch(*GLOB_BCP_RTRA_Terms));
}

}  // namespace

namespace engine {

// Both "=>" and "*" part the fields, since the first is turned into the second before the split:
// "a=>b*c" gives "a", "b" and "c". Neither can therefore stand inside a field. The builders skip a
// line that yields too few fields.
std::vector<Text> SplitBCPFields(TextView line) {
  const TStringList parts = SplitText(u'*', ReplaceTextIgnoreCase(line, u"=>", u"*"), true, false, kMaxFields);
  return parts.Strings();
}

std::vector<Text> SplitBCPList(TextView field) {
  // The added bar closes the last element in the same way as the ones before it, also when the
  // field has just one.
  const TStringList parts = SplitText(u'|', Text(field) + u"|", true, false, kMaxFields);
  return parts.Strings();
}

TBCPSourceLines BuiltinBCPSourceLines() {
  TBCPSourceLines lines;
  lines.CommonApps1 = DescrambledTable(BuiltinList_BCPCommonApps());
  lines.CommonApps2 = DescrambledTable(BuiltinList_BCPCommonAppsReserved());
  lines.ProductElements = DescrambledTable(BuiltinList_BCPProductElements());
  lines.ReservedTerms = DescrambledTable(BuiltinList_BCPReservedTerms());
  lines.MicrosoftTerms = DescrambledTable(BuiltinList_BCPMicrosoftTerms());
  lines.Combinations1 = DescrambledTable(BuiltinList_BCPCombinations1());
  lines.Combinations2 = DescrambledTable(BuiltinList_BCPCombinations2());
  lines.Combinations3 = DescrambledTable(BuiltinList_BCPCombinations3());
  lines.Synonyms = DescrambledTable(BuiltinList_BCPSynonyms());
  lines.ItemFragments = DescrambledTable(BuiltinList_BCPItemFragments());
  return lines;
}

// The steps depend on their order: a search is built once its list or dictionary is full, and the
// reserved-term list comes after the reserved terms. It runs on the user-interface thread, as do
// the readers, since tables are deleted and replaced while it works.
void BuildBCPTables(const TBCPSourceLines& lines) {
  // Raised on each build, also one from the same lines, because the searches are new objects
  // either way.
  ++gTablesGeneration;
  ReplaceTable(GLOB_BCP_CommonApps, NewSortedList());
  for (const Text& line : lines.CommonApps1) GLOB_BCP_CommonApps->Add(FastLowerCase(line));
  for (const Text& line : lines.CommonApps2) GLOB_BCP_CommonApps->Add(FastLowerCase(line));
  // Verdicts given under other tables no longer hold; the ring itself stays registered.
  if (GLOB_BCP_VerdictCache == nullptr) GLOB_BCP_VerdictCache = new TFastRingBuffer(kVerdictRingSize);
  GLOB_BCP_VerdictCache->Clear();
  ReplaceTable(GLOB_BCP_CommonAppsSearch, new TFastStringSearch(*GLOB_BCP_CommonApps));
  // Fetched on the first build only; these names do not come from the source lines, so a rebuild
  // has nothing to change in them.
  if (GLOB_BCP_WindowsAppNames == nullptr) {
    InstalledApps_Helper_Init();
    GLOB_BCP_WindowsAppNames = GLOB_BuiltinWindowsAppNames;
  }
  BuildItemRemover(lines.ItemFragments);
  ReplaceTable(GLOB_BCP_SuffixRemover, new TFastStringRemove(TextList(kSuffixTokens)));
  BuildSynonyms(lines.Synonyms);
  BuildReservedTerms(lines.ReservedTerms);
  BuildMicrosoftTerms(lines.MicrosoftTerms);
  BuildCombinations(lines.Combinations1, GLOB_BCP_RTCB_Rules1, GLOB_BCP_RTCB_Search1);
  BuildCombinations(lines.Combinations2, GLOB_BCP_RTCB_Rules2, GLOB_BCP_RTCB_Search2);
  BuildCombinations(lines.Combinations3, GLOB_BCP_RTCB_Rules3, GLOB_BCP_RTCB_Search3);
  BuildReservedTermList(lines.CommonApps2);
  BuildProductElements(lines.ProductElements);
  ReplaceTable(GLOB_BCP_SuffixExceptions, new TFastStringSearch(TextList(kSuffixExceptions)));
  ReplaceTable(GLOB_BCP_PlusMarkers, new TFastStringSearch(TextList(kPlusMarkers)));
  ReplaceTable(GLOB_BCP_SystemPathParts, new TFastStringSearch(TextList(kBCPSystemPathParts)));
}

}  // namespace engine

void BCP_InitData() { engine::BuildBCPTables(engine::BuiltinBCPSourceLines()); }

// Called at the head of the rules, where it costs one pointer test once the tables stand. Code
// that runs within the first build must not call it before BuildProductElements has set the
// pointer, or a second build would start inside the first.
void BCP_EnsureData() {
  if (GLOB_BCP_AppData == nullptr) BCP_InitData();
}

uint64_t BCP_TablesGeneration() { return gTablesGeneration; }

void BCP_RegisterTables() {
  using engine::ContainerLifetime;
  // The ring is registered by its pointer, so it has to exist by now, even if no table has been
  // built yet. The build later finds it and keeps it.
  if (GLOB_BCP_VerdictCache == nullptr) GLOB_BCP_VerdictCache = new TFastRingBuffer(kVerdictRingSize);
  // A verdict depends only on its key and on the fixed tables, so it holds for the run.
  engine::RegisterRing(GLOB_BCP_VerdictCache, u"GLOB_BCP_VerdictCache", ContainerLifetime::Kept);
  engine::RegisterText(&GLOB_BCP_LogText, u"GLOB_BCP_LogText", ContainerLifetime::Kept);
// The name is made by joining u"" with the macro's argument as text, which gives one UTF-16
// literal. The lambda reads the global when it is called, so a table may be registered while still
// null, and a later build shows without registering again.
#define SN_FIXED(global) engine::RegisterFixed(u"" #global, [] { return global != nullptr; })
  SN_FIXED(GLOB_BCP_CommonApps);
  SN_FIXED(GLOB_BCP_CommonAppsSearch);
  SN_FIXED(GLOB_BCP_WindowsAppNames);
  SN_FIXED(GLOB_BCP_AppData);
  SN_FIXED(GLOB_BCP_AppDataSearch);
  SN_FIXED(GLOB_BCP_RTRA_Rules);
  SN_FIXED(GLOB_BCP_RTRA_Terms);
  SN_FIXED(GLOB_BCP_RTRA_TermsSearch);
  SN_FIXED(GLOB_BCP_RTRM_Rules);
  SN_FIXED(GLOB_BCP_RTRM_Search);
  SN_FIXED(GLOB_BCP_RTCB_Rules1);
  SN_FIXED(GLOB_BCP_RTCB_Rules2);
  SN_FIXED(GLOB_BCP_RTCB_Rules3);
  SN_FIXED(GLOB_BCP_RTCB_Search1);
  SN_FIXED(GLOB_BCP_RTCB_Search2);
  SN_FIXED(GLOB_BCP_RTCB_Search3);
  SN_FIXED(GLOB_BCP_ItemRemover);
  SN_FIXED(GLOB_BCP_SuffixRemover);
  SN_FIXED(GLOB_BCP_AppSynonyms);
  SN_FIXED(GLOB_BCP_SuffixExceptions);
  SN_FIXED(GLOB_BCP_PlusMarkers);
  SN_FIXED(GLOB_BCP_SystemPathParts);
#undef SN_FIXED
  BCP_RegisterValidationMemos();
}
