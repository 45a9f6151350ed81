#pragma once
// Loading a language into GLOB_TransStringsCache: from the built-in data, or in
// the mode that runs inside the other product's folder from that product's
// custom translation file. User-interface thread only.
#include <functional>
#include <string_view>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// Standard base64 read as UTF-8; any error gives the empty text.
Text Init_Translation_DecodeBase64(std::string_view input);
// Adds the "id=text" lines that follow `header` (to the end, an empty line or the
// next "[" line) to GLOB_TransStringsCache; the first occurrence of an id wins.
void Init_Translation_ParseSection(const TStringList& lines, TextView header);

class TTranslationLoader {
 public:
  // Runs after a built-in language has been loaded, to put the new texts on screen.
  std::function<void()> OnLanguageLoaded;

  // `transName` is the saved form of a language name ("Chinese_Simplified").
  // Loading the language already loaded does nothing; an unknown name leaves
  // every text at its English default.
  void Init_Translation_FromInternal(TextView transName);
  // The other product's custom file, used only when it has more than 100 lines;
  // `tfAppDir` is that product's folder, with a trailing backslash.
  void Init_Translation_FromExternal(TextView tfAppDir);

  const Text& FCurrentTranslation() const { return FCurrentTranslationName; }

 private:
  Text FCurrentTranslationName;
};
