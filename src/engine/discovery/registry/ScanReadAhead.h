#pragma once
// The running scan's registry reads done ahead, while its start step waits for
// the inventory job: the registry helpers (ReadKeyText, KeySubKeyNames, KeyValues,
// ReadKeyNumber) answer
// from them while the scan runs, and its end forgets them. What was not read
// ahead is read from the registry. User-interface thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/discovery/registry/RegReadAhead.h"
#include "foundation/paths/FolderReadAhead.h"
#include "foundation/text/Text.h"
#include "platform/Registry.h"

TRegReadAhead& ScanReadsAhead();
// The running scan's sub-folder listings done ahead in the same wait; the
// folder listings take from them while the scan runs (SetFolderReadAhead).
TFolderReadAhead& ScanFoldersReadAhead();

// What was read ahead for the running scan; null for what was not, and outside a scan.
const Text* ScanTextReadAhead(platform::RegRoot root, TextView path, TextView name);
const std::vector<Text>* ScanSubKeyNamesReadAhead(platform::RegRoot root, TextView path);
const std::vector<platform::RegValue>* ScanValuesReadAhead(platform::RegRoot root, TextView path);
const std::optional<uint64_t>* ScanNumberReadAhead(platform::RegRoot root, TextView path, TextView name);

// For passes that need to know how a read failed: an answer read ahead that
// holds something was surely read; an empty one may stand for a failure, so
// that one is read again by `read(into)`, which gives the read's status.
// The answer is `*ahead` (held until the scan ends) or `into`, never a copy.
template <typename TAnswer, typename TRead>
const TAnswer& NonEmptyReadAheadOrReadRef(const TAnswer* ahead, TAnswer& into, TRead read, platform::Status& status) {
  if (ahead && !ahead->empty()) {
    status = platform::Status::Ok;
    return *ahead;
  }
  status = read(into);
  return into;
}

template <typename TAnswer, typename TRead>
platform::Status NonEmptyReadAheadOrRead(const TAnswer* ahead, TAnswer& into, TRead read) {
  platform::Status status = platform::Status::Ok;
  const TAnswer& answer = NonEmptyReadAheadOrReadRef(ahead, into, read, status);
  if (&answer != &into) into = answer;
  return status;
}
