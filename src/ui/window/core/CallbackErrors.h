#pragma once
// Errors that reached a callback boundary: a window, timer or subclass
// procedure, or a handler the input router or a timer called. The 32-bit
// build unwinds in a way that cannot cross the system's frames, so an error
// that left a procedure would end the program: each boundary catches it,
// records it here and answers its default. User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Inside a catch block: records the error being handled, with where it was caught. Never throws.
void RecordCallbackError(std::u16string_view where) noexcept;
// The recorded errors, oldest first ("where: what"); the last few hundred only.
const std::vector<std::u16string>& RecordedCallbackErrors();
void ClearRecordedCallbackErrors();

// Runs `call`; an error is recorded and goes no further.
template <class Call>
void GuardedCall(std::u16string_view where, Call&& call) noexcept {
  try {
    call();
  } catch (...) {
    RecordCallbackError(where);
  }
}

}  // namespace ui
