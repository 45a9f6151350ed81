#include <gtest/gtest.h>

#include <new>
#include <string>

#include "PixelCanvas.h"
#include "SolidImage.h"
#include "ui/window/core/Form.h"
#include "ui/window/images/AnimatedImage.h"
#include "ui/window/images/GifAnimation.h"

namespace {

using ui::GifDisposal;
using ui::Rect;
using ui::Size;
using uitest::Solid;

// GIF bytes block by block; image data is a dummy sub-block, as only the
// structure is read here.
class GifBytes {
 public:
  // Writes the signature, the screen size and, unless switched off, a global colour table. In 0x81
  // the high bit announces the table and the low bits hold 1, meaning 2^(1+1) = 4 entries of 3
  // bytes, hence the 12 bytes of filler.
  GifBytes(uint16_t width, uint16_t height, bool colourTable = true) {
    Append("GIF89a");
    Word(width);
    Word(height);
    Byte(colourTable ? 0x81 : 0x00);  // 4 colours
    Byte(0);
    Byte(0);
    if (colourTable) Append(std::string(12, '\x7f'));
  }
  // Writes an application extension with the repeat count. The length byte is fixed at 11, so id
  // must have exactly 11 characters, or the blocks after it would be read from the wrong place.
  // The 3 byte sub-block holds a 1 and the count, and the 0 ends the block.
  GifBytes& Loop(uint16_t count, const char* id = "NETSCAPE2.0") {
    Byte(0x21);
    Byte(0xFF);
    Byte(11);
    Append(id);
    Byte(3);
    Byte(1);
    Word(count);
    Byte(0);
    return *this;
  }
  // An extension with nothing to play, there to show that the reader steps over it to the next
  // block.
  GifBytes& Comment() {
    Byte(0x21);
    Byte(0xFE);
    Byte(3);
    Append("abc");
    Byte(0);
    return *this;
  }
  // Writes a graphic control block and then the image it applies to. The disposal sits from bit 2
  // upwards and the transparency flag in bit 0 of the packed byte; the delay is in hundredths of a
  // second.
  GifBytes& Frame(Rect bounds, uint16_t delayCs, GifDisposal disposal, bool transparent = false,
                  bool localTable = false) {
    Byte(0x21);
    Byte(0xF9);
    Byte(4);
    Byte(static_cast<uint8_t>((static_cast<uint8_t>(disposal) << 2) | (transparent ? 1 : 0)));
    Word(delayCs);
    Byte(0);
    Byte(0);
    return Image(bounds, localTable);
  }
  // Writes an image without a graphic control block. Bounds holds edges while the file stores
  // position and size, so {2, 1, 6, 5} is written as 2, 1, 4, 4. A local table of 2 colours takes
  // 6 bytes.
  GifBytes& Image(Rect bounds, bool localTable = false) {
    Byte(0x2C);
    Word(static_cast<uint16_t>(bounds.Left));
    Word(static_cast<uint16_t>(bounds.Top));
    Word(static_cast<uint16_t>(bounds.Width()));
    Word(static_cast<uint16_t>(bounds.Height()));
    Byte(localTable ? 0x80 : 0x00);  // 2 colours
    if (localTable) Append(std::string(6, '\x01'));
    // The code size, then a sub-block of 2 bytes and the 0 that ends the image data. A frame
    // counts as complete only with that last 0.
    Byte(2);
    Byte(2);
    Byte(0x44);
    Byte(0x01);
    Byte(0);
    return *this;
  }
  // Adds the trailer and returns a copy, so it belongs at the end of a chain. Bytes gives the
  // blocks without the trailer, for tests that cut a file short.
  std::vector<uint8_t> End() {
    Byte(0x3B);
    return FBytes;
  }
  const std::vector<uint8_t>& Bytes() const { return FBytes; }

