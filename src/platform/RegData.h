#pragma once
// Registry value data as stored (type and bytes) to a RegValue: one reading for
// the real registry and for exports read into the fake, so both agree.
#include <cstddef>
#include <cstdint>

#include "platform/Registry.h"

namespace platform {

// Text ends at its first null and a string list at its first empty string,
// whatever follows (installers that store a whole buffer leave garbage there).
// A DWORD or QWORD shorter than its size cannot be a number and keeps its bytes.
RegValue DecodeRegData(std::u16string name, uint32_t type, const uint8_t* data, size_t size);

}  // namespace platform
