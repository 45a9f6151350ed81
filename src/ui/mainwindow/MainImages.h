#pragma once
// The main window's pictures by name, as the program carries them, and which
// of them suits the screen and scheme. Stateless.
#include <cstdint>
#include <vector>

#include "foundation/text/Text.h"

inline constexpr TextView PictureLogo400 = u"LOGO400";
inline constexpr TextView PictureLogo600 = u"LOGO600";
inline constexpr TextView PictureLogoSmall = u"LOGOSMALL";
inline constexpr TextView PictureLogoSmall48 = u"LOGOSMALL48";
inline constexpr TextView PictureSpinnerNM96 = u"SPINNER_NM_96";
inline constexpr TextView PictureSpinnerNM128 = u"SPINNER_NM_128";
inline constexpr TextView PictureSpinnerDM96 = u"SPINNER_DM_96";
inline constexpr TextView PictureSpinnerDM128 = u"SPINNER_DM_128";
inline constexpr TextView PictureDefaultAppIcon = u"DEFAULT_APP_ICON";
// The top bar's drop-down buttons: app types, filters, sort order.
inline constexpr TextView PictureTopAppTypes = u"TOP_APPTYPES";
inline constexpr TextView PictureTopFilters = u"TOP_FILTERS";
inline constexpr TextView PictureTopSort = u"TOP_SORT";
// The picture before the search boxes.
inline constexpr TextView PictureTopSearch = u"TOP_SEARCH";

// `usableHeight` is the usable screen height in pixels.
TextView UI_LogoPicture(int32_t usableHeight);
TextView UI_WaitPicture(int32_t usableHeight, bool dark);
// The title bar's small logo for a title bar `titleHeight` pixels high.
TextView UI_SmallLogoPicture(int32_t titleHeight);

// Where the pictures come from: the program's resources on Windows.
class TPictureSource {
 public:
  virtual ~TPictureSource() = default;
  // The file bytes of the named picture; empty when there is none.
  virtual std::vector<uint8_t> PictureBytes(TextView name) = 0;
};