 private:
  void Byte(uint8_t b) { FBytes.push_back(b); }
  // Low byte first, as GIF stores its numbers: 300 is written as 2C 01.
  void Word(uint16_t w) {
    Byte(static_cast<uint8_t>(w));
    Byte(static_cast<uint8_t>(w >> 8));
  }
  void Append(const std::string& text) { FBytes.insert(FBytes.end(), text.begin(), text.end()); }
  std::vector<uint8_t> FBytes;
};

std::optional<ui::GifInfo> Read(const std::vector<uint8_t>& bytes) { return ui::ReadGifInfo(bytes.data(), bytes.size()); }

TEST(GifStructure, ReadsScreenFramesDelaysDisposalsAndTransparency) {
  const auto info = Read(GifBytes(8, 6)
                             .Loop(3)
                             .Comment()
                             .Frame({0, 0, 8, 6}, 10, GifDisposal::Keep)
                             .Frame({2, 1, 6, 5}, 0, GifDisposal::Background, true, true)
                             .Image({1, 1, 2, 2})  // no graphic control of its own
                             .Frame({0, 0, 1, 1}, 300, GifDisposal::Previous)
                             .End());
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->ScreenSize, (Size{8, 6}));
  EXPECT_EQ(info->LoopCount, 3);
  ASSERT_EQ(info->Frames.size(), 4u);
  const struct {
    Rect Bounds;
    uint16_t DelayCs;
    GifDisposal Disposal;
    bool Transparent;
  } expected[] = {
      {{0, 0, 8, 6}, 10, GifDisposal::Keep, false},
      {{2, 1, 6, 5}, 0, GifDisposal::Background, true},
      {{1, 1, 2, 2}, 0, GifDisposal::Unspecified, false},
      {{0, 0, 1, 1}, 300, GifDisposal::Previous, false},
  };
  for (size_t i = 0; i < info->Frames.size(); ++i) {
    EXPECT_EQ(info->Frames[i].Bounds, expected[i].Bounds) << i;
    EXPECT_EQ(info->Frames[i].DelayCs, expected[i].DelayCs) << i;
    EXPECT_EQ(info->Frames[i].Disposal, expected[i].Disposal) << i;
    EXPECT_EQ(info->Frames[i].Transparent, expected[i].Transparent) << i;
  }
}

// Without a loop block the file plays once, and a stored 0 is kept as 0. Two application names are
// accepted as loop blocks; another extension of the same shape is passed over although it carries
// a 7.
TEST(GifStructure, LoopCountComesFromTheLoopBlockOnly) {
  EXPECT_EQ(Read(GifBytes(1, 1).Frame({0, 0, 1, 1}, 0, GifDisposal::Keep).End())->LoopCount, ui::kGifPlayOnce);
  EXPECT_EQ(Read(GifBytes(1, 1).Loop(0).Image({0, 0, 1, 1}).End())->LoopCount, 0);
  EXPECT_EQ(Read(GifBytes(1, 1, false).Loop(7, "ANIMEXTS1.0").Image({0, 0, 1, 1}).End())->LoopCount, 7);
  EXPECT_EQ(Read(GifBytes(1, 1).Loop(7, "XMPDataXMP!").Image({0, 0, 1, 1}).End())->LoopCount, ui::kGifPlayOnce);
}

TEST(GifStructure, RefusesWhatIsNoAnimationAndKeepsTheCompleteFramesOfACutFile) {
  EXPECT_FALSE(ui::ReadGifInfo(nullptr, 0));
  // The signature alone is not enough, as the screen size is missing.
  EXPECT_FALSE(Read({'G', 'I', 'F', '8', '9', 'a'}));
  EXPECT_FALSE(Read(GifBytes(4, 4).End()));  // no frame
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0, 0};
  EXPECT_FALSE(Read(png));

  GifBytes two(4, 4);
  two.Frame({0, 0, 4, 4}, 5, GifDisposal::Keep);
  // Marks where the first frame is complete. The cuts fall right there, 3 bytes into the second
  // frame's control block, and just before the 0 that ends its image data, so one whole frame
  // remains in each case.
  const size_t firstEnds = two.Bytes().size();
  two.Frame({0, 0, 4, 4}, 5, GifDisposal::Keep);
  for (size_t cut : {firstEnds, firstEnds + 3, two.Bytes().size() - 1}) {
    std::vector<uint8_t> bytes(two.Bytes().begin(), two.Bytes().begin() + static_cast<ptrdiff_t>(cut));
    const auto info = Read(bytes);
    ASSERT_TRUE(info.has_value()) << cut;
    EXPECT_EQ(info->Frames.size(), 1u) << cut;
  }
  // Cuts into the image data of the first frame, which leaves no complete frame and so no result.
  std::vector<uint8_t> halfFirst(two.Bytes().begin(), two.Bytes().begin() + static_cast<ptrdiff_t>(firstEnds - 2));
  EXPECT_FALSE(Read(halfFirst));
}

