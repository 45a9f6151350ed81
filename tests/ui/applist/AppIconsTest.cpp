// Program icons on the fake machine: Store logos, the shell's icon of an
// executable, "app.ico", the memo of paths without one, and the leftover rule.
#include <gtest/gtest.h>

#include "../PixelCanvas.h"
#include "engine/model/record/App.h"
#include "platform/fake/FakeMachine.h"
#include "support/AppModelStart.h"
#include "ui/applist/AppList.h"
#include "ui/applist/AppIcons.h"
#include "ui/applist/StoreLogos.h"
#include "ui/window/core/Form.h"

namespace appicons_test {

// A picture file here is one byte, its grey level; the decoder makes a 32-pixel
// opaque square of it. Any other length is no picture.
class GreyFileDecoder : public ui::ImageDecoder {
 protected:
  std::vector<ui::PixelImage> DecodeWithin(const uint8_t* data, size_t size, ui::PixelBudget&) override {
    if (size != 1) return {};
    // Multiplying by 0x010101 copies the level into all three colour bytes: level 40 (0x28)
    // becomes 0xFF282828.
    return {ui::PixelImage{ui::Size{32, 32}, std::vector<uint32_t>(32 * 32, 0xFF000000u | data[0] * 0x010101u)}};
  }
  // Scaling fills the new size with the first pixel, so the grey level survives and a test can
  // recognise the file at any size. The image must have at least one pixel.
  ui::PixelImage ScaleWithin(const ui::PixelImage& image, ui::Size size, ui::PixelBudget&) override {
    return ui::PixelImage{size, std::vector<uint32_t>(static_cast<size_t>(size.Width * size.Height), image.Pixels[0])};
  }
};

// The whole content of a picture file that the decoder above accepts.
inline std::string Grey(uint8_t level) { return std::string(1, static_cast<char>(level)); }

inline platform::IconPixels ShellIcon(int32_t width, int32_t height, uint32_t pixel) {
  return platform::IconPixels{width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), pixel)};
}

// Gives each test a fake machine, an empty program list and a fresh icon collection. The order of
// the members matters: the machine is built before the scope that installs it, and the decoder and
// the memo before the icons that use them, so they are also destroyed after them.
class AppIconsTest : public testing::Test {
 protected:
  // Runs once before the first test of the suite; what must be fresh for each test is emptied in
  // SetUp.
  static void SetUpTestSuite() {
    StartAppModelAsTheProgramDoes();
  }
  void SetUp() override {
    // The program list is global, so it is emptied both before and after a test, and programs
    // added here do not reach other suites.
    GLOB_AppList->clear();
    engine::EmptyForScanStart();
  }
  void TearDown() override { GLOB_AppList->clear(); }

  // The grey level of the picture at `index`, or −1 when there is none.
  int32_t GreyAt(int32_t index) {
    // The lookup goes from index to name to the 32-pixel bitmap. An index without a name ends it
    // early, so -1 covers both an unknown index and a missing picture.
    const TextView name = icons.icIcons().NameOf(index);
    const ui::PixelImage* image = name.empty() ? nullptr : icons.icIcons().GetBitmap(name, ui::Size{32, 32});
    return image == nullptr ? -1 : static_cast<int32_t>(image->Pixels[0] & 0xFF);
  }

  platform::FakeMachine m;
  platform::ScopedMachine scoped{m};
  GreyFileDecoder decoder;
  TFastStringCache memo{u"test memo", 500};
  // The default icon's file is the single byte 7, so a grey of 7 in a test means the default icon.
  TAppIcons icons{decoder, {7}, memo};
};

}  // namespace appicons_test

using appicons_test::AppIconsTest;
using appicons_test::Grey;
using appicons_test::ShellIcon;

TEST_F(AppIconsTest, TheDefaultIconIsImageZero) {
  EXPECT_EQ(icons.icIcons().NameOf(0), u"default_app_icon");
  EXPECT_EQ(GreyAt(0), 7);
  // An unreadable default still takes index 0, so that found icons count from 1.
  TAppIcons broken(decoder, {}, memo);
  EXPECT_EQ(broken.icIcons().NameOf(0), u"default_app_icon");
  // The empty file decodes to nothing, yet its name is still registered as the one entry.
  EXPECT_EQ(broken.icIcons().Count(), 1);
}

