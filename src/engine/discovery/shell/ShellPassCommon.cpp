/*
 * Helpers for the shell passes: they give the file-type places, look for a value by name and cut
 * ids or paths into usable terms.
 */
#include "engine/discovery/shell/ShellPassCommon.h"

#include "engine/discovery/registry/PassTables.h"
#include "foundation/search/FastStringSearchUtils.h"

std::vector<TRegPlace> FileTypePlaces() {
  return RegPassPlaces(u"file_types", {platform::RegRoot::CurrentUser, platform::RegRoot::LocalMachine});
}

bool KeyHasValue(platform::RegRoot root, TextView path, TextView name) {
  for (const Text& valueName : KeyValueNames(root, path))
    if (FastSameText(valueName, name)) return true;
  return false;
}

Text WithoutFileInfix(TextView progID) {
  Text out(progID);
  const int32_t pos = FastPosText(u".file.", progID);
  // The position is one-based, so the match starts at index pos - 1; the six characters of
  // ".file." shrink to one dot.
  if (pos > 0) out.replace(static_cast<size_t>(pos - 1), 6, u".");
  return out;
}

std::vector<Text> BlankSeparatedWords(TextView text) {
  std::vector<Text> words;
  size_t start = 0;
  while (start < text.size()) {
    // After the last blank, `end` is the text's size, which keeps the final word.
    const size_t end = std::min(text.find(u' ', start), text.size());
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}
