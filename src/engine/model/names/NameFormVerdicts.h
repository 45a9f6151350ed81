#pragma once
// Answers about a program's three name forms (the name, the name without its
// version, the second form) that read fixed tables only, kept while the forms
// are those they were given for: the names are set up again many times in a
// scan, mostly unchanged. Owned by one TApp; user-interface thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/containers/PackedTexts.h"
#include "foundation/text/Text.h"

class TNameFormVerdicts {
 public:
  enum class TQuestion : uint8_t { usableSearchElem, genericFirstWord };
  static constexpr size_t kForms = 3;

  // What `judge` answers of `forms[form]`; asked only when no answer is kept for these forms.
  template <typename TJudge>
  bool Answer(std::span<const TextView, kForms> forms, size_t form, TQuestion question, TJudge judge) {
    if (!FForms.Holds(forms)) {
      FForms.Assign(forms);
      FAnswers.fill(kUnknown);
    }
    int8_t& kept = FAnswers[static_cast<size_t>(question) * kForms + form];
    if (kept == kUnknown) kept = judge(forms[form]) ? 1 : 0;
    return kept == 1;
  }

 private:
  static constexpr int8_t kUnknown = -1;
  TPackedTexts FForms;
  std::array<int8_t, 2 * kForms> FAnswers{};
};
