/*
 * Builds and reads the bytes of a Windows link file in memory, without touching a disk. The writer
 * appends a fixed header, a LinkInfo block holding the target in ANSI and UTF-16, then the
 * optional counted strings. The parser walks the same layout with one moving offset, stepping over
 * parts it has no field for. Flags in the header decide which parts exist, so both directions must
 * treat them in the same order. Code page conversion is left to the callbacks the caller passes
 * in.
 */
#include "platform/fake/ShellLinkFormat.h"

#include <cstdint>

namespace platform {

namespace {

constexpr uint32_t kHeaderSize = 0x4C;
constexpr uint8_t kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                    0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
// Each bit announces one optional part, and the parts follow the header in the order of these
// bits.
constexpr uint32_t kHasIdList = 0x1, kHasLinkInfo = 0x2, kHasName = 0x4, kHasRelativePath = 0x8,
                   kHasWorkingDir = 0x10, kHasArguments = 0x20, kHasIconLocation = 0x40, kIsUnicode = 0x80;
constexpr uint32_t kVolumeIdAndLocalBasePath = 0x1;

// Shifts give little-endian order on any host: 0x1234 becomes the bytes 34 12. Bits above the
// lower 16 are dropped.
void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutUtf16z(std::string& out, std::u16string_view s) {
  for (char16_t c : s) Put16(out, c);
  Put16(out, 0);
}
// The count is in UTF-16 units and no terminator follows. It holds at most 65,535, which
// WriteShellLinkBytes checks before calling.
void PutCounted(std::string& out, std::u16string_view s) {
  Put16(out, static_cast<uint32_t>(s.size()));
  for (char16_t c : s) Put16(out, c);
}

// U16 and U32 do no bounds check, so a caller must have covered their bytes with Has first.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : FBytes(bytes) {}
  // Subtracting instead of adding keeps a huge n from wrapping around: with 100 bytes, at 90 and n
  // 20, 20 <= 10 fails.
  bool Has(size_t at, size_t n) const { return at <= FBytes.size() && n <= FBytes.size() - at; }
  // The uint8_t casts matter where char is signed: a byte of 0x80 or more would otherwise fill the
  // upper bits with ones.
  uint32_t U16(size_t at) const { return uint8_t(FBytes[at]) | (uint32_t(uint8_t(FBytes[at + 1])) << 8); }
  uint32_t U32(size_t at) const { return U16(at) | (U16(at + 2) << 16); }
  // A NUL-terminated string starting at `at`, not past `end`.
  bool Ansiz(size_t at, size_t end, std::string& out) const {
    out.clear();
    for (size_t i = at; i < end && i < FBytes.size(); ++i) {
      if (FBytes[i] == 0) return true;
      out += FBytes[i];
    }
    return false;
  }
  // Both bytes of a unit must lie before `end`. Without a terminator the answer is false, and
  // `out` keeps the units read so far.
  bool Utf16z(size_t at, size_t end, std::u16string& out) const {
    out.clear();
    for (size_t i = at; i + 1 < end && i + 1 < FBytes.size(); i += 2) {
      char16_t c = static_cast<char16_t>(U16(i));
      if (c == 0) return true;
      out += c;
    }
    return false;
  }

 private:
  std::string_view FBytes;
};

}  // namespace

std::optional<std::string> WriteShellLinkBytes(const ShellLinkInfo& info,
                                               const std::function<std::string(std::u16string_view)>& toAnsi) {
  // Their count is 16 bits: a longer string would be cut to its length modulo 65,536.
  constexpr size_t kMaxCounted = 0xFFFF;
  if (info.arguments.size() > kMaxCounted || info.workingDirectory.size() > kMaxCounted) return std::nullopt;
  uint32_t flags = kHasLinkInfo | kIsUnicode;
  if (!info.workingDirectory.empty()) flags |= kHasWorkingDir;
  if (!info.arguments.empty()) flags |= kHasArguments;

  std::string out;
  Put32(out, kHeaderSize);
  out.append(reinterpret_cast<const char*>(kLinkClsid), sizeof kLinkClsid);
  Put32(out, flags);
  Put32(out, 0x20);              // archive
  out.append(24, '\0');          // creation, access, write times
  Put32(out, 0);                 // target size
  Put32(out, 0);                 // icon index
  Put32(out, 1);                 // shown normally
  out.append(2 + 2 + 4 + 4, '\0');  // hot key, reserved

  // LinkInfo with the Unicode offsets (header of 0x24 bytes).
  std::string volume;
  // Four 32-bit fields make 0x10 bytes, and the empty label's NUL at that offset makes 0x11.
  Put32(volume, 0x11);  // size of the volume id, label included
  Put32(volume, 3);     // fixed drive
  Put32(volume, 0);     // serial number
  Put32(volume, 0x10);  // label offset
  volume += '\0';
  const std::string ansiPath = toAnsi(info.target);
  const uint32_t headerSize = 0x24;
  // Offsets count from the start of LinkInfo, so they must match the order of the appends below.
  // For C:\a.exe with 8 ANSI bytes: volume at 36, base path at 36 + 17 = 53, suffix at 62, UTF-16
  // path at 63, its suffix at 63 + 2 * 9 = 81, size 83.
  const uint32_t volumeAt = headerSize;
  const uint32_t basePathAt = volumeAt + static_cast<uint32_t>(volume.size());
  const uint32_t suffixAt = basePathAt + static_cast<uint32_t>(ansiPath.size()) + 1;
  const uint32_t basePathUnicodeAt = suffixAt + 1;
  const uint32_t suffixUnicodeAt = basePathUnicodeAt + 2 * (static_cast<uint32_t>(info.target.size()) + 1);
  const uint32_t linkInfoSize = suffixUnicodeAt + 2;
  Put32(out, linkInfoSize);
  Put32(out, headerSize);
  Put32(out, kVolumeIdAndLocalBasePath);
  Put32(out, volumeAt);
  Put32(out, basePathAt);
  Put32(out, 0);  // no network link
  Put32(out, suffixAt);
  Put32(out, basePathUnicodeAt);
  Put32(out, suffixUnicodeAt);
  out += volume;
  out += ansiPath;
  out += '\0';
  out += '\0';  // empty suffix
  PutUtf16z(out, info.target);
  PutUtf16z(out, u"");

  if (flags & kHasWorkingDir) PutCounted(out, info.workingDirectory);
  if (flags & kHasArguments) PutCounted(out, info.arguments);
  Put32(out, 0);  // no extra data blocks
  return out;
}

