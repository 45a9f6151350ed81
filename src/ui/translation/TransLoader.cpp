/*
 * Fills the string dictionary with one language, from base64 data built into the program or from a
 * file of the other product. Both routes empty the dictionary, split their input into lines and
 * hand these to the section parser. Only the built-in route remembers the language's name and
 * calls OnLanguageLoaded.
 */
#include "ui/translation/TransLoader.h"

#include <array>
#include <optional>

#include "data/BuiltinTranslationData.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "settings/OtherProductFiles.h"
#include "ui/translation/TransCaches.h"

namespace {

std::optional<std::string> Base64Decode(std::string_view input) {
  static const std::array<int8_t, 256> kValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < alphabet.size(); ++i) values[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
    return values;
  }();
  if (input.size() % 4 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(input.size() / 4 * 3);
  for (size_t i = 0; i < input.size(); i += 4) {
    size_t padding = 0;
    // Only the last group may be padded: "QUI=" has one padding character and gives the two bytes
    // "AB". Elsewhere "=" has the value -1 and fails the whole input.
    if (i + 4 == input.size()) padding = input[i + 3] != '=' ? 0 : input[i + 2] != '=' ? 1 : 2;
    uint32_t group = 0;
    for (size_t k = 0; k < 4; ++k) {
      const int8_t v = k < 4 - padding ? kValues[static_cast<uint8_t>(input[i + k])] : 0;
      if (v < 0) return std::nullopt;
      group = (group << 6) | static_cast<uint32_t>(v);
    }
    const char out[3] = {static_cast<char>(group >> 16), static_cast<char>(group >> 8), static_cast<char>(group)};
    bytes.append(out, 3 - padding);
  }
  return bytes;
}

}  // namespace

Text Init_Translation_DecodeBase64(std::string_view input) {
  const auto bytes = Base64Decode(input);
  if (!bytes) return {};
  return Utf8ToText(*bytes).value_or(Text());
}

void Init_Translation_ParseSection(const TStringList& lines, TextView header) {
  if (!GLOB_TransStringsCache) return;
  const Text wanted = FastLowerCase(header);
  // When the header is not found, i reaches Count() and the loop that adds texts never starts.
  int32_t i = 0;
  while (i < lines.Count() && FastTrimLowerCase(lines[i]) != wanted) ++i;
  for (++i; i < lines.Count(); ++i) {
    const Text& line = lines[i];
    if (line.empty() || line.front() == u'[') break;
    // The first "=" separates, so a text may hold more of them: "a=b=c" gives id "a" and text
    // "b=c".
    const size_t eq = line.find(u'=');
    if (eq == Text::npos) continue;
    const TextView id = TextView(line).substr(0, eq);
    if (!GLOB_TransStringsCache->Exists(id)) GLOB_TransStringsCache->AddValue(id, TextView(line).substr(eq + 1));
  }
}

void TTranslationLoader::Init_Translation_FromInternal(TextView transName) {
  if (transName == FCurrentTranslationName) return;
  // Noted before the data is searched, so a repeated call with an unknown name also returns at
  // once.
  FCurrentTranslationName = Text(transName);
  if (GLOB_TransStringsCache) GLOB_TransStringsCache->Clear();

  const Text data = Init_Translation_DecodeBase64(BuiltinTranslationData());
  const Text header = u"[" + Text(transName) + u"]";
  const int32_t at = FastPosText(header, data);
  if (at <= 0) return;
  // FastPosText counts from 1, with 0 for not found; substr and find count from 0.
  const size_t from = static_cast<size_t>(at - 1);
  // In "[A]", "1=x", "[B]" joined by CR LF, the next header's line feed is at 9 and the CR before
  // it at 8, so the section is the first 8 characters.
  size_t to = data.find(u"\n[", from);
  if (to == Text::npos) to = data.size();
  else if (to > from && data[to - 1] == u'\r') --to;

  TStringList lines;
  lines.SetText(TextView(data).substr(from, to - from));
  Init_Translation_ParseSection(lines, header);
  if (OnLanguageLoaded) OnLanguageLoaded();
}

void TTranslationLoader::Init_Translation_FromExternal(TextView tfAppDir) {
  const Text file = TF_ChosenTranslationFile(tfAppDir);
  // Without a file both dictionaries stay as they are. Past this point a failed load or a short
  // file leaves them empty.
  if (file.empty()) return;
  if (GLOB_TransHashesCache) GLOB_TransHashesCache->Clear();
  if (GLOB_TransStringsCache) GLOB_TransStringsCache->Clear();

  TStringList lines;
  if (!lines.LoadFromFile(file)) return;
  if (lines.Count() > 100) Init_Translation_ParseSection(lines, u"[Custom_Strings_Uninstaller]");
}
