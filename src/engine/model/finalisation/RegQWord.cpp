#include "engine/knowledge/facts/RegistryReader.h"
#include "engine/model/record/App.h"

// Through the engine's reader, so the 64-bit view is read like everywhere else.
uint64_t TApp::ReadRegQWord(platform::RegRoot root, TextView subKey, TextView valueName) {
  platform::RegValue value;
  if (TRegistryReader().ReadValue(root, subKey, valueName, value) != platform::Status::Ok) return 0;
  return value.type == platform::RegType::Qword ? value.number : 0;
}
