// Program icons on the real machine: a Store logo (PNG) below "C:\Program…",
// a folder's "app.ico" and the shell's icon of a program built with a known
// icon, read through the system's codecs and shell, checked by their pixels.
#include <gtest/gtest.h>

#include <windows.h>

#include "TestImages.h"
#include "platform/Machine.h"
#include "support/AppModelStart.h"
#include "ui/applist/AppIcons.h"
#include "ui/window/win32/WicImageDecoder.h"

namespace appicons_win32 {

constexpr const wchar_t* kFolders[] = {
    L"C:\\Program Files\\SweepnovaIcons", L"C:\\Program Files\\SweepnovaIcons\\Pkg",
    L"C:\\Program Files\\SweepnovaIcons\\Pkg\\Assets", L"C:\\SweepnovaIcons", L"C:\\SweepnovaIcons\\Tool"};

inline void Write(std::u16string_view path, const std::vector<uint8_t>& bytes) {
  ASSERT_EQ(platform::Current().files().WriteFileBytes(path, std::string(bytes.begin(), bytes.end())),
            platform::Status::Ok);
}

class AppIconsWin32 : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartAppModelAsTheProgramDoes();
  }
  void SetUp() override {
    engine::EmptyForScanStart();
    for (const wchar_t* folder : kFolders) CreateDirectoryW(folder, nullptr);
    Write(u"C:\\Program Files\\SweepnovaIcons\\Pkg\\Assets\\Square44x44Logo.targetsize-32.png", testimages::kAlphaPng);
    Write(u"C:\\SweepnovaIcons\\Tool\\app.ico", testimages::kTwoSizeIco);
  }

  // The pixel at (x, y) of the image at `index`, at `size` pixels square.
  uint32_t PixelOf(int32_t index, int32_t size, int32_t x, int32_t y) {
    const ui::PixelImage* image = icons.icIcons().GetBitmap(icons.icIcons().NameOf(index), ui::Size{size, size});
    return image == nullptr ? 0x12345678u : image->At(x, y);
  }

  ui::win32::WicImageDecoder decoder;
  TFastStringCache memo{u"test memo", 500};
  TAppIcons icons{decoder, testimages::kTwoColourJpeg, memo};
};

}  // namespace appicons_win32

using appicons_win32::AppIconsWin32;

TEST_F(AppIconsWin32, LogoAppIcoAndShellIconByTheirPixels) {
  ASSERT_TRUE(decoder.Available());
  const int32_t logo = icons.UI_AppIcons_GetIconForPath(u"C:\\Program Files\\SweepnovaIcons\\Pkg\\Tool.exe");
  ASSERT_GT(logo, 0);
  EXPECT_EQ(PixelOf(logo, 4, 0, 0), 0xFFFF0000u) << "the PNG's opaque red";
  EXPECT_EQ(PixelOf(logo, 4, 3, 3), 0u) << "its clear corner";

  const int32_t ico = icons.UI_AppIcons_GetIconForPath(u"C:\\SweepnovaIcons\\Tool\\");
  ASSERT_GT(ico, logo);
  EXPECT_EQ(PixelOf(ico, 32, 16, 16), 0xFFFFFF00u) << "the icon's 32-pixel yellow entry";
  EXPECT_EQ(*icons.icIcons().ItemSizes(icons.icIcons().NameOf(ico)), (std::vector<ui::Size>{{16, 16}, {32, 32}}));

  const int32_t exe = icons.UI_AppIcons_GetIconForPath(u"C:\\SweepnovaSeam\\IconChild.exe");
  ASSERT_GT(exe, ico);
  EXPECT_EQ(icons.icIcons().NameOf(exe), u"c:\\sweepnovaseam\\iconchild.exe");
  EXPECT_EQ(PixelOf(exe, 32, 16, 16), 0xFF2080C0u);
  EXPECT_EQ(PixelOf(exe, 32, 0, 0) >> 24, 0u);

  EXPECT_EQ(icons.UI_AppIcons_GetIconForPath(u"C:\\SweepnovaIcons\\Nothing\\"), 0);
  EXPECT_TRUE(memo.Exists(u"c:\\sweepnovaicons\\nothing\\"));
}
