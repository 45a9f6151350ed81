#pragma once

namespace platform {

// Expected failures are results, not exceptions.
enum class Status { Ok, NotFound, AccessDenied, Failed };

}  // namespace platform