// Gives one 1x1 picture per frame the GIF blocks name, or `count` of them,
// each of them of `side` when that is given.
class FramesDecoder : public ui::ImageDecoder {
 public:
  explicit FramesDecoder(int count = -1, int32_t side = 1) : FCount(count), FSide(side) {}
  std::vector<ui::PixelImage> DecodeWithin(const uint8_t* data, size_t size, ui::PixelBudget&) override {
    const auto info = ui::ReadGifInfo(data, size);
    // A count of 0 is a valid request for no pictures, so only a negative one means to follow the
    // file. Bytes that cannot be read then give none.
    const size_t count = FCount >= 0 ? static_cast<size_t>(FCount) : info ? info->Frames.size() : 0;
    return std::vector<ui::PixelImage>(count, ui::BlankImage({FSide, FSide}));
  }
  // Gives a picture whatever size is asked for, so an empty result from Scale shows that this was
  // not reached.
  ui::PixelImage ScaleWithin(const ui::PixelImage&, Size, ui::PixelBudget&) override { return ui::BlankImage({1, 1}); }

 private:
  int FCount;
  int32_t FSide;
};

// Takes each frame's area from the budget as a codec would, and gives a 1x1
// picture for each that fits.
class BudgetDecoder : public ui::ImageDecoder {
 public:
  // Expects bytes that read as a GIF, since the info is used without a check.
  std::vector<ui::PixelImage> DecodeWithin(const uint8_t* data, size_t size, ui::PixelBudget& budget) override {
    std::vector<ui::PixelImage> frames;
    const auto info = ui::ReadGifInfo(data, size);
    for (const ui::GifFrameInfo& frame : info->Frames) {
      // Stops at the first frame that does not fit, so the pictures still match the leading frames
      // of the file one to one.
      if (!budget.Take(Size{frame.Bounds.Width(), frame.Bounds.Height()})) break;
      frames.push_back(ui::BlankImage({1, 1}));
    }
    return frames;
  }
  ui::PixelImage ScaleWithin(const ui::PixelImage&, Size, ui::PixelBudget&) override { return {}; }
};

// Fails inside as a codec may on hostile bytes.
class ThrowingDecoder : public ui::ImageDecoder {
 public:
  // Throws so that the public Decode has something to catch: callers are to see an empty result
  // and no exception.
  std::vector<ui::PixelImage> DecodeWithin(const uint8_t*, size_t, ui::PixelBudget&) override {
    throw std::bad_alloc();
  }
  ui::PixelImage ScaleWithin(const ui::PixelImage&, Size, ui::PixelBudget&) override { throw std::bad_alloc(); }
};

TEST(GifPicture, FramesEndBeforeOneLargerThanTheScreen) {
  FramesDecoder decoder;
  const auto wider = GifBytes(8, 8)
                         .Frame({0, 0, 8, 8}, 1, GifDisposal::Keep)
                         .Frame({0, 0, 9, 8}, 1, GifDisposal::Keep)
                         .Frame({0, 0, 8, 8}, 1, GifDisposal::Keep)
                         .End();
  // The third frame would fit, but the list ends before the 9 pixel wide second one, so no frame
  // is left out of the middle.
  EXPECT_EQ(ui::DecodeGif(decoder, wider)->Frames.size(), 1u);
  const auto higher = GifBytes(8, 8).Frame({2, 0, 8, 9}, 1, GifDisposal::Keep).End();
  // The only frame is 9 high on a screen of 8, so nothing is left to play.
  EXPECT_FALSE(ui::DecodeGif(decoder, higher));
  // The decoder's own picture counts too.
  FramesDecoder oversized(-1, 9);
  // The file names an 8 x 8 frame, but the decoder returns 9 x 9.
  EXPECT_FALSE(ui::DecodeGif(oversized, GifBytes(8, 8).Frame({0, 0, 8, 8}, 1, GifDisposal::Keep).End()));
}

TEST(GifPicture, AllFramesShareOnePixelBudgetBesideThePlayersTwoScreens) {
  BudgetDecoder decoder;
  GifBytes bytes(4096, 4096);
  for (int i = 0; i < 5; ++i) bytes.Frame({0, 0, 4096, 4096}, 1, GifDisposal::Keep);
  // 64 Mi pixels, of which the screen and its saved copy take 32 Mi.
  const auto picture = ui::DecodeGif(decoder, bytes.End());
  ASSERT_TRUE(picture.has_value());
  // One frame of 4096 x 4096 is 16 Mi pixels, so the 32 Mi that are left hold two of the five.
  EXPECT_EQ(picture->Frames.size(), 2u);
}

