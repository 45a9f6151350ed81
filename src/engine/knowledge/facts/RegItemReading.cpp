/*
 * Turns the text of a registry item into the data behind it: the text is split into root, subkey
 * and value name, then read through the shared registry reader. One function gives a single
 * value's string, the other flattens a whole key into one text.
 */
#include "engine/knowledge/facts/RegItemReading.h"

#include <vector>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "engine/knowledge/facts/RegistryReader.h"

using platform::Status;

Text ReadRegEntryValue(TextView item) {
  if (!IsRegValueItem(item)) return Text();
  platform::RegRoot root{};
  Text subKey, valueName;
  if (!SplitRegistryItem(item, root, subKey, valueName)) return Text();
  platform::RegValue value;
  if (GLOB_Registry->ReadValue(root, subKey, valueName, value) != Status::Ok) return Text();
  return RegValueText(std::move(value));
}

Text ReadRegKeyValuesText(TextView key) {
  platform::RegRoot root{};
  Text subKey, valueName;
  if (!SplitRegistryItem(key, root, subKey, valueName)) return Text();
  std::vector<platform::RegValue> values;
  if (GLOB_Registry->EnumValues(root, subKey, values) != Status::Ok) return Text();
  Text text;
  for (const platform::RegValue& value : values) {
    text += value.name;
    text += u'\t';
    // A value that is no string still adds its name and both tabs, keeping the fields in pairs.
    text += CleanRegValuePath(RegValueTextView(value));
    text += u'\t';
  }
  return text;
}
