/*
 * Turns the exception in flight into a line of text and keeps it in one static list, created on
 * first use, that the readers see directly.
 */
#include "ui/window/core/CallbackErrors.h"

#include <exception>

#include "foundation/text/Text.h"

namespace ui {

namespace {

constexpr size_t kKept = 256;

std::vector<std::u16string>& Errors() {
  static std::vector<std::u16string> errors;
  return errors;
}

}  // namespace

void RecordCallbackError(std::u16string_view where) noexcept {
  try {
    std::u16string what;
    try {
      // Rethrows the current exception to find its type; with none being handled this would end
      // the program.
      throw;
    } catch (const std::exception& error) {
      what = Utf8ToText(error.what()).value_or(u"(unreadable message)");
    } catch (...) {
      what = u"unknown error";
    }
    std::vector<std::u16string>& errors = Errors();
    // The 257th error pushes out the first.
    if (errors.size() >= kKept) errors.erase(errors.begin());
    errors.push_back(std::u16string(where) + u": " + what);
  } catch (...) {
    // Out of memory while recording: the error is dropped, the program goes on.
  }
}

// The reference is to the live list, so later records and clearing show through it.
const std::vector<std::u16string>& RecordedCallbackErrors() { return Errors(); }

void ClearRecordedCallbackErrors() { Errors().clear(); }

}  // namespace ui
