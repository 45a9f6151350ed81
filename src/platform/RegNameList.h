#pragma once
// Names a registry listing gives. A list filled again key after key keeps its
// room, so a walk over many keys allocates only while its longest listing
// grows, not once for every name.
#include "platform/PackedTexts.h"

namespace platform {

using RegNameList = PackedTexts;

}  // namespace platform
