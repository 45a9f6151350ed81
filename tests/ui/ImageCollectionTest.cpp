#include <gtest/gtest.h>

#include <cstdint>

#include "PixelCanvas.h"
#include "SolidImage.h"
#include "ui/window/images/ImageSizeChoice.h"
#include "ui/window/images/NamedImageCollection.h"

namespace {

using ui::Rect;
using ui::Size;
using uitest::Solid;

TEST(ImageSizeChoice, TakesTheExactSizeElseTheSmallestCoveringElseTheLargest) {
  // The sizes are out of order and hold 32 twice, so neither the position in the list nor the last
  // match can pass for the right rule. For {40, 10} the 32 covers the height but not the width,
  // which leaves 48.
  const std::vector<Size> sizes{{16, 16}, {32, 32}, {24, 24}, {48, 48}, {32, 32}};
  struct Case {
    Size Wanted;
    int32_t Expected;
  } cases[] = {
      {{24, 24}, 2},  // exact, though listed after a larger one
      {{32, 32}, 1},  // the earlier of two equal
      {{20, 20}, 2},  // shrinking the smallest that covers
      {{33, 33}, 3},
      {{64, 64}, 3},  // nothing covers: the largest
      {{8, 8}, 0},
      {{40, 10}, 3},  // must cover both directions
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::BestFittingImage(sizes, c.Wanted), c.Expected) << c.Wanted.Width << "x" << c.Wanted.Height;
  }
  EXPECT_EQ(ui::BestFittingImage({}, {16, 16}), -1);
  // An empty list gives -1, which is why the index is signed. With neither picture covering, the
  // larger area counts; both have 512 pixels, and the earlier one stays.
  EXPECT_EQ(ui::BestFittingImage({{32, 16}, {16, 32}}, {20, 20}), 0);  // neither covers; equal areas
}

// 96 is the resolution at which sizes stay as they are, so 120 scales by 1.25 and 144 by 1.5. A
// resolution of 0 leaves the size unchanged instead of shrinking it to nothing.
TEST(ImageSizeChoice, ScalesForTheScreenResolution) {
  EXPECT_EQ(ui::ScaleForDpi({16, 16}, 96), (Size{16, 16}));
  EXPECT_EQ(ui::ScaleForDpi({16, 16}, 120), (Size{20, 20}));
  EXPECT_EQ(ui::ScaleForDpi({16, 24}, 144), (Size{24, 36}));
  EXPECT_EQ(ui::ScaleForDpi({15, 15}, 144), (Size{23, 23}));  // 22.5 rounds up
  EXPECT_EQ(ui::ScaleForDpi({16, 16}, 0), (Size{16, 16}));
}

// The picture is enlarged or shrunk until one direction fills the box, and the rest is split
// evenly. 32 x 16 in a box of 20 x 20 becomes 20 x 10, with 5 above and below. An empty picture or
// box gives an empty rectangle.
TEST(ImageSizeChoice, FitsProportionallyAndCentres) {
  EXPECT_EQ(ui::FitProportionally({32, 32}, {10, 10, 30, 30}), (Rect{10, 10, 30, 30}));
  EXPECT_EQ(ui::FitProportionally({32, 16}, {0, 0, 20, 20}), (Rect{0, 5, 20, 15}));
  EXPECT_EQ(ui::FitProportionally({16, 32}, {0, 0, 20, 20}), (Rect{5, 0, 15, 20}));
  EXPECT_EQ(ui::FitProportionally({16, 16}, {0, 0, 40, 20}), (Rect{10, 0, 30, 20}));
  EXPECT_EQ(ui::FitProportionally({0, 16}, {4, 4, 40, 20}).Width(), 0);
  EXPECT_EQ(ui::FitProportionally({16, 16}, {4, 4, 4, 20}).Width(), 0);
}

// The box from the smallest to the largest value is 4294967295 wide, so its width needs more than
// 32 bits. In the last row the height of 10 limits the picture to about 10 in width; half of the
// remaining 4294967285 is 2147483642, and added to the smallest value that gives a left edge of
// -6.
TEST(ImageSizeChoice, FitsPicturesAndBoxesAsLargeAsThirtyTwoBitsAllow) {
  constexpr int32_t kMax = INT32_MAX;
  constexpr int32_t kMin = INT32_MIN;
  struct Case {
    Size Image;
    Rect Box;
    Rect Expected;
  } cases[] = {
      {{1, kMax}, {0, 0, 100, 100}, {50, 0, 50, 100}},    // a sliver: no wrapped height
      {{kMax, 1}, {0, 0, 100, 100}, {0, 50, 100, 50}},
      {{kMax, kMax}, {0, 0, 100, 100}, {0, 0, 100, 100}},
      {{16, 16}, {kMin, kMin, kMax, kMax}, {kMin, kMin, kMax, kMax}},  // a box wider than 32 bits
      {{kMax, kMax - 1}, {kMin, 0, kMax, 10}, {-6, 0, 4, 10}},
  };
  for (const Case& c : cases) {
    const Rect fitted = ui::FitProportionally(c.Image, c.Box);
    EXPECT_EQ(fitted, c.Expected) << c.Image.Width << "x" << c.Image.Height << " -> " << fitted.Left << ","
                                  << fitted.Top << "," << fitted.Right << "," << fitted.Bottom;
  }
}

