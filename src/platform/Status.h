#pragma once

namespace platform {

// Expected failures are results, not exceptions. A result is never dropped
// unseen: a caller handles it or discards it with a word why.
enum class [[nodiscard]] Status { Ok, NotFound, AccessDenied, Failed };

}  // namespace platform