TEST_F(AppIconsTest, StoreLogoOfTheAssetsFolderIgnoringCase) {
  m.fs.AddFile(u"C:\\Program Files\\WindowsApps\\Acme.Notes_1.0_x64\\Notes.exe", "MZ");
  m.fs.AddFile(u"C:\\Program Files\\WindowsApps\\Acme.Notes_1.0_x64\\ASSETS\\square44x44logo.TARGETSIZE-32.PNG",
               Grey(40));
  // The folder and file names on disk differ in case from any usual spelling, and the logo is
  // still found. The collection files it under the lower-case path of the executable, not under
  // the logo's path.
  const int32_t index = icons.UI_AppIcons_GetIconForPath(u"C:\\Program Files\\WindowsApps\\Acme.Notes_1.0_x64\\Notes.exe");
  EXPECT_GT(index, 0);
  EXPECT_EQ(GreyAt(index), 40);
  EXPECT_EQ(icons.icIcons().NameOf(index), u"c:\\program files\\windowsapps\\acme.notes_1.0_x64\\notes.exe");
  EXPECT_EQ(m.icons.Requests(), 0) << "a logo is found before the shell is asked";
}

TEST_F(AppIconsTest, StoreLogoOrderPngBeforeJpegEarlierFolderFirst) {
  // Each case lists the files to create and the grey expected to win. As an input, level 0 stands
  // for a file that does not decode; as a result, -1 stands for no logo.
  const struct {
    std::vector<std::pair<const char16_t*, uint8_t>> files;  // below the package folder
    int32_t grey;
  } cases[] = {
      // Within one folder any PNG beats every JPEG, even the first name's.
      {{{u"Assets\\Square44x44Logo.jpg", 1}, {u"Assets\\Logo.png", 2}}, 2},
      // The names' order within one extension.
      {{{u"Assets\\Logo.png", 3}, {u"Assets\\StoreLogo.scale-100.png", 4}}, 4},
      // An earlier asset folder beats a later one, whatever the names.
      {{{u"Images\\Square44x44Logo.png", 5}, {u"Assets\\AppIcon\\Logo.jpg", 6}}, 6},
      // A file that is no picture is passed over.
      {{{u"Assets\\Square44x44Logo.png", 0}, {u"Assets\\SmallLogo.png", 9}}, 9},
      // Names outside the list are not looked at.
      {{{u"Assets\\Wide310x150Logo.png", 8}}, -1},
  };
  int32_t n = 0;
  for (const auto& c : cases) {
    // Every case gets a package folder of its own, so neither an icon found earlier nor a
    // remembered miss can answer for it.
    const Text package = u"C:\\Program Files\\WindowsApps\\Case" + IntToStr(++n) + u"\\";
    for (const auto& [file, grey] : c.files)
      m.fs.AddFile(package + file, grey == 0 ? std::string("not a picture") : Grey(grey));
    const int32_t index = icons.UI_AppIcons_GetIconForPath(package);
    // Index 0 is the default icon, so it is turned into -1 here instead of being read as grey 7.
    EXPECT_EQ(index > 0 ? GreyAt(index) : -1, c.grey) << n;
  }
}

TEST_F(AppIconsTest, StoreLogosOnlyBelowProgramFolders) {
  m.fs.AddFile(u"D:\\Apps\\Notes\\Assets\\Logo.png", Grey(50));
  EXPECT_EQ(icons.UI_AppIcons_GetIconForPath(u"D:\\Apps\\Notes\\"), 0);
  // The path has to begin with the program folder: "Program" further down does not count, while
  // ProgramData directly below the drive does.
  EXPECT_FALSE(StoreLogo_Applies(u"C:\\Users\\Program"));
  EXPECT_TRUE(StoreLogo_Applies(u"c:\\programdata\\x"));
  // An executable's name is cut off to leave its folder; a path without one is taken as the folder
  // and gets its closing backslash.
  EXPECT_EQ(StoreLogo_PackageFolder(u"C:\\Program Files\\A\\B.EXE"), u"C:\\Program Files\\A\\");
  EXPECT_EQ(StoreLogo_PackageFolder(u"C:\\Program Files\\A"), u"C:\\Program Files\\A\\");
  EXPECT_EQ(StoreLogo_Candidates(u"x\\").size(), 46u);
  // The 46 candidates are 23 names as PNG followed by the same 23 as JPEG, so entry 23 is the
  // first name again with the other extension.
  EXPECT_EQ(StoreLogo_Candidates(u"x\\")[23], u"x\\Square44x44Logo.jpg");
}

TEST_F(AppIconsTest, TheShellIconOfAnExecutableIsLookedUpOnce) {
  m.fs.AddFile(u"D:\\Tools\\Tool.exe", "MZ");
  m.icons.SetIcon(u"D:\\Tools\\Tool.exe", ShellIcon(32, 32, 0xFF202020u));
  const int32_t first = icons.UI_AppIcons_GetIconForPath(u"D:\\Tools\\Tool.exe");
  EXPECT_GT(first, 0);
  EXPECT_EQ(GreyAt(first), 0x20);
  // Spaces at the ends and letter case are removed before the lookup, so this path finds the
  // stored icon and the shell is not asked a second time.
  EXPECT_EQ(icons.UI_AppIcons_GetIconForPath(u"  d:\\tools\\TOOL.exe "), first) << "the same key";
  EXPECT_EQ(m.icons.Requests(), 1);
}

