// Pictures through the system's imaging codecs: PNG with alpha, a two-size
// icon, JPEG and an animated GIF decode into the image collection and the
// animation player, and draw into bitmaps that the tests read back.
#include <gtest/gtest.h>

#include "TestImages.h"
#include "Win32WindowLayerFixture.h"
#include "ui/window/images/AnimatedImage.h"
#include "ui/window/images/GifAnimation.h"
#include "ui/window/images/NamedImageCollection.h"
#include "ui/window/win32/WicImageDecoder.h"

namespace {

using ui::Size;
using uitest::ExpectPixels;
using uitest::Win32WindowLayer;

constexpr TColor kRed = ui::Rgb(255, 0, 0);
constexpr TColor kGreen = ui::Rgb(0, 255, 0);
constexpr TColor kBlue = ui::Rgb(0, 0, 255);

// A white bitmap to draw on.
std::unique_ptr<ui::win32::Win32Canvas> WhiteCanvas(int32_t width, int32_t height) {
  auto canvas = std::make_unique<ui::win32::Win32Canvas>(width, height);
  canvas->FillRect({0, 0, width, height}, ui::clWhite);
  return canvas;
}

struct Codecs {
  ui::win32::WicImageDecoder decoder;
  ui::NamedImageCollection images{decoder};
};

TEST_F(Win32WindowLayer, APngDrawsWithItsAlpha) {
  Codecs codecs;
  ASSERT_TRUE(codecs.decoder.Available());
  EXPECT_EQ(codecs.images.Add(u"alpha", testimages::kAlphaPng), 0);
  EXPECT_EQ(*codecs.images.ItemSizes(u"alpha"), (std::vector<Size>{{4, 4}}));
  auto canvas = WhiteCanvas(8, 8);
  codecs.images.Draw(*canvas, u"alpha", 0, {2, 2});
  ExpectPixels(*canvas, {{{2, 2}, kRed, 0, "opaque"},
                         {{4, 3}, ui::Rgb(127, 127, 255), 1, "half blue over white"},
                         {{5, 5}, ui::clWhite, 0, "clear"},
                         {{1, 1}, ui::clWhite, 0, "outside"}});
}

TEST_F(Win32WindowLayer, AnIconGivesOneSourcePerSizeAndTheBestFittingOneIsDrawn) {
  Codecs codecs;
  ASSERT_EQ(codecs.images.Add(u"icon", testimages::kTwoSizeIco), 0);
  EXPECT_EQ(*codecs.images.ItemSizes(u"icon"), (std::vector<Size>{{16, 16}, {32, 32}}));
  const TColor green = ui::Rgb(0, 200, 0);
  const TColor yellow = ui::Rgb(255, 255, 0);
  auto canvas = WhiteCanvas(80, 40);
  codecs.images.DrawScaled(*canvas, u"icon", {0, 0, 16, 16});
  codecs.images.DrawScaled(*canvas, u"icon", {16, 0, 48, 32});
  codecs.images.DrawScaled(*canvas, u"icon", {48, 0, 72, 24});  // shrunk from 32
  codecs.images.DrawScaled(*canvas, u"icon", {0, 32, 8, 40});   // shrunk from 16
  ExpectPixels(*canvas, {{{15, 15}, green, 0, "16-pixel entry"},
                         {{16, 0}, yellow, 0, "32-pixel entry"},
                         {{47, 31}, yellow, 0, "32-pixel entry"},
                         {{60, 12}, yellow, 2, "24 pixels from 32"},
                         {{72, 12}, ui::clWhite, 0, "right of the 24-pixel box"},
                         {{4, 36}, green, 2, "8 pixels from 16"}});
  EXPECT_EQ(codecs.images.GetBitmap(u"icon", {24, 24})->Dimensions, (Size{24, 24}));
}

TEST_F(Win32WindowLayer, AJpegDecodesToItsColours) {
  Codecs codecs;
  ASSERT_EQ(codecs.images.Add(u"photo", testimages::kTwoColourJpeg), 0);
  EXPECT_EQ(*codecs.images.ItemSizes(u"photo"), (std::vector<Size>{{16, 8}}));
  auto canvas = WhiteCanvas(16, 8);
  codecs.images.Draw(*canvas, u"photo", 0, {0, 0});
  ExpectPixels(*canvas, {{{3, 4}, ui::Rgb(160, 32, 32), 3, "left block"},
                         {{12, 4}, ui::Rgb(96, 160, 224), 3, "right block"}});
}

TEST_F(Win32WindowLayer, BytesThatAreNoPictureAddNothing) {
  Codecs codecs;
  const std::vector<uint8_t> text{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  EXPECT_EQ(codecs.images.Add(u"junk", text), -1);
  const std::vector<uint8_t> cut(testimages::kAlphaPng.begin(), testimages::kAlphaPng.begin() + 20);
  EXPECT_EQ(codecs.images.Add(u"cut", cut), -1);
  EXPECT_EQ(codecs.images.Count(), 0);
}

// A 32-pixel icon: opaque blue with a clear left half, made from a 32-bit bitmap with alpha.
HICON HalfClearIcon() {
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = 32;
  header.bV5Height = -32;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  auto* pixels = static_cast<uint32_t*>(bits);
  for (int i = 0; i < 32 * 32; ++i) pixels[i] = i % 32 < 16 ? 0x00000000u : 0xFF0000FFu;
  HBITMAP mask = CreateBitmap(32, 32, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

TEST_F(Win32WindowLayer, AnIconHandleJoinsTheCollectionWithItsAlpha) {
  Codecs codecs;
  HICON icon = HalfClearIcon();
  ASSERT_NE(icon, nullptr);
  ui::PixelImage pixels = codecs.decoder.FromIcon(icon);
  DestroyIcon(icon);
  ASSERT_EQ(pixels.Dimensions, (Size{32, 32}));
  EXPECT_EQ(pixels.At(0, 0) >> 24, 0u);
  EXPECT_EQ(pixels.At(31, 31), 0xFF0000FFu);
  EXPECT_EQ(codecs.images.Add(u"c:\\program files\\app\\app.exe", std::move(pixels)), 0);
  auto canvas = WhiteCanvas(32, 32);
  codecs.images.Draw(*canvas, u"c:\\program files\\app\\app.exe", 0, {0, 0});
  ExpectPixels(*canvas, {{{4, 4}, ui::clWhite, 0, "clear half"}, {{20, 4}, kBlue, 0, "blue half"}});
  EXPECT_TRUE(codecs.decoder.FromIcon(nullptr).Empty());
}

TEST_F(Win32WindowLayer, AnAnimatedGifLoadsItsFramesAndPlaysThemOnTheMessageQueueTimer) {
  ui::win32::WicImageDecoder decoder;
  std::optional<ui::GifPicture> picture = ui::DecodeGif(decoder, testimages::kAnimatedGif);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->Info.ScreenSize, (Size{8, 8}));
  EXPECT_EQ(picture->Info.LoopCount, 2);
  ASSERT_EQ(picture->Frames.size(), 3u);
  EXPECT_EQ(picture->Frames[1].Dimensions, (Size{4, 4}));
  EXPECT_EQ(picture->Frames[1].At(0, 0) >> 24, 0u);  // the clear pixel

  auto* image = new ui::AnimatedImage(form);
  image->SetParent(form);
  image->SetColor(ui::clWhite);
  image->SetBounds(0, 0, 8, 8);
  image->SetPicture(std::make_unique<ui::GifAnimation>(std::move(*picture)));
  ui::GifAnimation& animation = *image->Picture();
  EXPECT_EQ(animation.FrameCount(), 3);
  EXPECT_EQ(animation.FrameDelay(0), 100u);
  EXPECT_EQ(animation.FrameDelay(1), 200u);
  EXPECT_EQ(animation.FrameDelay(2), 300u);

  auto painted = [&] {
    auto canvas = WhiteCanvas(8, 8);
    image->Paint(*canvas);
    return canvas;
  };
  ExpectPixels(*painted(), {{{3, 3}, kRed, 0, "first frame"}});

  image->SetAnimate(true);
  ASSERT_TRUE(PumpUntil([&] { return animation.FrameIndex() == 1; }));
  ExpectPixels(*painted(), {{{2, 2}, kRed, 0, "through the clear pixel"}, {{3, 3}, kGreen, 0, "green square"}});
  ASSERT_TRUE(PumpUntil([&] { return animation.FrameIndex() == 2; }));
  ExpectPixels(*painted(), {{{0, 0}, kBlue, 0, "blue square"},
                            {{3, 3}, ui::clWhite, 0, "green square cleared"},
                            {{7, 7}, kRed, 0, "first frame kept"}});
  ASSERT_TRUE(PumpUntil([&] { return animation.FrameIndex() == 0; }));  // loops
  image->SetAnimate(false);
  EXPECT_FALSE(image->Animate());
}

TEST_F(Win32WindowLayer, TheCodecsFramesStopWhereThePixelBudgetRunsOut) {
  ui::win32::WicImageDecoder decoder;
  const std::vector<uint8_t>& gif = testimages::kAnimatedGif;
  // Frames of 8x8, 4x4 and 2x2 pixels.
  for (const auto& [budget, frames] : {std::pair<uint64_t, size_t>{84, 3}, {83, 2}, {80, 2}, {79, 1}, {63, 0}}) {
    EXPECT_EQ(decoder.Decode(gif.data(), gif.size(), budget).size(), frames) << budget;
  }
}

}  // namespace