bool ParseShellLinkBytes(std::string_view bytes, const std::function<std::u16string(const std::string&)>& fromAnsi,
                         ShellLinkInfo& info) {
  // Cleared up front, but a link that breaks off later returns false with the fields read until
  // then still filled.
  info = {};
  Reader r(bytes);
  if (!r.Has(0, kHeaderSize) || r.U32(0) != kHeaderSize ||
      bytes.substr(4, 16) != std::string_view(reinterpret_cast<const char*>(kLinkClsid), 16))
    return false;
  // The flags follow the 4-byte size and the 16-byte class id.
  const uint32_t flags = r.U32(20);
  size_t at = kHeaderSize;
  if (flags & kHasIdList) {
    if (!r.Has(at, 2)) return false;
    // The list's count leaves out its own two bytes, hence the added 2.
    at += 2 + r.U16(at);
  }
  if (flags & kHasLinkInfo) {
    // 0x1C covers the seven fields found in every LinkInfo; the two Unicode offsets extend the
    // header to 0x24.
    if (!r.Has(at, 0x1C)) return false;
    const size_t size = r.U32(at), headerSize = r.U32(at + 4);
    // The header, with its Unicode offsets when it is long enough for them, lies inside the LinkInfo and the file.
    if (size < 0x1C || headerSize < 0x1C || headerSize > size || !r.Has(at, size)) return false;
    const size_t end = at + size;
    if (r.U32(at + 8) & kVolumeIdAndLocalBasePath) {
      const size_t basePath = r.U32(at + 16), suffix = r.U32(at + 24);
      // UTF-16 is preferred because the ANSI copy may have lost characters. A short header or a
      // zero offset falls back to ANSI.
      if (headerSize >= 0x24 && r.U32(at + 28) != 0) {
        std::u16string base, tail;
        r.Utf16z(at + r.U32(at + 28), end, base);
        if (r.U32(at + 32) != 0) r.Utf16z(at + r.U32(at + 32), end, tail);
        info.target = base + tail;
      } else {
        std::string base, tail;
        r.Ansiz(at + basePath, end, base);
        if (suffix != 0) r.Ansiz(at + suffix, end, tail);
        info.target = fromAnsi(base + tail);
      }
    }
    // Moves on by the declared size, wherever the strings inside ended.
    at = end;
  }
  const bool unicode = (flags & kIsUnicode) != 0;
  // Reads one counted string and moves `at` behind it; null skips it. A count of 5 takes 10 bytes
  // in UTF-16 but 5 in ANSI.
  auto counted = [&](std::u16string* into) {
    if (!r.Has(at, 2)) return false;
    const size_t count = r.U16(at);
    at += 2;
    const size_t length = unicode ? 2 * count : count;
    if (!r.Has(at, length)) return false;
    if (into) {
      into->clear();
      if (unicode) {
        for (size_t i = 0; i < count; ++i) *into += static_cast<char16_t>(r.U16(at + 2 * i));
      } else {
        *into = fromAnsi(std::string(bytes.substr(at, count)));
      }
    }
    at += length;
    return true;
  };
  // Unwanted strings still have to be stepped over, or the next one would be read from the wrong
  // place.
  if ((flags & kHasName) && !counted(nullptr)) return false;
  if ((flags & kHasRelativePath) && !counted(nullptr)) return false;
  if ((flags & kHasWorkingDir) && !counted(&info.workingDirectory)) return false;
  if ((flags & kHasArguments) && !counted(&info.arguments)) return false;
  if ((flags & kHasIconLocation) && !counted(nullptr)) return false;
  return true;
}

}  // namespace platform
