#include "ui/formkit/ColorScheme.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeMachine.h"

namespace {

constexpr std::u16string_view kPersonalize = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

TEST(ColorScheme, DecisionFollowsTheSettingAndWindows) {
  platform::FakeMachine machine;
  platform::ScopedMachine scope(machine);
  // No theme key: light, unless always dark.
  EXPECT_FALSE(UI_DecideDarkMode(1));
  EXPECT_TRUE(UI_DecideDarkMode(2));
  EXPECT_FALSE(UI_DecideDarkMode(3));
  machine.reg.SetValue(platform::RegRoot::CurrentUser, kPersonalize, platform::RegValue::Dword(u"AppsUseLightTheme", 0));
  EXPECT_TRUE(UI_DecideDarkMode(1));
  EXPECT_FALSE(UI_DecideDarkMode(3));
  EXPECT_FALSE(UI_DecideDarkMode(7));
  machine.reg.SetValue(platform::RegRoot::CurrentUser, kPersonalize, platform::RegValue::Dword(u"AppsUseLightTheme", 1));
  EXPECT_FALSE(UI_DecideDarkMode(1));
  // A value of another kind is no answer: light.
  machine.reg.SetValue(platform::RegRoot::CurrentUser, kPersonalize, platform::RegValue::Sz(u"AppsUseLightTheme", u"0"));
  EXPECT_FALSE(UI_DecideDarkMode(1));
}

TEST(ColorScheme, LightenAndDarkenClampEachChannel) {
  EXPECT_EQ(Color_Lighten(ui::Rgb(0x33, 0xF8, 0x00), 10), ui::Rgb(0x3D, 0xFF, 0x0A));
  EXPECT_EQ(Color_Darken(ui::Rgb(0x18, 0x1F, 0x05), 10), ui::Rgb(0x0E, 0x15, 0x00));
  EXPECT_EQ(Color_Lighten(0xFF123456, 0), 0x123456u);
  EXPECT_EQ(UI_AppListColors(true).MainBackground, ui::Rgb(0x0E, 0x15, 0x20));
}

TEST(ColorScheme, EveryButtonFaceKeepsItsCaptionReadableAndDistinct) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const TUIPalette& p = UI_Palette(dark);
    const TColor hover = Color_Lighten(p.Button, 10);
    for (TColor face : {p.Button, hover, p.ButtonClick}) EXPECT_GE(ContrastRatio(p.Text, face), 4.5) << std::hex << face;
    // Hover and pressed faces differ visibly from the face at rest and from each other.
    EXPECT_GE(ContrastRatio(p.Button, hover), 1.08);
    EXPECT_GE(ContrastRatio(p.Button, p.ButtonClick), 1.15);
    EXPECT_GE(ContrastRatio(hover, p.ButtonClick), 1.05);
    EXPECT_GE(ContrastRatio(p.Text, p.Background), 4.5);
  }
}

// The removal acts on the selected rows: a user must tell them from the others.
TEST(ColorScheme, DarkSelectedRowsStandOutAndKeepTheirTextReadable) {
  const TAppListColors& rows = UI_AppListColors(true);
  EXPECT_GE(ContrastRatio(rows.RowSelected, rows.RowBackground), 3.0);
  EXPECT_GE(ContrastRatio(rows.RowSelected, rows.RowHighlighted), 2.5) << "hovered rows are not selected ones";
  EXPECT_GE(ContrastRatio(UI_Palette(true).Text, rows.RowSelected), 4.5);
}

}  // namespace