TEST(ImageDecoder, AFailureInsideTheCodecReadsAsNoPicture) {
  ThrowingDecoder decoder;
  const auto bytes = GifBytes(8, 8).Frame({0, 0, 8, 8}, 1, GifDisposal::Keep).End();
  EXPECT_TRUE(decoder.Decode(bytes.data(), bytes.size()).empty());
  EXPECT_FALSE(ui::DecodeGif(decoder, bytes));
  EXPECT_TRUE(decoder.Scale(ui::BlankImage({1, 1}), Size{2, 2}).Empty());
  // A size past the budget is refused before the codec is asked.
  FramesDecoder plain;
  EXPECT_FALSE(plain.Scale(ui::BlankImage({1, 1}), Size{2, 2}).Empty());
  // 65536 x 65536 is 2^32 pixels, a count that no longer fits in 32 bits. This decoder would have
  // returned a picture, so the empty result comes from the check before it.
  EXPECT_TRUE(plain.Scale(ui::BlankImage({1, 1}), Size{65536, 65536}).Empty());
}

TEST(GifPicture, TakesTheFramesBothSidesKnowOnAScreenOfSensibleSize) {
  FramesDecoder decoder;
  const auto three = GifBytes(8, 8)
                         .Frame({0, 0, 8, 8}, 1, GifDisposal::Keep)
                         .Frame({0, 0, 8, 8}, 2, GifDisposal::Keep)
                         .Frame({0, 0, 8, 8}, 3, GifDisposal::Keep)
                         .End();
  EXPECT_EQ(ui::DecodeGif(decoder, three)->Frames.size(), 3u);
  FramesDecoder twoOnly(2);
  const auto two = ui::DecodeGif(twoOnly, three);
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(two->Frames.size(), 2u);
  // The file names three frames and the decoder gave two. Both lists are cut to the shorter
  // length, so an index is valid in either.
  EXPECT_EQ(two->Info.Frames.size(), 2u);
  FramesDecoder none(0);
  EXPECT_FALSE(ui::DecodeGif(none, three));

  // The frame is 1 x 1 each time, so only the screen can be the reason for refusal. A side of 0 or
  // above 4096 is refused, and the check after the loop shows that 4096 itself is accepted.
  for (Size screen : {Size{0, 8}, Size{8, 0}, Size{4097, 8}, Size{8, 65535}}) {
    const auto bytes = GifBytes(static_cast<uint16_t>(screen.Width), static_cast<uint16_t>(screen.Height))
                           .Frame({0, 0, 1, 1}, 1, GifDisposal::Keep)
                           .End();
    EXPECT_FALSE(ui::DecodeGif(decoder, bytes)) << screen.Width << "x" << screen.Height;
  }
  EXPECT_TRUE(ui::DecodeGif(decoder, GifBytes(4096, 1).Frame({0, 0, 1, 1}, 1, GifDisposal::Keep).End()));
}

// Alpha is the top byte, followed by red, green and blue; kClear is fully transparent.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kClear = 0;


ui::GifFrameInfo Placed(Rect bounds, GifDisposal disposal, uint16_t delayCs = 10) {
  ui::GifFrameInfo frame;
  frame.Bounds = bounds;
  frame.Disposal = disposal;
  frame.DelayCs = delayCs;
  return frame;
}

// A frame's disposal takes effect when the next frame is drawn, not straight after its own
// drawing. Each step therefore checks the new frame together with what became of the one before
// it.
TEST(GifComposer, UndoesEachFrameAsItsDisposalAsks) {
  ui::GifComposer composer({4, 4});
  EXPECT_EQ(composer.Image().At(0, 0), kClear);
  composer.Draw(Placed({0, 0, 4, 4}, GifDisposal::Keep), Solid({4, 4}, kRed));
  // Green 2x2 at (1, 1), its top-left pixel transparent; cleared afterwards.
  ui::PixelImage green = Solid({2, 2}, kGreen);
  green.At(0, 0) = kClear;
  composer.Draw(Placed({1, 1, 3, 3}, GifDisposal::Background), green);
  // The transparent pixel of the green frame lets the red below show through.
  EXPECT_EQ(composer.Image().At(1, 1), kRed);
  EXPECT_EQ(composer.Image().At(2, 2), kGreen);

  // Blue at (3, 3), drawn after the green area was cleared, then taken back.
  composer.Draw(Placed({3, 3, 4, 4}, GifDisposal::Previous), Solid({1, 1}, kBlue));
  // Clearing covers the whole area of the green frame, including the pixel it had left red, and
  // leaves transparency instead of the earlier picture.
  EXPECT_EQ(composer.Image().At(1, 1), kClear);
  EXPECT_EQ(composer.Image().At(2, 2), kClear);
  EXPECT_EQ(composer.Image().At(0, 0), kRed);
  EXPECT_EQ(composer.Image().At(3, 3), kBlue);

  composer.Draw(Placed({0, 0, 1, 1}, GifDisposal::Unspecified), Solid({1, 1}, kGreen));
  EXPECT_EQ(composer.Image().At(3, 3), kRed);  // restored
  EXPECT_EQ(composer.Image().At(0, 0), kGreen);

  composer.Reset();
  EXPECT_EQ(composer.Image().At(3, 3), kClear);
}

