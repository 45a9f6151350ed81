/*
 * Builds the exported text, the file name and the closing message in memory and leaves the writing
 * to the caller. ExportText joins the lines of ExportLine, which passes both fields through
 * CsvField; no rows give an empty text.
 */
#include "ui/mainwindow/ListExport.h"

#include "ui/translation/TransTranslate.h"

namespace {

Text CsvField(TextView text, bool undoAmpersands) {
  Text field = u"\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Skipping the second of a pair leaves one: R&&D becomes R&D, four become two, and a single
    // one stays.
    if (undoAmpersands && c == u'&' && i + 1 < text.size() && text[i + 1] == u'&') ++i;
    if (c == u'"') field += u'"';
    field += c;
  }
  return field + u"\"";
}

}  // namespace

Text ExportLine(const TAppListItem& item) {
  return CsvField(item.AppPublisher, false) + u", " + CsvField(item.AppName, true);
}

Text ExportText(std::span<const TAppListItem> items) {
  Text text;
  for (const TAppListItem& item : items) text += ExportLine(item) + u"\r\n";
  return text;
}

Text WithCsvExtension(TextView fileName) {
  constexpr TextView kExtension = u".csv";
  // The length is tested first because the subtraction would wrap on a shorter name. Case counts:
  // list.CSV becomes list.CSV.csv.
  if (fileName.size() >= kExtension.size() && fileName.substr(fileName.size() - kExtension.size()) == kExtension)
    return Text(fileName);
  return Text(fileName) + Text(kExtension);
}

Text ExportDoneMessage(bool toFile, bool hadSelection) {
  Text message = toFile ? Trans_TranslateOne(u"Data has been saved to file.", u"Uninstaller.save-done")
                        : Trans_TranslateOne(u"Data has been copied to the clipboard.", u"Uninstaller.clipboard-done");
  if (hadSelection) return message;
  message += u"\r\n\r\n";
  message += toFile ? Trans_TranslateOne(u"Tip: If you select items, only their data will be saved to file.",
                                         u"Uninstaller.tip-select-save")
                    : Trans_TranslateOne(u"Tip: If you select items, only their data will be copied to the clipboard.",
                                         u"Uninstaller.tip-select-clipboard");
  return message;
}
