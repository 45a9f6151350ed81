#pragma once
// The three ways of making a system restore point, each true only when the
// system confirmed the restore point. They log through `Log` when one is given.
#include <cstdint>

#include "foundation/text/Text.h"
#include "removal/restore/RestoreLog.h"

// The event types of a restore point request.
constexpr int32_t kBeginSystemChange = 100;
constexpr int32_t kEndSystemChange = 101;

// The restore client library, from the system folder; a start and an end call.
namespace SystemRestoreUnit {
bool CreateSystemRestorePoint(TextView Description, uint32_t RestorePointType, const TRestoreLog& Log = {});
}

// The management service's scripting object.
namespace SystemRestoreWMIUnit {
bool CreateSystemRestorePoint(TextView Description, uint32_t RestorePointType, const TRestoreLog& Log = {});
}

// The management service's COM interfaces; only the start event.
namespace SystemRestoreWBemUnit {
bool CreateSystemRestorePoint(TextView Description, uint32_t RestorePointType, const TRestoreLog& Log = {});
}