TEST(GifComposer, ClipsFramesToTheScreenAndToTheirPixels) {
  ui::GifComposer composer({3, 3});
  // The place reaches from 2 to 6 on a screen of 3, so only the pixel at (2, 2) is drawn.
  composer.Draw(Placed({2, 2, 6, 6}, GifDisposal::Background), Solid({4, 4}, kBlue));
  EXPECT_EQ(composer.Image().At(2, 2), kBlue);
  composer.Draw(Placed({0, 0, 3, 3}, GifDisposal::Keep), Solid({1, 1}, kRed));  // fewer pixels than its place
  EXPECT_EQ(composer.Image().At(0, 0), kRed);
  // A 1 x 1 picture is not stretched over its 3 x 3 place. The pixel at (2, 2) is empty for
  // another reason: the blue frame asked to be cleared.
  EXPECT_EQ(composer.Image().At(1, 1), kClear);
  EXPECT_EQ(composer.Image().At(2, 2), kClear);
}

// A manual timer service, installed while it lives, that remembers the timer last started.
class RecordingTimers : public ui::ManualTimerService {
 public:
  // Installs itself and keeps the service it replaces for the destructor to put back. Tests
  // declare it before their animations, so it is destroyed after them and is still installed while
  // they go away.
  RecordingTimers() : FPrevious(ui::SetTimerService(this)) {}
  ~RecordingTimers() override { ui::SetTimerService(FPrevious); }
  void Start(ui::Timer& timer) override {
    // Noted on each start, so a test can read the interval now in force. It stays null until a
    // timer is started, which the single frame test relies on.
    Last = &timer;
    ManualTimerService::Start(timer);
  }
  ui::Timer* Last = nullptr;

 private:
  ui::TimerService* FPrevious;
};

// Three frames (red, green, blue) on a 2x2 screen, each covering it.
ui::GifPicture ThreeFrames(int32_t loopCount, std::vector<uint16_t> delays = {10, 0, 5}) {
  ui::GifPicture picture;
  picture.Info.ScreenSize = {2, 2};
  picture.Info.LoopCount = loopCount;
  const uint32_t colours[] = {kRed, kGreen, kBlue};
  for (size_t i = 0; i < delays.size(); ++i) {
    picture.Info.Frames.push_back(Placed({0, 0, 2, 2}, GifDisposal::Keep, delays[i]));
    picture.Frames.push_back(Solid({2, 2}, colours[i % 3]));
  }
  return picture;
}

TEST(GifAnimation, ShowsEachFrameForItsDelay) {
  RecordingTimers timers;
  ui::GifAnimation animation(ThreeFrames(0, {10, 0, 1, 2, 35}));
  // Delays are in hundredths of a second, so 2 becomes 20 ms and 35 becomes 350 ms, while 0 and 1
  // are raised to 100 ms.
  const uint32_t expected[] = {100, 100, 100, 20, 350};  // 10 ms or less: 100 ms
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(animation.FrameDelay(i), expected[i]) << i;
  // An index past the last frame gives 0 instead of failing.
  EXPECT_EQ(animation.FrameDelay(5), 0u);

  EXPECT_FALSE(animation.Animating());
  EXPECT_EQ(animation.Image().At(0, 0), kRed);  // shown before it runs
  int32_t changes = 0;
  animation.OnChange = [&] { ++changes; };
  animation.SetAnimating(true);
  ASSERT_NE(timers.Last, nullptr);
  EXPECT_EQ(timers.Last->Interval(), 100u);
  for (int32_t tick = 1; tick <= 5; ++tick) {
    timers.FireAll();
    EXPECT_EQ(animation.FrameIndex(), tick % 5);
    // After each tick the timer must already run with the delay of the frame now shown. The fifth
    // tick wraps round to frame 0.
    EXPECT_EQ(timers.Last->Interval(), expected[tick % 5]) << tick;
  }
  EXPECT_EQ(changes, 5);

  animation.SetAnimating(false);
  // The stopped animation ignores this tick and stays on frame 0.
  timers.FireAll();
  EXPECT_EQ(animation.FrameIndex(), 0);
  animation.SetAnimating(true);  // goes on where it stopped
  timers.FireAll();
  EXPECT_EQ(animation.FrameIndex(), 1);
}

