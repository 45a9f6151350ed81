/*
 * Picks a picture name by fixed pixel limits: a usable height of exactly 2000 still gets the 400
 * logo, and 1000 the 96 spinner.
 */
#include "ui/mainwindow/MainImages.h"

TextView UI_LogoPicture(int32_t usableHeight) { return usableHeight <= 2000 ? PictureLogo400 : PictureLogo600; }

TextView UI_WaitPicture(int32_t usableHeight, bool dark) {
  if (usableHeight <= 1000) return dark ? PictureSpinnerDM96 : PictureSpinnerNM96;
  return dark ? PictureSpinnerDM128 : PictureSpinnerNM128;
}

TextView UI_SmallLogoPicture(int32_t titleHeight) { return titleHeight >= 48 ? PictureLogoSmall48 : PictureLogoSmall; }
