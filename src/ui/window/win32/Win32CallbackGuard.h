#pragma once
// The guard of every procedure the system calls: an error leaving it would
// cross the system's frames and end the program, so it is recorded and the
// procedure answers what the system's default answers.
#include <windows.h>

#include <string_view>

#include "ui/window/core/CallbackErrors.h"

namespace ui::win32 {

template <class Body, class Default>
LRESULT GuardedProc(std::u16string_view where, Body&& body, Default&& answerDefault) noexcept {
  try {
    return body();
  } catch (...) {
    RecordCallbackError(where);
  }
  try {
    return answerDefault();
  } catch (...) {
    RecordCallbackError(where);
    return 0;
  }
}

}  // namespace ui::win32
