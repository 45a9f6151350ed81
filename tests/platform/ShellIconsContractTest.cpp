// The shell's icons of files. Natively against the fake machine of the
// fixtures; in the Windows build against the shell itself, with a program
// whose icon is known copied into the run's prefix.
#include <gtest/gtest.h>

#include "ContractMachine.h"
#include "platform/Machine.h"

using namespace platform;

TEST(ShellIconsContract, AMissingFileHasNoIcon) {
  testsupport::ContractMachine contract;
  IconPixels icon;
  icon.width = 5;
  EXPECT_EQ(contract.Get().shellIcons().LargeIcon(u"C:\\SweepnovaContract\\NoSuchProgram.exe", icon),
            Status::NotFound);
  EXPECT_EQ(icon.width, 0);
  EXPECT_TRUE(icon.pixels.empty());
  EXPECT_EQ(contract.Get().shellIcons().LargeIcon(u"C:\\NoSuchFolder\\Program.exe", icon), Status::NotFound);
}

#ifdef _WIN32
// The program's 32-pixel icon, as the shell's large image list gives it back:
// its colour, premultiplied and opaque, and its clear top-left corner.
TEST(ShellIconsContract, TheLargeIconOfAnExecutableByItsPixels) {
  IconPixels icon;
  ASSERT_EQ(Current().shellIcons().LargeIcon(u"C:\\SweepnovaSeam\\IconChild.exe", icon), Status::Ok);
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  ASSERT_EQ(icon.pixels.size(), 32u * 32u);
  EXPECT_EQ(icon.pixels[16 * 32 + 16], 0xFF2080C0u);
  EXPECT_EQ(icon.pixels[31 * 32 + 31], 0xFF2080C0u);
  EXPECT_EQ(icon.pixels[0] >> 24, 0u);
  EXPECT_EQ(icon.pixels[3 * 32 + 3] >> 24, 0u);
  EXPECT_EQ(icon.pixels[4 * 32 + 4], 0xFF2080C0u);
  // Asked again (the image list is fetched once), the same answer.
  IconPixels again;
  ASSERT_EQ(Current().shellIcons().LargeIcon(u"c:\\sweepnovaseam\\iconchild.EXE", again), Status::Ok);
  EXPECT_EQ(again.pixels, icon.pixels);
}
#endif
