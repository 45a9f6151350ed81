#include "engine/knowledge/facts/RegPathExistence.h"

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "foundation/containers/FastRingBuffer.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/text/FastStringCaseUtils.h"

using platform::Status;

namespace {

const TRegItemJustRead* gJustRead = nullptr;

// Whether the item's text names an item under a known root whose key is not
// remembered as missing: what the full test answers for an item that is there.
// Reads the text in place; only a text without a root is split, for its
// diagnostic line.
bool NamesAKeyNotKnownMissing(TextView item) {
  if (!IsValidRegistryPath(item, 2, true)) return false;
  const TextView key = KeyViewOfRegEntry(item);
  if (!GetRootKeyFromStr(key)) {
    platform::RegRoot root{};
    Text subKey, valueName;
    return SplitRegistryItem(item, root, subKey, valueName);
  }
  bool exists = true;
  // The memo ignores case: asked by the key's view and its closing "\" apart.
  const TextView closing = !key.empty() && key.back() == u'\\' ? u"" : u"\\";
  return !GLOB_RegKeyMissingCache->Exists(key, closing, exists) || exists;
}

// The item's root, key and value name, unless its text names no item or its
// key is remembered as missing.
bool SplitsToAKeyNotKnownMissing(TextView item, platform::RegRoot& root, Text& subKey, Text& valueName) {
  return NamesAKeyNotKnownMissing(item) && SplitRegistryItem(item, root, subKey, valueName);
}

}  // namespace

TRegItemJustRead::TRegItemJustRead(TextView item) : FOuter(gJustRead), FItem(item) { gJustRead = this; }

TRegItemJustRead::~TRegItemJustRead() { gJustRead = FOuter; }

bool RegPathExistsCached(TextView item) {
  bool answer = false;
  TFastRingBuffer::TProbe probe;
  if (GLOB_RegPathExistsCache->Exists(item, answer, probe)) return answer;
  if (gJustRead != nullptr && SameCodeUnits(gJustRead->FItem, item)) {
    answer = NamesAKeyNotKnownMissing(item);
  } else {
    answer = RegPathExistsCore(item);
  }
  GLOB_RegPathExistsCache->Add(item, answer, probe);
  return answer;
}

bool RegPathExistsCore(TextView item) {
  platform::RegRoot root{};
  Text subKey, valueName;
  if (!SplitsToAKeyNotKnownMissing(item, root, subKey, valueName)) return false;
  const Status opened = GLOB_Registry->KeyExists(root, subKey);
  if (opened == Status::NotFound) {
    GLOB_RegKeyMissingCache->Add(FastLowerCase(GetKeyFromRegEntry(item)), false);
    return false;
  }
  // A key that exists but cannot be read hides whether the value is there.
  if (opened != Status::Ok || !IsRegValueItem(item)) return true;
  platform::RegValue value;
  return GLOB_Registry->ReadValue(root, subKey, valueName, value) != Status::NotFound;
}
