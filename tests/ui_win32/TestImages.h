#pragma once
// Tiny pictures written by make_test_images.py beside this file.
#include <cstdint>
#include <vector>

namespace testimages {

// 4x4: columns 0-1 opaque red, columns 2-3 blue at half alpha, (3, 3) clear.
extern const std::vector<uint8_t> kAlphaPng;
// A 16-pixel green (0, 200, 0) bitmap entry and a 32-pixel yellow PNG entry.
extern const std::vector<uint8_t> kTwoSizeIco;
// 16x8 JPEG: the left 8x8 block (160, 32, 32), the right one (96, 160, 224).
extern const std::vector<uint8_t> kTwoColourJpeg;
// 8x8, looping twice more: red everywhere (100 ms, kept); a green 4x4 square
// at (2, 2) with its top-left pixel clear (200 ms, cleared after); a blue
// 2x2 square at the origin (300 ms).
extern const std::vector<uint8_t> kAnimatedGif;

}  // namespace testimages
