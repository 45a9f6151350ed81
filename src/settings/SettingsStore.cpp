/*
 * Finds the INI file that holds the program's settings and reads and writes its keys. While
 * FSettingsFile is empty, loads and saves go through the Failsafe methods, which pick a candidate
 * by mode; a found key or a successful write then fixes FSettingsFile, and later calls go straight
 * to that file. The integer and bool overloads convert to and from text and lean on the text
 * versions.
 */
#include "settings/SettingsStore.h"

#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "settings/MemIniFile.h"
#include "settings/OtherProductFiles.h"

namespace {

// NotFound only when the file surely is not there.
platform::Status SettingsFileStatus(TextView path) {
  platform::FileEntry info;
  const platform::Status status = platform::Current().files().QueryAttributes(path, info);
  // A folder bearing the file's name counts as no file. Other failures pass through unchanged, so
  // callers can tell an absent file from one whose state is unknown.
  return status == platform::Status::Ok && info.IsDirectory() ? platform::Status::NotFound : status;
}
bool SettingsDirExists(TextView path) { return !path.empty() && platform::Current().files().DirectoryExists(path); }

// Reads the key from `file` into `value`; false when it is missing or the
// file is unreadable, which `readable` tells apart.
bool ReadKey(TextView file, TextView settingName, Text& value, bool& readable) {
  TMemIniFile ini;
  readable = ini.Load(file) == platform::Status::Ok;
  if (!readable || !ini.ValueExists(SettingsSection, settingName)) return false;
  // `value` is touched only when the key exists; callers count on it staying empty otherwise.
  value = ini.ReadString(SettingsSection, settingName, u"");
  return true;
}

}  // namespace

TSettingsStore::TSettingsStore(TAppMode appMode, Text tempDir, Text appDir, Text tfAppDir)
    : FAppMode(appMode), FTempDir(std::move(tempDir)), FAppDir(std::move(appDir)), FTFAppDir(std::move(tfAppDir)) {}

Text TSettingsStore::Setting_Load(TextView settingName, TextView defaultValue) {
  if (FSettingsFile.empty()) return Setting_Load_Failsafe(settingName, defaultValue);
  Text value;
  bool readable = true;
  ReadKey(FSettingsFile, settingName, value, readable);
  // A readable file without the key leaves `value` empty, and that empty text is returned instead
  // of `defaultValue`.
  return readable ? value : Text(defaultValue);
}

int32_t TSettingsStore::Setting_Load(TextView settingName, int32_t defaultValue) {
  // The text load gets an empty default so that an unreadable file, a missing key and an empty
  // value all reach StrToIntDef as empty text and come out as `defaultValue`.
  return StrToIntDef(Trim(Setting_Load(settingName, u"")), defaultValue);
}

Text TSettingsStore::Setting_Load_Failsafe(TextView settingName, TextView defaultValue) {
  Text value;
  bool readable = true;
  if (FAppMode == amPortable || FAppMode == amSetup) {
    const Text own = (FAppMode == amPortable ? FTempDir : FAppDir) + Text(OwnSettingsFileName);
    // Without its own file a copy never reads the other product's.
    const platform::Status ownStatus = SettingsFileStatus(own);
    if (ownStatus == platform::Status::NotFound) return {};
    if (ownStatus != platform::Status::Ok) return Text(defaultValue);
    if (ReadKey(own, settingName, value, readable)) {
      // Only a found key settles the file. After a miss FSettingsFile stays empty, and the next
      // load searches the candidates again.
      FSettingsFile = own;
      return value;
    }
    // Past this point the own file was readable but lacks the key; only then do these two modes
    // turn to the other product's file. In the remaining mode the search starts there.
    if (!readable) return Text(defaultValue);
  }
  if (FTFAppDir.empty()) return {};
  const Text other = TF_UninstallerSettingsFile(FTFAppDir);
  const platform::Status otherStatus = SettingsFileStatus(other);
  if (otherStatus == platform::Status::NotFound) return {};
  if (otherStatus != platform::Status::Ok) return Text(defaultValue);
  if (ReadKey(other, settingName, value, readable)) {
    FSettingsFile = other;
    return value;
  }
  // Both answers mean the key was not obtained: empty text when the file was read without finding
  // it, the default when the file could not be read.
  return readable ? Text() : Text(defaultValue);
}

bool TSettingsStore::WriteKeys(const Text& file, std::span<const TSettingValue> values) {
  // The new values are laid over the loaded content, so keys not named in `values` are still there
  // when the file is written back.
  TMemIniFile ini;
  // A file that cannot be read is left alone rather than replaced by these keys.
  if (ini.Load(file) != platform::Status::Ok) return false;
  for (const TSettingValue& v : values) ini.WriteString(SettingsSection, v.Name, v.Value);
  // The own file is UTF-8 with a byte-order mark, so that any text survives; the
  // other product's file keeps the encoding it has.
  const bool othersFile = !FTFAppDir.empty() && file == TF_UninstallerSettingsFile(FTFAppDir);
  return ini.UpdateFile(file, othersFile ? ini.LoadedEncoding() : TTextEncoding::Utf8Bom) == platform::Status::Ok;
}

void TSettingsStore::Setting_Save(TextView settingName, TextView value) {
  const TSettingValue one[] = {{Text(settingName), Text(value)}};
  Setting_Save(one);
}

void TSettingsStore::Setting_Save(std::span<const TSettingValue> values) {
  if (FSettingsFile.empty())
    Setting_Save_Failsafe(values);
  else
    WriteKeys(FSettingsFile, values);
}

// The temporary text from IntToStr lives until the call returns, so the view on it stays valid
// throughout.
void TSettingsStore::Setting_Save(TextView settingName, int32_t value) { Setting_Save(settingName, TextView(IntToStr(value))); }

// The literals arrive as const char16_t*, which converts to bool more readily than to TextView.
// Without the pointer overload in the class this call would pick itself and recurse without end.
void TSettingsStore::Setting_Save(TextView settingName, bool value) { Setting_Save(settingName, value ? u"1" : u"0"); }

void TSettingsStore::Setting_Save_Failsafe(TextView settingName, TextView value) {
  const TSettingValue one[] = {{Text(settingName), Text(value)}};
  Setting_Save_Failsafe(one);
}

// The mode alone decides the target here; no file is searched for the key. The target's folder
// must already exist, otherwise `target` stays empty and nothing is written.
void TSettingsStore::Setting_Save_Failsafe(std::span<const TSettingValue> values) {
  Text target;
  if (FAppMode == amPortable && SettingsDirExists(FTempDir))
    target = FTempDir + Text(OwnSettingsFileName);
  else if (FAppMode == amTF && !FTFAppDir.empty() && SettingsDirExists(FTFAppDir + u"Settings\\"))
    target = TF_UninstallerSettingsFile(FTFAppDir);
  else if (FAppMode == amSetup && SettingsDirExists(FAppDir))
    target = FAppDir + Text(OwnSettingsFileName);
  // The file is remembered only after a successful write, so a failed one leaves the next save to
  // choose again.
  if (!target.empty() && WriteKeys(target, values)) FSettingsFile = target;
}
