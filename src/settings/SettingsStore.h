#pragma once
// The program's settings: one INI file, section "Settings", text values, opened
// anew for every single read and write. Until the file is known, reads and
// writes search the mode's candidates; the file in which a read found its key,
// or to which the first write went, serves every later access.
// User-interface thread only.
#include <cstdint>
#include <span>

#include "foundation/text/Text.h"
#include "settings/AppMode.h"

struct TSettingValue {
  Text Name;
  Text Value;
};

class TSettingsStore {
 public:
  // Folders end in a backslash; `tfAppDir` is empty without the other product.
  TSettingsStore(TAppMode appMode, Text tempDir, Text appDir, Text tfAppDir);

  // A missing key or file answers the empty text; only an unreadable file
  // answers `defaultValue`.
  Text Setting_Load(TextView settingName, TextView defaultValue);
  // A missing key, an empty text or one that is not a decimal integer (blanks
  // around it allowed) answers `defaultValue`.
  int32_t Setting_Load(TextView settingName, int32_t defaultValue);
  // Write failures are swallowed: the value is lost.
  void Setting_Save(TextView settingName, TextView value);
  void Setting_Save(TextView settingName, const char16_t* value) { Setting_Save(settingName, TextView(value)); }
  void Setting_Save(TextView settingName, int32_t value);
  void Setting_Save(TextView settingName, bool value);
  // Every value in one load and one write of the file: a failure leaves the
  // file as it was, never half old and half new.
  void Setting_Save(std::span<const TSettingValue> values);

  Text Setting_Load_Failsafe(TextView settingName, TextView defaultValue);
  void Setting_Save_Failsafe(TextView settingName, TextView value);
  void Setting_Save_Failsafe(std::span<const TSettingValue> values);

  TAppMode AppMode() const { return FAppMode; }
  const Text& TFAppDir() const { return FTFAppDir; }
  // Empty until known.
  const Text& SettingsFile() const { return FSettingsFile; }
  // Tick of the last Settings_Save; 0 means none.
  uint64_t FLastSettingSave = 0;

 private:
  // Writes the keys into `file`; false when it could not be read or written.
  bool WriteKeys(const Text& file, std::span<const TSettingValue> values);

  TAppMode FAppMode;
  Text FTempDir;
  Text FAppDir;
  Text FTFAppDir;
  Text FSettingsFile;
};

inline constexpr TextView SettingsSection = u"Settings";
// The settings file of amSetup (beside the program) and amPortable (temp folder).
inline constexpr TextView OwnSettingsFileName = u"Sweepnova.dat";
