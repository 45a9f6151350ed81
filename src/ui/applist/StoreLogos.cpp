#include "ui/applist/StoreLogos.h"

#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"

const std::array<TextView, 6> StoreLogoAssetFolders = {
    u"assets\\", u"assets\\appicon\\", u"assets\\storelogo\\", u"images\\package\\", u"images\\", u"assets\\icons\\",
};

const std::array<TextView, 23> StoreLogoBaseNames = {
    u"Square44x44Logo",
    u"Square44x44Logo.scale-100",
    u"Square44x44Logo.targetsize-32_altform-unplated",
    u"Square44x44Logo.targetsize-32_altform-lightunplated",
    u"Square44x44Logo.targetsize-32_altform",
    u"Square44x44Logo.targetsize-32",
    u"Square44x44Logo.targetsize-48_altform-unplated",
    u"Square44x44Logo.targetsize-24_altform-unplated",
    u"Square.44x44.targetsize-32",
    u"Square.44x44.targetsize-48",
    u"Square.44x44.targetsize-24",
    u"AppIcon.altform-lightunplated_targetsize-32",
    u"AppIcon.altform-lightunplated_targetsize-48",
    u"AppIcon.altform-lightunplated_targetsize-24",
    u"Square44x44Logo.scale-200",
    u"Icon44x44.scale-100",
    u"Small71x71.scale-100",
    u"Square44x44Logo.altform-unplated_targetsize-32",
    u"Square44x44Logo.altform-unplated_targetsize-48",
    u"StoreLogo.50x50.scale-100",
    u"StoreLogo.scale-100",
    u"SmallLogo",
    u"Logo",
};

bool StoreLogo_Applies(TextView path) { return FastStartsText(u"C:\\Program", path); }

Text StoreLogo_PackageFolder(TextView path) {
  if (FastEndsText(u".exe", path)) return ExtractParentPath(path);
  return TrimIncludeTrailingBackslash(path);
}

std::vector<Text> StoreLogo_Candidates(TextView assetFolder) {
  std::vector<Text> files;
  files.reserve(2 * StoreLogoBaseNames.size());
  for (TextView extension : {TextView(u".png"), TextView(u".jpg")})
    for (TextView name : StoreLogoBaseNames) files.push_back(Text(assetFolder) + Text(name) + Text(extension));
  return files;
}
