/*
 * Forwards each registry call to the current machine's registry, adding the class's fixed view,
 * and returns the status as it came. Results go straight into the caller's own containers. Nothing
 * is cached or interpreted here, so it is the caller who decides what a status such as NotFound
 * means.
 */
#include "engine/knowledge/facts/RegistryReader.h"

#include "platform/Machine.h"

using platform::RegRoot;
using platform::Status;

namespace {
// Fetched anew for each call; a reference held between calls could still point at a machine that
// has since been replaced.
platform::Registry& MachineRegistry() { return platform::Current().registry(); }
}  // namespace

Status TRegistryReader::KeyExists(RegRoot root, std::u16string_view path) const {
  return MachineRegistry().KeyExists(root, path, View);
}

Status TRegistryReader::EnumSubKeys(RegRoot root, std::u16string_view path, std::vector<std::u16string>& names) const {
  return MachineRegistry().EnumSubKeys(root, path, View, names);
}

Status TRegistryReader::EnumSubKeyNames(RegRoot root, std::u16string_view path, platform::RegNameList& names) const {
  return MachineRegistry().EnumSubKeyNames(root, path, View, names);
}

Status TRegistryReader::EnumValues(RegRoot root, std::u16string_view path,
                                   std::vector<platform::RegValue>& values) const {
  return MachineRegistry().EnumValues(root, path, View, values);
}

Status TRegistryReader::EnumValueNames(RegRoot root, std::u16string_view path,
                                       platform::RegNameList& names) const {
  return MachineRegistry().EnumValueNames(root, path, View, names);
}

Status TRegistryReader::ReadValue(RegRoot root, std::u16string_view path, std::u16string_view name,
                                  platform::RegValue& value) const {
  return MachineRegistry().ReadValue(root, path, View, name, value);
}
