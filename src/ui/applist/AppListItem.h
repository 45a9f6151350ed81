#pragma once
// The data of one row of the app list, as the main window makes it from a
// program, and the texts the row shows. Plain value: each copy belongs to one
// thread.
#include <cstdint>

#include "engine/knowledge/facts/DateTime.h"
#include "foundation/text/Text.h"

class TApp;

struct TAppListItem {
  Text AppID;
  Text AppName;  // every "&" doubled, so that a label shows it once
  Text AppPublisher;
  Text AppDesc;
  Text SizeStr;
  uint64_t SizeInt = 0;
  int32_t PathsReg = 0;
  int32_t PathsDirs = 0;
  Text PathsStrReg;
  Text PathsStrDirs;
  int32_t IconIndex = -1;  // below 0: no icon
  Text MainPath;
  Text AppType;
  int32_t AppTypeInt = 0;
  TDateTime Installed = 0;
};

// Kilobytes as the list shows them: up to 1024 in KB, up to 1,048,576 in MB,
// above in GB; the quotients rounded half to even.
Text UI_Helper_FormatFilesize(int64_t fileSizeInKB);

Text DoubleAmpersands(TextView text);

// "dd<sep>mm<sep>yyyy" of the date's day.
Text FormatInstallDate(TDateTime date, TextView dateSeparator);

// Version " | " publisher " | " date, whichever exist (a date above 10), blanks
// and "|" stripped from both ends, then every "&" doubled.
Text AppListItem_Description(TextView version, TextView publisher, TDateTime installed, TextView dateSeparator);

// The row of a program. `appTypeText` is the translated caption of its type;
// the icon index is the caller's.
// Without `measureSize` a size not measured yet stays unknown (0 and no text).
TAppListItem AppListItem_FromApp(TApp& app, TextView appTypeText, TextView dateSeparator, bool measureSize = true);
