/*
 * Finds a small picture for a program by trying its known paths in order until one gives an index
 * above 0. A path first becomes a trimmed, lower-case key; the memo of failures and the image
 * collection are asked before the disk or the shell. A find is stored under that key and a miss
 * goes into the memo, so both outcomes shorten the next lookup. Index 0 belongs to the default
 * image throughout and therefore also means "nothing found".
 */
#include "ui/applist/AppIcons.h"

#include <algorithm>

#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"
#include "ui/applist/StoreLogos.h"

namespace {

// Logos and icons are small; a larger file under such a name is not read.
constexpr uint64_t kMaxIconFileBytes = uint64_t{8} << 20;

}  // namespace

// The static's initialiser runs on the first call only, so the set is created and registered once
// and later calls return the same object.
TFastStringCache& UI_AppIcons_NoIconMemo() {
  static TFastStringCache* const memo = [] {
    auto* created = new TFastStringCache(u"FNoIconFilenames", 500);
    engine::RegisterStringSet(created, u"FNoIconFilenames", engine::ContainerLifetime::Kept);
    return created;
  }();
  return *memo;
}

// A program counts once even when both of its publisher texts match. The match is by prefix, so
// "Acme" also counts "Acme Tools".
int32_t CountAppsOfPublisher(TextView Publisher) {
  if (Publisher.empty()) return 0;
  int32_t count = 0;
  for (const auto& [id, app] : *GLOB_AppList)
    if (FastStartsText(Publisher, app->Publisher()) || FastStartsText(Publisher, app->PublisherEx())) ++count;
  return count;
}

bool UI_AppIcons_LooksLikeLeftover(int32_t leftoverPoints, bool fakeLeftover, TAppType appType) {
  return leftoverPoints > 4 && !fakeLeftover && (appType == TAppType::appNormal || appType == TAppType::appAppx);
}

bool UI_AppIcons_AcceptsShellIcon(int32_t width, int32_t height) { return width == height && width >= 17; }

TAppIcons::TAppIcons(ui::ImageDecoder& decoder, const std::vector<uint8_t>& defaultIcon,
                     TFastStringCache& noIconFilenames)
    : FIcons(decoder), FNoIconFilenames(noIconFilenames) {
  // Index 0 must be taken whatever happens, or the first found icon would
  // read as "none": an unreadable default becomes one clear pixel.
  if (FIcons.Add(DefaultAppIconName, defaultIcon) != 0) FIcons.Add(DefaultAppIconName, ui::BlankImage(ui::Size{1, 1}));
}

// Tries the main executable, the main folder, then both folder lists; the `index <= 0` in the loop
// condition stops the search at the first find. A miss can change the program's type as a side
// effect.
int32_t TAppIcons::UI_AppIcons_GetAppIconID(TApp& App) {
  int32_t index = UI_AppIcons_GetIconForPath(App.MainExeFile());
  if (index <= 0) index = UI_AppIcons_GetIconForPath(App.MainAppDir());
  for (const TItemList* list : {&App.Dirs(), &App.PotDataDirs()}) {
    for (int32_t i = 0; index <= 0 && i < list->Count(); ++i) index = UI_AppIcons_GetIconForPath((*list)[i]);
  }
  if (index > 0) return index;
  if (UI_AppIcons_LooksLikeLeftover(App.AppType_Points_Leftover(), App.IsFakeLeftover(), App.AppType()) &&
      (App.Publisher().empty() || CountAppsOfPublisher(App.Publisher()) == 1))
    App.SetAppType(TAppType::appLeftover, u"UI_AppIcons_GetAppIconID");
  return 0;
}

int32_t TAppIcons::UI_AppIcons_GetIconForPath(TextView Path) {
  try {
    const Text key = FastTrimLowerCase(Path);
    // Keys under five characters, such as the three of "c:\", are turned away before any lookup.
    if (key.size() < 5 || FNoIconFilenames.Exists(key)) return 0;
    if (const int32_t known = FIcons.IndexOf(key); known > 0) return known;
    const int32_t index = IconForPath(Path, key);
    if (index > 0) return index;
    // Reached only when the search ended without an exception, so a path whose search threw is not
    // memorised here and can be tried again.
    FNoIconFilenames.Add(key);
  } catch (...) {
    // An icon is decoration: whatever fails leaves the default one.
  }
  return 0;
}

// Store logos come first, then the shell's icon, then "app.ico". Each is added under the path's
// key, not its own file name, because the next lookup asks for that key.
int32_t TAppIcons::IconForPath(TextView path, const Text& key) {
  if (StoreLogo_Applies(path)) {
    const Text package = StoreLogo_PackageFolder(path);
    for (TextView folder : StoreLogoAssetFolders) {
      const Text base = package + Text(folder);
      if (!DirExistsCached(base)) continue;
      for (const Text& file : StoreLogo_Candidates(base))
        if (const int32_t index = UI_AppIcons_AddImageFile(file, key); index > 0) return index;
    }
  }
  if (FastEndsText(u".exe", key) && UI_AppIcons_AddExeIcon(key)) return FIcons.IndexOf(key);
  // The loader reports failure as -1; callers of this method expect 0.
  return std::max(0, UI_AppIcons_AddImageFile(Text(path) + u"app.ico", key));
}

bool TAppIcons::UI_AppIcons_AddExeIcon(TextView Path) {
  platform::IconPixels icon;
  if (platform::Current().shellIcons().LargeIcon(Path, icon) != platform::Status::Ok) return false;
  if (!UI_AppIcons_AcceptsShellIcon(icon.width, icon.height)) return false;
  // A 32 by 32 icon must bring exactly 1024 pixels. Both sides are widened before multiplying, so
  // the product cannot overflow 32 bits.
  if (icon.pixels.size() != static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height)) return false;
  return UI_AppIcons_AddIcon(ui::PixelImage{ui::Size{icon.width, icon.height}, std::move(icon.pixels)}, Path) > 0;
}

int32_t TAppIcons::UI_AppIcons_AddImageFile(TextView fileName, TextView name) {
  platform::FileSystem& files = platform::Current().files();
  const std::optional<uint64_t> size = files.FileSize(fileName);
  // The size is checked before reading, so a file above 8,388,608 bytes is never loaded into
  // memory.
  if (!size || *size == 0 || *size > kMaxIconFileBytes) return -1;
  std::string bytes;
  if (files.ReadFileBytes(fileName, bytes) != platform::Status::Ok) return -1;
  return FIcons.Add(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

int32_t TAppIcons::UI_AppIcons_AddIcon(ui::PixelImage icon, TextView name) { return FIcons.Add(name, std::move(icon)); }

void TAppIcons::DrawIcon(ui::Canvas& canvas, int32_t iconIndex, const ui::Rect& box) {
  const TextView name = FIcons.NameOf(iconIndex);
  if (!name.empty()) FIcons.DrawScaled(canvas, name, box);
}
