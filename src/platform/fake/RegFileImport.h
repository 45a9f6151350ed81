#pragma once
// Reads a registry export (".reg", version 5.00 or REGEDIT4; UTF-16LE or 8-bit)
// into the fake registry's 64-bit view, as "reg import" does into a real one.
#include <string>

#include "platform/fake/FakeRegistry.h"

namespace platform {

// Answers false, having imported what came before, at the first line it cannot read.
bool ImportRegFile(FakeRegistry& registry, const std::string& fileBytes, std::string* error = nullptr);

}  // namespace platform
