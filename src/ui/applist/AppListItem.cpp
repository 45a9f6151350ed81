/*
 * Turns a program record into the plain row data the list shows and sorts by. Texts drawn with "&"
 * as a prefix sign are doubled here, while the publisher stays raw. Sizes and dates are kept both
 * as numbers and as text, and the helpers above do the rounding and calendar arithmetic in whole
 * numbers.
 */
#include "ui/applist/AppListItem.h"

#include <cmath>

#include "engine/model/record/App.h"
#include "foundation/text/TextShaping.h"
#include "ui/translation/TransTranslate.h"

namespace {

// Whole quotient rounded half to even; both operands non-negative.
int64_t DivRoundHalfEven(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  // Comparing twice the rest with the divisor finds the half without fractions: 1536 / 1024 is a
  // tie with odd quotient 1 and gives 2, while 2560 / 1024 ties at 2 and stays 2.
  const int64_t twiceRest = (value % divisor) * 2;
  if (twiceRest > divisor || (twiceRest == divisor && quotient % 2 != 0)) return quotient + 1;
  return quotient;
}

Text TwoDigits(int64_t value) {
  Text text = IntToStr(value);
  return text.size() < 2 ? u"0" + text : text;
}

// The civil date of a day number (days since 30 December 1899).
void DecodeDayNumber(int64_t dayNumber, int64_t& year, int64_t& month, int64_t& day) {
  // Years are counted from March, so a leap day falls at the end and January and February belong
  // to the next calendar year. Day 0 gives era 4, year 299 of it and day 304 of that year: 30
  // December 1899.
  const int64_t z = dayNumber + 693899;  // days since 1 March of year 0
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

Text UI_Helper_FormatFilesize(int64_t fileSizeInKB) {
  // The limits belong to the smaller unit: 1024 stays "1024 KB" and 1,048,576 becomes "1024 MB".
  if (fileSizeInKB > 1048576) return IntToStr(DivRoundHalfEven(fileSizeInKB, 1048576)) + u" " + Trans_Translate(u"GB", u"misc.gb");
  if (fileSizeInKB <= 1024) return IntToStr(fileSizeInKB) + u" " + Trans_Translate(u"KB", u"misc.kb");
  return IntToStr(DivRoundHalfEven(fileSizeInKB, 1024)) + u" " + Trans_Translate(u"MB", u"misc.mb");
}

Text DoubleAmpersands(TextView text) {
  Text result;
  result.reserve(text.size());
  for (const char16_t c : text) {
    result += c;
    if (c == u'&') result += c;
  }
  return result;
}

Text FormatInstallDate(TDateTime date, TextView dateSeparator) {
  int64_t year = 0, month = 0, day = 0;
  // Floor drops the time of day: 2.75 is day 2, 1 January 1900.
  DecodeDayNumber(static_cast<int64_t>(std::floor(date)), year, month, day);
  Text sep(dateSeparator);
  return TwoDigits(day) + sep + TwoDigits(month) + sep + IntToStr(year);
}

Text AppListItem_Description(TextView version, TextView publisher, TDateTime installed, TextView dateSeparator) {
  Text desc;
  if (!version.empty()) desc += Text(version) + u" | ";
  if (!publisher.empty()) desc += Text(publisher) + u" | ";
  if (installed > 10) desc += FormatInstallDate(installed, dateSeparator);
  // Trimming removes the separator left by a missing date: "1.2 | Acme | " becomes "1.2 | Acme".
  return DoubleAmpersands(TrimCharFromEnds(desc, u'|', true));
}

TAppListItem AppListItem_FromApp(TApp& app, TextView appTypeText, TextView dateSeparator, bool measureSize) {
  TAppListItem item;
  item.AppID = app.AppID();
  item.AppName = DoubleAmpersands(app.Name());
  item.AppPublisher = app.Publisher();
  item.Installed = app.GetInstallDate();
  item.AppDesc = AppListItem_Description(app.Version(), app.Publisher(), item.Installed, dateSeparator);
  if (const std::optional<uint64_t> size = measureSize ? app.GetInstallSizeB() : app.MeasuredInstallSizeB()) {
    item.SizeInt = *size;
    // Bytes are cut to whole kilobytes first, so 1500 bytes show as 1 KB.
    item.SizeStr = UI_Helper_FormatFilesize(static_cast<int64_t>(item.SizeInt / 1024));
  }
  if (!app.MainAppDir().empty()) {
    item.MainPath = app.MainAppDir();
  } else if (!app.UninstallKey().empty()) {
    item.MainPath = app.UninstallKey();
  } else {
    // Last resort: "c:\apps\x.exe" gives "c:\apps", and a name without a slash gives an empty
    // path.
    const Text& exe = app.MainExeFile();
    const size_t slash = exe.find_last_of(u"\\/");
    item.MainPath = slash == Text::npos ? Text() : exe.substr(0, slash);
  }
  item.AppType = Text(appTypeText);
  item.AppTypeInt = static_cast<int32_t>(app.AppType());
  return item;
}
