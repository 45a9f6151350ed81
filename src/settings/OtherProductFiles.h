#pragma once
// The files of the maker's other product that this program reads when it runs
// from that product's folder. Only "Settings\Uninstaller.dat" is ever written.
// Every folder argument ends in a backslash.
#include <cstdint>

#include "foundation/text/Text.h"

// A folder counts as the other product's only when it holds this file.
inline constexpr TextView TF_ExeName = u"kx27tf.exe";

bool TF_FolderHoldsProduct(TextView tfAppDir);
// This program's settings file inside the other product's folder.
Text TF_UninstallerSettingsFile(TextView tfAppDir);
// The other product's colour mode (1 follow Windows, 2 always dark, 3 never
// dark); 1 when the folder is empty or its file or key is missing.
int32_t Setting_Load_ColorModeTF(TextView tfAppDir);
// The custom translation file that the other product's "Translation.dat" names
// in its "Translations" folder ("English.txt" when the name is empty, names no
// file, or names anything but a file directly in that folder); empty when that folder, its "English.txt", the "Settings" folder or
// "Translation.dat" is missing.
Text TF_ChosenTranslationFile(TextView tfAppDir);