TEST_F(AppIconsTest, SmallOrOblongShellIconsAreNotTaken) {
  // An icon is taken when it is square and larger than 16 pixels: 17 by 17 just passes, 16 by 16
  // just fails, and 32 by 16 fails for its shape. Each size has its own file, so no earlier answer
  // is reused.
  const struct {
    int32_t width, height;
    bool taken;
  } cases[] = {{16, 16, false}, {17, 17, true}, {48, 48, true}, {32, 16, false}};
  int32_t n = 0;
  for (const auto& c : cases) {
    const Text exe = u"D:\\Tools\\Tool" + IntToStr(++n) + u".exe";
    m.fs.AddFile(exe, "MZ");
    m.icons.SetIcon(exe, ShellIcon(c.width, c.height, 0xFF101010u));
    EXPECT_EQ(icons.UI_AppIcons_GetIconForPath(exe) > 0, c.taken) << c.width << "x" << c.height;
  }
}

TEST_F(AppIconsTest, AppIcoOfAFolderAndTheMemoOfMisses) {
  m.fs.AddFile(u"D:\\Games\\Chess\\app.ico", Grey(60));
  const int32_t index = icons.UI_AppIcons_GetIconForPath(u"D:\\Games\\Chess\\");
  EXPECT_EQ(GreyAt(index), 60);

  EXPECT_EQ(icons.UI_AppIcons_GetIconForPath(u"D:\\Games\\Go\\"), 0);
  // The miss is remembered under the lower-case path, which is why the app.ico added next goes
  // unnoticed.
  EXPECT_TRUE(memo.Exists(u"d:\\games\\go\\"));
  m.fs.AddFile(u"D:\\Games\\Go\\app.ico", Grey(61));
  EXPECT_EQ(icons.UI_AppIcons_GetIconForPath(u"D:\\Games\\Go\\"), 0) << "a miss is never tried again";

  // Fewer than 5 characters: no look at all, not even a memo entry.
  m.fs.AddFile(u"C:\\aapp.ico", Grey(62));
  // Without its spaces the path has 4 characters. The file above is what simply appending
  // "app.ico" to it would name, so a result of 0 shows that no look took place.
  EXPECT_EQ(icons.UI_AppIcons_GetIconForPath(u" C:\\a "), 0);
  EXPECT_FALSE(memo.Exists(u"c:\\a"));
  EXPECT_EQ(icons.UI_AppIcons_GetIconForPath(u""), 0);
}

TEST_F(AppIconsTest, AProgramTriesItsPathsInOrder) {
  const std::shared_ptr<TApp> app = TApp::Create(u"Chess Master");
  m.fs.AddFile(u"D:\\Chess\\chess.exe", "MZ");
  m.icons.SetIcon(u"D:\\Chess\\chess.exe", ShellIcon(16, 16, 0xFF111111u));  // too small
  m.fs.AddFile(u"D:\\Chess\\app.ico", Grey(70));
  app->SetMainExeFile(u"D:\\Chess\\chess.exe", u"test", true);
  app->SetMainAppDir(u"D:\\Chess\\", u"test", true);
  app->SetAppType(TAppType::appNormal, u"test");
  // The executable is tried first, and its 16-pixel icon is refused; the folder comes next. Since
  // an icon is found, the program's type stays as it was.
  const int32_t index = icons.UI_AppIcons_GetAppIconID(*app);
  EXPECT_EQ(GreyAt(index), 70) << "the small shell icon gave way to the folder's app.ico";
  EXPECT_EQ(app->AppType(), TAppType::appNormal);

  const std::shared_ptr<TApp> bare = TApp::Create(u"Nothing Here");
  bare->SetAppType(TAppType::appNormal, u"test");
  EXPECT_EQ(icons.UI_AppIcons_GetAppIconID(*bare), 0);
  EXPECT_EQ(bare->AppType(), TAppType::appNormal) << "no leftover points";
}

