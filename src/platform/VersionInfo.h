#pragma once
// The version resource of an executable or library.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Status.h"

namespace platform {

// Four parts, most significant first (1.2.3.4 is {1, 2, 3, 4}).
using VersionNumber = std::array<uint16_t, 4>;

// One language block of the resource's string tables, as the resource lists it.
struct VersionTranslation {
  uint16_t language = 0;
  uint16_t codePage = 0;
  std::u16string companyName;
  std::u16string fileVersion;
  std::u16string legalCopyright;
  std::u16string productVersion;
};

struct FileVersionInfo {
  bool hasFixedInfo = false;
  VersionNumber fileVersion{};
  VersionNumber productVersion{};
  // From the string table of the resource's first language.
  std::u16string companyName;
  std::u16string productName;
  std::u16string fileDescription;
  // Every translation the resource declares, in its order.
  std::vector<VersionTranslation> translations;
};

class VersionResources {
 public:
  virtual ~VersionResources() = default;
  // NotFound for a missing file, Failed for a file without a version resource.
  virtual Status Read(std::u16string_view path, FileVersionInfo& info) = 0;
};

}  // namespace platform