// The upper colour already holds its alpha, so it is added as it is, and what lies below is scaled
// by 255 - alpha. With alpha 0x80, white below keeps 127 of 255: red and green become 0x7F, and
// blue 127 + 128 = 255.
TEST(PixelImage, BlendsPremultipliedPixelsOverWhatIsBelow) {
  EXPECT_EQ(ui::BlendOver(0xFFFFFFFF, 0xFF102030), 0xFF102030u);
  EXPECT_EQ(ui::BlendOver(0xFFFFFFFF, 0x00000000), 0xFFFFFFFFu);
  EXPECT_EQ(ui::BlendOver(0xFFFFFFFF, 0x80000080), 0xFF7F7FFFu);  // half blue over white
  EXPECT_EQ(ui::BlendOver(0xFF000000, 0x80000080), 0xFF000080u);
}


// Reads each byte triple as one picture: width, height, and a grey level for
// an opaque fill; a zero width ends the list. Scaling refills at the new size.
class StandInDecoder : public ui::ImageDecoder {
 public:
  std::vector<ui::PixelImage> DecodeWithin(const uint8_t* data, size_t size, ui::PixelBudget&) override {
    std::vector<ui::PixelImage> images;
    // Stops before an incomplete triple at the end, so no byte past the data is read.
    for (size_t i = 0; i + 3 <= size && data[i] != 0; i += 3) {
      images.push_back(Solid({data[i], data[i + 1]}, 0xFF000000u | data[i + 2] * 0x010101u));
    }
    return images;
  }
  ui::PixelImage ScaleWithin(const ui::PixelImage& image, Size size, ui::PixelBudget&) override {
    // The picture is one flat colour, so its first pixel is enough to refill it at the new size.
    // It must have at least one pixel.
    Scaled.push_back({image.Dimensions, size});
    return Solid(size, image.Pixels.front());
  }
  std::vector<std::pair<Size, Size>> Scaled;  // from, to
};

struct CollectionFixture : ::testing::Test {
  // The collection takes the decoder at construction, so the decoder is declared first and is
  // destroyed last.
  StandInDecoder decoder;
  ui::NamedImageCollection images{decoder};
};

TEST_F(CollectionFixture, NamesItemsInOrderAndGathersSizesUnderOneName) {
  EXPECT_EQ(images.Add(u"default_app_icon", {32, 32, 0x40}), 0);
  EXPECT_EQ(images.Add(u"c:\\app\\app.exe", {16, 16, 0x80, 48, 48, 0x90}), 1);
  // Adding under a known name returns the index of the existing item and appends the picture to
  // its sizes, in the order they came. The count therefore stays at 2 after three calls.
  EXPECT_EQ(images.Add(u"default_app_icon", {16, 16, 0x20}), 0);
  EXPECT_EQ(images.Count(), 2);
  EXPECT_EQ(*images.ItemSizes(u"default_app_icon"), (std::vector<Size>{{32, 32}, {16, 16}}));
  EXPECT_EQ(*images.ItemSizes(u"c:\\app\\app.exe"), (std::vector<Size>{{16, 16}, {48, 48}}));
  EXPECT_EQ(images.IndexOf(u"c:\\app\\app.exe"), 1);
  EXPECT_EQ(images.NameOf(0), u"default_app_icon");

  // Nothing readable: no item, no index.
  EXPECT_EQ(images.Add(u"broken", {0, 0, 0}), -1);
  // The type is spelled out because Add takes either encoded bytes or a finished picture, and bare
  // braces would not say which.
  EXPECT_EQ(images.Add(u"broken", std::vector<uint8_t>{}), -1);
  EXPECT_EQ(images.Add(u"broken", ui::PixelImage{}), -1);
  EXPECT_EQ(images.Count(), 2);
  EXPECT_EQ(images.IndexOf(u"broken"), -1);
  EXPECT_EQ(images.ItemSizes(u"broken"), nullptr);
  EXPECT_EQ(images.NameOf(2), u"");
  EXPECT_EQ(images.NameOf(-1), u"");
}

