#pragma once
// The icon of every program in the list: found once per path from Store
// logos, the shell's icon of an executable or an "app.ico", and kept by the
// path's key in the image collection the list draws from. Paths that gave
// none are remembered for the run. User-interface thread only.
#include <cstdint>
#include <vector>

#include "engine/model/record/AppType.h"
#include "foundation/containers/FastStringCache.h"
#include "foundation/text/Text.h"
#include "ui/window/images/NamedImageCollection.h"

class TApp;

namespace ui {
class Canvas;
}

// The name of the collection's first image, which a row with icon index 0 shows.
inline constexpr TextView DefaultAppIconName = u"default_app_icon";

// The run's memo of path keys that gave no icon (capacity 500), made and
// entered in the engine's register on first use; a scan keeps it.
TFastStringCache& UI_AppIcons_NoIconMemo();

// Programs in GLOB_AppList whose publisher, or else whose other publisher
// text, starts with `Publisher` (any case); 0 for an empty text.
int32_t CountAppsOfPublisher(TextView Publisher);

// Whether an iconless program of this kind is taken for a leftover (before its
// publisher is looked at): more than 4 leftover points, no fake leftover, and
// of the normal or Store type.
bool UI_AppIcons_LooksLikeLeftover(int32_t leftoverPoints, bool fakeLeftover, TAppType appType);

// Whether the shell's icon is taken: square and at least 17 pixels wide.
bool UI_AppIcons_AcceptsShellIcon(int32_t width, int32_t height);

class TAppIcons {
 public:
  // `decoder` reads logo and icon files and must outlive the icons;
  // `defaultIcon` is the picture file of the default icon. `noIconFilenames`
  // must outlive them too.
  TAppIcons(ui::ImageDecoder& decoder, const std::vector<uint8_t>& defaultIcon,
            TFastStringCache& noIconFilenames = UI_AppIcons_NoIconMemo());

  // The collection's index of the program's icon, 0 for none; an iconless
  // program that looks like a leftover and is its publisher's only one
  // becomes a leftover.
  int32_t UI_AppIcons_GetAppIconID(TApp& App);
  // The index of the icon of `Path`, 0 for none; each path is looked at once.
  int32_t UI_AppIcons_GetIconForPath(TextView Path);

  // Draws the image at `iconIndex` scaled into `box`; nothing for an index
  // the collection does not hold. What the list's rows call.
  void DrawIcon(ui::Canvas& canvas, int32_t iconIndex, const ui::Rect& box);

  ui::NamedImageCollection& icIcons() { return FIcons; }

 private:
  bool UI_AppIcons_AddExeIcon(TextView Path);
  // The file loaded under `name`; its index, or −1 when it is missing, too
  // large or no picture.
  int32_t UI_AppIcons_AddImageFile(TextView fileName, TextView name);
  int32_t UI_AppIcons_AddIcon(ui::PixelImage icon, TextView name);
  int32_t IconForPath(TextView path, const Text& key);

  ui::NamedImageCollection FIcons;
  TFastStringCache& FNoIconFilenames;
};