TEST_F(AppIconsTest, IconlessLeftoverRule) {
  // A program without an icon counts as a leftover from 5 points on, unless it is marked fake or
  // its type is portable or already leftover. The pairs 5 and 4 pin the limit; the rows with 9
  // points show that the type decides even well above it.
  const struct {
    int32_t points;
    bool fake;
    TAppType type;
    bool leftover;
  } cases[] = {
      {5, false, TAppType::appNormal, true},     {4, false, TAppType::appNormal, false},
      {5, true, TAppType::appNormal, false},     {9, false, TAppType::appAppx, true},
      {9, false, TAppType::appPortable, false},  {9, false, TAppType::appLeftover, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UI_AppIcons_LooksLikeLeftover(c.points, c.fake, c.type), c.leftover) << c.points << " " << c.fake;
}

TEST_F(AppIconsTest, ProgramsOfAPublisherByEitherText) {
  auto add = [](TextView name, TextView publisher) {
    std::shared_ptr<TApp> app = TApp::Create(name);
    app->SetPublisher(publisher, u"test");
    (*GLOB_AppList)[app->AppID()] = app;
  };
  add(u"Writer", u"Acme Software Inc.");
  add(u"Painter", u"ACME Software");
  add(u"Other", u"Globex");
  // Letter case is ignored and the ending "Inc." does not prevent a match, so both Acme programs
  // count. An empty publisher matches nothing, rather than everything.
  EXPECT_EQ(CountAppsOfPublisher(u"acme software"), 2);
  EXPECT_EQ(CountAppsOfPublisher(u"Globex"), 1);
  EXPECT_EQ(CountAppsOfPublisher(u"Initech"), 0);
  EXPECT_EQ(CountAppsOfPublisher(u""), 0);
}

TEST_F(AppIconsTest, TheRunsMemoIsRegisteredAsKept) {
  TFastStringCache& memoOfTheRun = UI_AppIcons_NoIconMemo();
  // Repeated calls return the same object, so misses remembered through one call are seen through
  // the next.
  EXPECT_EQ(&memoOfTheRun, &UI_AppIcons_NoIconMemo());
  const engine::ContainerInfo* entry = engine::FindContainer(u"FNoIconFilenames");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->FLifetime, engine::ContainerLifetime::Kept);
  memoOfTheRun.Add(u"c:\\kept\\");
  // This empties the containers for a new scan; one registered as Kept has to come through with
  // its entries.
  engine::EmptyForScanStart();
  EXPECT_TRUE(memoOfTheRun.Exists(u"c:\\kept\\"));
}

TEST_F(AppIconsTest, RowsDrawTheirIconsFromTheCollection) {
  m.fs.AddFile(u"D:\\Games\\Chess\\app.ico", Grey(40));
  const int32_t found = icons.UI_AppIcons_GetIconForPath(u"D:\\Games\\Chess\\");
  ASSERT_GT(found, 0);

  ui::Form form{nullptr};
  auto* list = new TAppList(&form);
  list->SetParent(&form);
  constexpr TColor kRow = ui::Rgb(0xF0, 0xE0, 0xD0);
  list->ColorRowBackground = kRow;
  // The list only hands over the index and the box; the collection decides what an index means,
  // including one it does not have.
  list->OnDrawIcon = [this](ui::Canvas& canvas, int32_t index, const ui::Rect& box) {
    icons.DrawIcon(canvas, index, box);
  };
  TAppListModel& model = list->Model();
  model.SetMinRowWidth(300);
  // The rows and the bounds are set while the update is open, and the list is painted only after
  // both closing calls.
  model.BeginUpdate();
  const int32_t indexes[] = {found, 0, -1, 99};  // found, the default, none, one the collection lacks
  for (int32_t i = 0; i < 4; ++i) {
    TAppListItem item;
    item.AppID = u"id" + IntToStr(i);
    item.AppName = u"Program " + IntToStr(i);
    item.IconIndex = indexes[i];
    model.Add(item);
  }
  list->SetBounds(0, 0, 500, 600);
  model.EndHandlerLocks(true);
  model.EndUpdate(true);

  uitest::PixelCanvas canvas(500, 600);
  list->Paint(canvas);
  auto iconCentre = [&](int32_t row) {
    const TAppListRow& r = model.Rows()[static_cast<size_t>(row)];
    // PaddingVertical serves as the distance from the left edge here. The point is the middle of
    // the icon box, and the scroll position is subtracted to turn the row's place in the list into
    // one on the canvas.
    return canvas.Pixel(ui::Point{model.PaddingVertical + model.PaddingIcon + model.IconSize / 2,
                                  r.Top - model.ScrollPos() + r.Height / 2});
  };
  EXPECT_EQ(iconCentre(0), ui::Rgb(40, 40, 40));
  EXPECT_EQ(iconCentre(1), ui::Rgb(7, 7, 7)) << "index 0 shows the default icon";
  EXPECT_EQ(iconCentre(2), kRow) << "below 0: no icon";
  EXPECT_EQ(iconCentre(3), kRow) << "an index the collection lacks draws nothing";
}
