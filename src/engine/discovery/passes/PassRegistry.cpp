/*
 * Answers the finder passes' questions about the registry, and its reads of values and subkey
 * names try what the running scan read ahead before they turn to GLOB_Registry. Failures are
 * folded into an empty answer, so a caller cannot tell a missing key from one that could not be
 * read. KeyOpens and KnownDir have no read-ahead to ask.
 */
#include "engine/discovery/passes/PassRegistry.h"

#include "engine/discovery/registry/ScanReadAhead.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/paths/PathElements.h"
#include "platform/Machine.h"

Text ReadKeyText(platform::RegRoot root, TextView path, TextView name) {
  if (const Text* ahead = ScanTextReadAhead(root, path, name)) return *ahead;
  platform::RegValue value;
  if (GLOB_Registry->ReadValue(root, path, name, value) != platform::Status::Ok) return Text();
  return RegValueText(std::move(value));
}

std::optional<uint64_t> ReadKeyNumber(platform::RegRoot root, TextView path, TextView name) {
  if (const std::optional<uint64_t>* ahead = ScanNumberReadAhead(root, path, name)) return *ahead;
  platform::RegValue value;
  if (GLOB_Registry->ReadValue(root, path, name, value) != platform::Status::Ok) return std::nullopt;
  // Without this test a text value would be handed out as whatever its number field holds.
  if (value.type != platform::RegType::Dword && value.type != platform::RegType::Qword) return std::nullopt;
  return value.number;
}

bool KeyOpens(platform::RegRoot root, TextView path) {
  return GLOB_Registry->KeyExists(root, path) == platform::Status::Ok;
}

std::vector<Text> KeySubKeyNames(platform::RegRoot root, TextView path) {
  std::vector<Text> read;
  const std::vector<Text>& names = KeySubKeyNamesRef(root, path, read);
  // The address tells where the names came from: the local list can be returned as it is, while
  // the read-ahead list belongs to the scan and has to be copied.
  if (&names == &read) return read;
  return names;
}

const std::vector<Text>& KeySubKeyNamesRef(platform::RegRoot root, TextView path, std::vector<Text>& readInto) {
  if (const std::vector<Text>* ahead = ScanSubKeyNamesReadAhead(root, path)) return *ahead;
  readInto.clear();
  // Emptied again on failure, so that a listing broken off halfway cannot pass for a complete one.
  if (GLOB_Registry->EnumSubKeys(root, path, readInto) != platform::Status::Ok) readInto.clear();
  return readInto;
}

const platform::RegNameList& KeySubKeyNamesInto(platform::RegRoot root, TextView path, platform::RegNameList& names) {
  names.clear();
  if (const std::vector<Text>* ahead = ScanSubKeyNamesReadAhead(root, path)) {
    for (const Text& name : *ahead) names.push_back(name);
    return names;
  }
  if (GLOB_Registry->EnumSubKeyNames(root, path, names) != platform::Status::Ok) names.clear();
  return names;
}

Text KnownDir(platform::KnownFolder folder) {
  std::u16string path;
  if (platform::Current().knownFolders().Path(folder, path) != platform::Status::Ok || path.empty()) return Text();
  return TrimIncludeTrailingBackslash(path);
}