// The frames shown, one per tick, until the animation stops (at most `ticks`).
std::vector<int32_t> Played(ui::GifAnimation& animation, RecordingTimers& timers, int ticks = 20) {
  animation.SetAnimating(true);
  std::vector<int32_t> frames{animation.FrameIndex()};
  for (int i = 0; i < ticks && animation.Animating(); ++i) {
    timers.FireAll();
    if (animation.Animating()) frames.push_back(animation.FrameIndex());
  }
  return frames;
}

TEST(GifAnimation, RepeatsAsOftenAsTheLoopCountSaysThenRestsOnTheLastFrame) {
  RecordingTimers timers;
  ui::GifAnimation once(ThreeFrames(ui::kGifPlayOnce));
  EXPECT_EQ(Played(once, timers), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(once.FrameIndex(), 2);
  EXPECT_EQ(once.Image().At(1, 1), kBlue);

  // The count gives the repeats after the first pass, so 1 shows the frames twice.
  ui::GifAnimation twice(ThreeFrames(1));
  EXPECT_EQ(Played(twice, timers), (std::vector<int32_t>{0, 1, 2, 0, 1, 2}));

  ui::GifAnimation forever(ThreeFrames(0));
  // The frame at the start and one for each of 9 ticks.
  EXPECT_EQ(Played(forever, timers, 9).size(), 10u);
  EXPECT_TRUE(forever.Animating());

  // Switched on again after the end: from the start.
  EXPECT_EQ(Played(once, timers), (std::vector<int32_t>{0, 1, 2}));
}

TEST(GifAnimation, ASingleFrameDoesNotRun) {
  RecordingTimers timers;
  ui::GifAnimation still(ThreeFrames(0, {10}));
  // With one frame there is nothing to change to, so the request is dropped and no timer is
  // started.
  still.SetAnimating(true);
  EXPECT_FALSE(still.Animating());
  EXPECT_EQ(timers.Last, nullptr);
}

TEST(AnimatedImage, PaintsTheCurrentFrameOnItsParentsColour) {
  RecordingTimers timers;
  ui::Form form(nullptr);
  form.SetColor(ui::clWhite);
  auto* image = new ui::AnimatedImage(&form);
  image->SetParent(&form);
  image->SetBounds(0, 0, 6, 6);
  image->SetAnimate(true);  // no picture: nothing happens
  EXPECT_FALSE(image->Animate());

  ui::GifPicture picture = ThreeFrames(0);
  // Has to happen before the picture is moved into the animation below.
  picture.Frames[0].At(0, 0) = kClear;
  image->SetPicture(std::make_unique<ui::GifAnimation>(std::move(picture)));
  image->SetCenter(true);
  uitest::PixelCanvas canvas(6, 6);
  image->Paint(canvas);
  // Centred in 6 x 6, the 2 x 2 picture covers 2 to 3 in both directions. The pixel at (2, 2) is
  // its cleared corner and shows the form's white, (3, 3) is red, and (4, 4) lies outside the
  // picture.
  EXPECT_EQ(canvas.Pixel({2, 2}), ui::clWhite);  // transparent
  EXPECT_EQ(canvas.Pixel({3, 3}), ui::Rgb(255, 0, 0));
  EXPECT_EQ(canvas.Pixel({4, 4}), ui::clWhite);

  // Asked for again, because the request made without a picture was not remembered.
  image->SetAnimate(true);
  EXPECT_TRUE(image->Animate());
  timers.FireAll();
  image->Paint(canvas);
  // The second frame is solid green, so it also fills the corner that was transparent before.
  EXPECT_EQ(canvas.Pixel({2, 2}), ui::Rgb(0, 255, 0));

  image->SetAutoSize(true);
  // The control shrinks to the size of the picture and keeps its top-left corner.
  EXPECT_EQ(image->BoundsRect(), (Rect{0, 0, 2, 2}));
}

}  // namespace
