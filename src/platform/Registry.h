#pragma once
// What the portable code needs of the Windows registry. Paths are given whole
// ("Software\\Vendor\\App") under a root; every call names the view it reads.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/RegNameList.h"
#include "platform/Status.h"

namespace platform {

enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

// Key64 and Key32 select the 64-bit view and its Wow6432Node twin explicitly.
enum class RegView { Default, Key64, Key32 };

enum class RegType : uint32_t {
  None = 0,
  Sz = 1,
  ExpandSz = 2,
  Binary = 3,
  Dword = 4,
  MultiSz = 7,
  Qword = 11,
};

// A value as stored: text kinds fill `text` or `strings`, number kinds `number`,
// everything else `bytes`. REG_EXPAND_SZ is not expanded.
struct RegValue {
  std::u16string name;
  RegType type = RegType::None;
  std::u16string text;
  std::vector<std::u16string> strings;
  uint64_t number = 0;
  std::vector<uint8_t> bytes;

  static RegValue Sz(std::u16string name, std::u16string text, RegType type = RegType::Sz);
  static RegValue MultiSz(std::u16string name, std::vector<std::u16string> strings);
  static RegValue Dword(std::u16string name, uint32_t number);
  static RegValue Qword(std::u16string name, uint64_t number);
  static RegValue Binary(std::u16string name, std::vector<uint8_t> bytes);
};

// Implementations are safe across threads as the registry itself is.
class Registry {
 public:
  virtual ~Registry() = default;
  virtual Status KeyExists(RegRoot root, std::u16string_view path, RegView view) = 0;
  // Subkeys and values come in no guaranteed order (Windows, Wine and the fake
  // each sort differently): callers that need an order sort themselves.
  virtual Status EnumSubKeys(RegRoot root, std::u16string_view path, RegView view,
                             std::vector<std::u16string>& names) = 0;
  // The names EnumSubKeys gives, in its order, added to what `names` holds.
  virtual Status EnumSubKeyNames(RegRoot root, std::u16string_view path, RegView view, RegNameList& names) = 0;
  // The values replace what `values` held, in its room: a vector kept from key
  // to key allocates little once it has grown. A failed listing leaves it empty.
  virtual Status EnumValues(RegRoot root, std::u16string_view path, RegView view,
                            std::vector<RegValue>& values) = 0;
  // The names EnumValues gives, in its order, without reading the data, added
  // to what `names` holds.
  virtual Status EnumValueNames(RegRoot root, std::u16string_view path, RegView view, RegNameList& names) = 0;
  // The empty name reads the key's default value.
  virtual Status ReadValue(RegRoot root, std::u16string_view path, RegView view,
                           std::u16string_view name, RegValue& value) = 0;
};

}  // namespace platform