TEST_F(CollectionFixture, DrawsTheChosenSourceWithItsAlpha) {
  images.Add(u"glyph", {4, 4, 0x00});
  images.Add(u"glyph", ui::PixelImage{{2, 1}, {0x80000080, 0x00000000}});  // half blue, clear
  uitest::PixelCanvas canvas(8, 8);
  canvas.FillRect({0, 0, 8, 8}, ui::clWhite);
  // Only the upper left 2 x 2 pixels of the 4 x 4 picture fall on the canvas; the rest is dropped.
  // An unknown source or name further down draws nothing and leaves the white.
  images.Draw(canvas, u"glyph", 0, {6, 6});  // clipped at the edge
  images.Draw(canvas, u"glyph", 1, {0, 0});
  images.Draw(canvas, u"glyph", 2, {0, 2});  // no such source
  images.Draw(canvas, u"other", 0, {0, 2});
  EXPECT_EQ(canvas.Pixel({7, 7}), ui::clBlack);
  EXPECT_EQ(canvas.Pixel({5, 5}), ui::clWhite);
  EXPECT_EQ(canvas.Pixel({0, 0}), ui::Rgb(0x7F, 0x7F, 0xFF));
  EXPECT_EQ(canvas.Pixel({1, 0}), ui::clWhite);
  EXPECT_EQ(canvas.Pixel({0, 2}), ui::clWhite);
}

TEST_F(CollectionFixture, ScalesTheBestFittingSourceOncePerSize) {
  images.Add(u"logo", {16, 16, 0x10, 32, 32, 0x20, 24, 24, 0x30});
  uitest::PixelCanvas canvas(40, 40);
  canvas.FillRect({0, 0, 40, 40}, ui::clWhite);

  images.DrawScaled(canvas, u"logo", {0, 0, 20, 20});
  // Another place but the same size, so the scaled copy is found again.
  images.DrawScaled(canvas, u"logo", {20, 20, 40, 40});
  ASSERT_EQ(decoder.Scaled.size(), 1u);  // the second time from the kept copy
  EXPECT_EQ(decoder.Scaled[0], (std::pair<Size, Size>{{24, 24}, {20, 20}}));
  EXPECT_EQ(canvas.Pixel({19, 19}), ui::Rgb(0x30, 0x30, 0x30));
  EXPECT_EQ(canvas.Pixel({39, 39}), ui::Rgb(0x30, 0x30, 0x30));

  // The 32 x 32 picture is centred in the width of 40 and covers x 4 to 35. The white pixel is
  // looked for at y 25, since the first drawing already covered x 3 down to y 19.
  images.DrawScaled(canvas, u"logo", {0, 0, 40, 32});  // a source of the size: drawn as it is, centred
  EXPECT_EQ(decoder.Scaled.size(), 1u);
  EXPECT_EQ(canvas.Pixel({4, 0}), ui::Rgb(0x20, 0x20, 0x20));
  EXPECT_EQ(canvas.Pixel({3, 25}), ui::clWhite);

  EXPECT_EQ(images.GetBitmap(u"logo", {64, 64})->Dimensions, (Size{64, 64}));
  EXPECT_EQ(decoder.Scaled.back().first, (Size{32, 32}));  // enlarged from the largest
  EXPECT_EQ(images.GetBitmap(u"unknown", {16, 16}), nullptr);
  EXPECT_EQ(images.GetBitmap(u"logo", {0, 16}), nullptr);
}

// 40 x 20 is shrunk to 20 x 10, so the decoder is asked for the fitted size and not for the whole
// box. The picture covers y 5 to 14, with white above and below.
TEST_F(CollectionFixture, KeepsTheProportionsOfAWidePicture) {
  images.Add(u"banner", {40, 20, 0x50});
  uitest::PixelCanvas canvas(20, 20);
  canvas.FillRect({0, 0, 20, 20}, ui::clWhite);
  images.DrawScaled(canvas, u"banner", {0, 0, 20, 20});
  EXPECT_EQ(decoder.Scaled.back().second, (Size{20, 10}));
  EXPECT_EQ(canvas.Pixel({0, 4}), ui::clWhite);
  EXPECT_EQ(canvas.Pixel({0, 5}), ui::Rgb(0x50, 0x50, 0x50));
  EXPECT_EQ(canvas.Pixel({19, 14}), ui::Rgb(0x50, 0x50, 0x50));
  EXPECT_EQ(canvas.Pixel({19, 15}), ui::clWhite);
}

}  // namespace
