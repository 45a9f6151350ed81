/*
 * Walks a GIF's blocks with a cursor: signature, screen size, global colour table, then extensions
 * and images until the trailer or the first unreadable block. A graphic control extension fills a
 * pending record, which the next image block takes over and completes with its bounds. Colour
 * tables and pixel data are skipped, not interpreted.
 */
#include "ui/window/images/GifStructure.h"

#include <cstring>

namespace ui {

namespace {

// A forward cursor over bytes it does not own. Byte, Word, Here and Skip check nothing themselves,
// so callers must ask Has first.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : FData(data), FSize(data != nullptr ? size : 0) {}
  // Subtracting cannot wrap as long as the position never passes the size, whereas adding count to
  // the position could overflow.
  bool Has(size_t count) const { return FSize - FPos >= count; }
  uint8_t Byte() { return FData[FPos++]; }
  uint16_t Word() {
    // Words are little-endian: bytes 2C 01 give 300.
    const uint16_t value = static_cast<uint16_t>(FData[FPos] | (FData[FPos + 1] << 8));
    FPos += 2;
    return value;
  }
  const uint8_t* Here() const { return FData + FPos; }
  void Skip(size_t count) { FPos += count; }
  // Skips data sub-blocks up to and including their terminator.
  bool SkipSubBlocks() {
    while (Has(1)) {
      const uint8_t length = Byte();
      if (length == 0) return true;
      if (!Has(length)) return false;
      Skip(length);
    }
    return false;
  }

 private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

// The high bit says a table is present and the low three bits give its size: 0x80 means 2 colours,
// 6 bytes; 0x87 means 256 colours, 768 bytes.
size_t ColorTableBytes(uint8_t packed) { return (packed & 0x80) != 0 ? 3u << ((packed & 7) + 1) : 0; }

bool IsLoopApplication(const uint8_t* id) {
  return std::memcmp(id, "NETSCAPE2.0", 11) == 0 || std::memcmp(id, "ANIMEXTS1.0", 11) == 0;
}

// An application extension after its label; reads the loop count when it is one.
bool ReadApplication(Reader& in, GifInfo& info) {
  if (!in.Has(1)) return false;
  const uint8_t idLength = in.Byte();
  if (!in.Has(idLength)) return false;
  const bool loop = idLength == 11 && IsLoopApplication(in.Here());
  in.Skip(idLength);
  // Only peeks, so a sub-block of another shape is still skipped whole from its length byte.
  if (loop && in.Has(4) && in.Here()[0] == 3 && in.Here()[1] == 1) {
    in.Skip(2);
    info.LoopCount = in.Word();
  }
  return in.SkipSubBlocks();
}

}  // namespace

std::optional<GifInfo> ReadGifInfo(const uint8_t* data, size_t size) {
  Reader in(data, size);
  if (!in.Has(13) || (std::memcmp(in.Here(), "GIF87a", 6) != 0 && std::memcmp(in.Here(), "GIF89a", 6) != 0)) {
    return std::nullopt;
  }
  in.Skip(6);
  GifInfo info;
  info.ScreenSize.Width = in.Word();
  info.ScreenSize.Height = in.Word();
  const uint8_t packed = in.Byte();
  in.Skip(2);
  if (!in.Has(ColorTableBytes(packed))) return std::nullopt;
  in.Skip(ColorTableBytes(packed));

  GifFrameInfo pending;  // the graphic control of the next frame
  bool ended = false;
  while (!ended && in.Has(1)) {
    const uint8_t introducer = in.Byte();
    if (introducer == 0x3B) break;
    if (introducer == 0x21) {
      if (!in.Has(1)) break;
      const uint8_t label = in.Byte();
      // The six bytes are the length, the flags, two of delay, the transparent index and the
      // terminator.
      if (label == 0xF9 && in.Has(6) && in.Here()[0] == 4) {
        in.Skip(1);
        const uint8_t flags = in.Byte();
        // Flags of 0x09 give disposal 2, Background, with the transparent bit set.
        pending.Disposal = static_cast<GifDisposal>((flags >> 2) & 7);
        if (static_cast<uint8_t>(pending.Disposal) > 3) pending.Disposal = GifDisposal::Unspecified;
        pending.Transparent = (flags & 1) != 0;
        pending.DelayCs = in.Word();
        in.Skip(1);
        ended = !in.SkipSubBlocks();
      } else if (label == 0xFF) {
        ended = !ReadApplication(in, info);
      } else {
        ended = !in.SkipSubBlocks();
      }
    } else if (introducer == 0x2C) {
      if (!in.Has(9)) break;
      GifFrameInfo frame = pending;
      const int32_t left = in.Word();
      const int32_t top = in.Word();
      const int32_t width = in.Word();
      const int32_t height = in.Word();
      frame.Bounds = BoundsRect(left, top, width, height);
      const uint8_t imagePacked = in.Byte();
      if (!in.Has(ColorTableBytes(imagePacked) + 1)) break;
      in.Skip(ColorTableBytes(imagePacked) + 1);  // and the code size
      if (!in.SkipSubBlocks()) break;
      // Reached only once the pixel data's terminator was found, so a truncated image adds no
      // frame.
      info.Frames.push_back(frame);
      pending = GifFrameInfo{};
    } else {
      break;  // not a block: the rest is unreadable
    }
  }
  if (info.Frames.empty()) return std::nullopt;
  return info;
}

}  // namespace ui
