#include "ui/applist/ScanSummary.h"

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "ui/applist/AppListItem.h"
#include "ui/translation/TransTranslate.h"

namespace {

void MakeSet(TStringList& list) {
  list.SetSorted(true);
  list.SetCaseSensitive(false);
  list.SetDuplicates(TDuplicates::dupIgnore);
}

}  // namespace

TScanSummaryTotals::TScanSummaryTotals() {
  MakeSet(FFiles);
  MakeSet(FDirs);
  MakeSet(FKeys);
  MakeSet(FEntries);
}

void TScanSummaryTotals::AddSize(uint64_t bytes) {
  FAppSum_Size = bytes > UINT64_MAX - FAppSum_Size ? UINT64_MAX : FAppSum_Size + bytes;
}

void TScanSummaryTotals::AddItem(TextView item) {
  if (item.size() <= 2) return;
  const bool endsInSlash = item.back() == u'\\';
  if (item[1] == u':' || item[0] == u'\\') {
    (endsInSlash ? FDirs : FFiles).Add(Text(item));
  } else if (FastStartsText(u"hkey_", item)) {
    (endsInSlash && item.find(u"\\ :") == TextView::npos ? FKeys : FEntries).Add(Text(item));
  }
}

Text Scan_SummaryText(const TScanSummaryTotals& totals, int64_t appCount, int32_t scanTimeSec, bool minimalAnalysis,
                      TSummaryScanMode scanMode) {
  const Text values[] = {u"2.1",
                         IntToStr(appCount),
                         UI_Helper_FormatFilesize(static_cast<int64_t>(totals.SizeBytes() / 1024)),
                         IntToStr(totals.Files()),
                         IntToStr(totals.Dirs()),
                         IntToStr(totals.Keys()),
                         IntToStr(totals.Entries())};
  Text desc = Trim(Trans_Translate(
      u"Sweepnova version {1} found {2} installed software. They are currently occupying a total {3} of space.<br><br>"
      u"A total of {4} files, {5} folders, {6} registry keys and {7} registry entries are detected to be relating to "
      u"these installed software. ",
      u"Uninstaller.desc-new-x", values));
  const Text seconds = IntToStr(scanTimeSec);
  Text sentence;
  if (minimalAnalysis) {
    sentence = Trans_Translate(u"The full analysis was skipped.", u"Uninstaller.desc-time-instant");
  } else if (scanMode == TSummaryScanMode::smFaster) {
    sentence = Trans_TranslateOne(u"Analysis took {1} seconds in the fastest scanning mode.",
                                  u"Uninstaller.desc-time-fastest-x", seconds);
  } else if (scanMode == TSummaryScanMode::smFast) {
    sentence =
        Trans_TranslateOne(u"Analysis took {1} seconds in fast scanning mode.", u"Uninstaller.desc-time-fast-x", seconds);
  } else {
    sentence = Trans_TranslateOne(u"Analysis took {1} seconds.", u"Uninstaller.desc-time-x", seconds);
  }
  return desc + u"\r\n\r\n" + sentence;
}

bool TScanSummaryGate::Due(uint64_t nowTick, int64_t queueCount, int32_t scanTimeSec) const {
  if (scanTimeSec == 0 || queueCount >= FAppStatsLastDoneQueue) return false;
  return FAppStatsLastDone <= 10 || nowTick < FAppStatsLastDone || nowTick - FAppStatsLastDone >= 5000;
}
