#include "engine/knowledge/facts/RegPathExistence.h"

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/text/FastStringCaseUtils.h"

using platform::Status;

bool RegPathExistsCached(TextView item) {
  bool answer = false;
  if (GLOB_RegPathExistsCache->Exists(item, answer)) return answer;
  answer = RegPathExistsCore(item);
  GLOB_RegPathExistsCache->Add(item, answer);
  return answer;
}

bool RegPathExistsCore(TextView item) {
  if (!IsValidRegistryPath(item, 2, true)) return false;
  platform::RegRoot root{};
  Text subKey, valueName;
  if (!SplitRegistryItem(item, root, subKey, valueName)) return false;
  const Text key = FastLowerCase(GetKeyFromRegEntry(item));
  bool exists = true;
  if (GLOB_RegKeyMissingCache->Exists(key, exists) && !exists) return false;
  const Status opened = GLOB_Registry->KeyExists(root, subKey);
  if (opened == Status::NotFound) {
    GLOB_RegKeyMissingCache->Add(key, false);
    return false;
  }
  // A key that exists but cannot be read hides whether the value is there.
  if (opened != Status::Ok || !IsRegValueItem(item)) return true;
  platform::RegValue value;
  return GLOB_Registry->ReadValue(root, subKey, valueName, value) != Status::NotFound;
}
