#pragma once
#include <map>

#include "platform/ResourceStrings.h"

namespace platform {

// Indirect strings the test says resolve, by their exact source text. Not safe across threads.
class FakeResourceStrings : public ResourceStrings {
 public:
  Status LoadIndirect(std::u16string_view source, std::u16string& text) override {
    auto it = strings.find(std::u16string(source));
    if (it == strings.end()) return Status::Failed;
    text = it->second;
    return Status::Ok;
  }

  std::map<std::u16string, std::u16string> strings;
};

}  // namespace platform
