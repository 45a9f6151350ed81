/*
 * Looks up another product's settings and translation files, going to the disk again on each call
 * and keeping nothing in memory. Paths are built by joining text to the folder as given, so they
 * rely on its closing backslash. The two loaders check that folders and files exist before they
 * open an INI file through LoadIni, and answer a fixed default or an empty text when something is
 * absent.
 */
#include "settings/OtherProductFiles.h"

#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "settings/MemIniFile.h"

namespace {

bool FileExists(TextView path) { return platform::Current().files().FileExists(path); }
bool DirectoryExists(TextView path) { return platform::Current().files().DirectoryExists(path); }

// A missing or unreadable file reads as empty.
TMemIniFile LoadIni(TextView path) {
  TMemIniFile ini;
  // Starting over with a fresh object drops whatever a failed load may have left in it.
  if (ini.Load(path) != platform::Status::Ok) ini = TMemIniFile();
  return ini;
}

// A file directly inside the folder: no other folder ("..\\", "\\", "C:"), no
// alternate data stream (":"), nothing that is no file name at all.
bool IsPlainFileName(TextView name) {
  // The dot names consist of allowed characters, so the loop below would let them through.
  if (name.empty() || name == u"." || name == u"..") return false;
  for (char16_t c : name)
    if (c < 0x20 || TextView(u"\\/:*?\"<>|").find(c) != TextView::npos) return false;
  return true;
}

}  // namespace

bool TF_FolderHoldsProduct(TextView tfAppDir) {
  return !tfAppDir.empty() && FileExists(Text(tfAppDir) + Text(TF_ExeName));
}

Text TF_UninstallerSettingsFile(TextView tfAppDir) { return Text(tfAppDir) + u"Settings\\Uninstaller.dat"; }

int32_t Setting_Load_ColorModeTF(TextView tfAppDir) {
  if (tfAppDir.empty()) return 1;
  const Text folder = Text(tfAppDir) + u"Settings\\";
  const Text file = folder + u"Settings.dat";
  if (!DirectoryExists(folder) || !FileExists(file)) return 1;
  // The empty default is no number, so a missing key ends as 1 just as unreadable text does.
  return StrToIntDef(Trim(LoadIni(file).ReadString(u"UserInterface", u"ColorMode", u"")), 1);
}

Text TF_ChosenTranslationFile(TextView tfAppDir) {
  if (tfAppDir.empty()) return {};
  const Text translations = Text(tfAppDir) + u"Translations\\";
  const Text settings = Text(tfAppDir) + u"Settings\\";
  if (!DirectoryExists(translations) || !FileExists(translations + u"English.txt")) return {};
  if (!DirectoryExists(settings) || !FileExists(settings + u"Translation.dat")) return {};

  const Text name = LoadIni(settings + u"Translation.dat").ReadString(u"Settings", u"File", u"English.txt");
  // With "German.txt" present the result is its path under "Translations\"; "..\German.txt" fails
  // the name check and gives "English.txt", which was found to exist above.
  if (IsPlainFileName(name) && FileExists(translations + name)) return translations + name;
  return translations + u"English.txt";
}
