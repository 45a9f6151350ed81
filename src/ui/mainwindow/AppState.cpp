/*
 * Describes the application's states as table entries: which parts of the main window to show,
 * hide or keep, which hosted page belongs to a state, and which texts go with it. BuildFaces fills
 * the table through Face, and AppStateFace hands out references into one shared copy. No control
 * is touched here; a face is plain data for its reader to apply. The texts for the scan come from
 * separate functions, since they depend on whether new software is being searched for.
 */
#include "ui/mainwindow/AppState.h"

namespace {

// Pairs a part with its visibility, so that a face lists just the parts it decides on.
struct PartSetting {
  TStatePart Part;
  TPartVisibility Visibility;
};

// Parts that are not listed stay pvKeep, and a later entry for the same part wins over an earlier
// one. spTopFilters is written after the list, so naming it there has no effect.
TAppStateFace Face(std::initializer_list<PartSetting> parts) {
  TAppStateFace face;
  face.Parts.fill(pvKeep);
  for (const PartSetting& p : parts) face.Parts[p.Part] = p.Visibility;
  // The top bar belongs to the list: it shows in asMain alone.
  face.Parts[spTopFilters] = pvHide;
  return face;
}

std::array<TAppStateFace, AppStateCount> BuildFaces() {
  std::array<TAppStateFace, AppStateCount> faces{};

  // The only face here that shows the skip part; it sets no WaitingText, unlike the other two that
  // show the wait panel.
  faces[asInit] = Face({{spWait, pvShow}, {spWaitSkip, pvShow}, {spScan, pvHide},
                                              {spUninstall, pvHide}, {spMenuButton, pvHide}, {spLogoSmall, pvShow},
                                              {spMainParent, pvShow}, {spHeader, pvHide}, {spList, pvHide},
                                              {spBottom, pvHide}, {spSubForm, pvHide}});

  TAppStateFace& main = faces[asMain] = Face({{spWait, pvHide}, {spScan, pvHide}, {spUninstall, pvHide},
                                              {spWaitSkip, pvHide}, {spLogoSmall, pvHide}, {spMenuButton, pvShow},
                                              {spMainParent, pvShow}, {spMain, pvShow}, {spHeader, pvShow},
                                              {spList, pvShow}, {spBottom, pvShow}, {spFormDesc, pvShow},
                                              {spSubForm, pvHide}});
  // Set after Face has returned, because Face hides the top bar whatever its list says.
  main.Parts[spTopFilters] = pvShow;

  TAppStateFace& install = faces[asInstall] =
      Face({{spWait, pvHide}, {spScan, pvHide}, {spUninstall, pvHide}, {spWaitSkip, pvHide}, {spLogoSmall, pvHide},
            {spMenuButton, pvShow}, {spFormDesc, pvHide}, {spList, pvHide}, {spBottom, pvHide}, {spHeader, pvShow}});
  // Hides the other pages; HideNewApps keeps its default, since pgNewApps is this face's own page.
  install.HideSettings = install.HideShowData = true;
  install.Page = pgNewApps;

  // As asInfo for the wait panel and the title bar.
  const std::initializer_list<PartSetting> infoTitle = {{spLogoSmall, pvHide}, {spScan, pvHide}, {spUninstall, pvHide},
                                                        {spWaitSkip, pvHide}, {spWait, pvHide}, {spMenuButton, pvShow}};

  // The shared list covers only the title bar and the wait, scan and removal parts, so list,
  // bottom and header are set on the result.
  TAppStateFace& fix = faces[asFix] = Face(infoTitle);
  fix.Parts[spList] = fix.Parts[spBottom] = pvHide;
  fix.Parts[spHeader] = pvShow;
  fix.HideShowData = fix.HideNewApps = fix.HideSettings = true;
  fix.Page = pgFix;
  fix.KeepWhilePageShown = true;
  fix.DescText =
      u"Sweepnova found discrepancies with these installed apps. The discrepancies were found by comparing the actual "
      u"data from the system against what the apps have reported to the Windows Settings > Apps listing.<br><br>"
      u"Sweepnova can automatically fix these discrepancies if you click the Fix button.<br><br>Please review the "
      u"information carefully before proceeding. Also notice that you can edit the data freely.";
  fix.DescKey = u"uninstaller.fixing-desc";

  TAppStateFace& settings = faces[asSettings] =
      Face({{spWait, pvHide}, {spScan, pvHide}, {spUninstall, pvHide}, {spWaitSkip, pvHide}, {spLogoSmall, pvHide},
            {spMenuButton, pvShow}, {spList, pvHide}, {spBottom, pvHide}, {spHeader, pvShow}});
  settings.HideNewApps = settings.HideShowData = true;
  settings.Page = pgSettings;
  settings.DescText = u"You can adjust these settings to define how Sweepnova works in this system.";
  settings.DescKey = u"uninstaller.settings-desc";

  TAppStateFace& loading = faces[asInfoLoading] =
      Face({{spWait, pvShow}, {spScan, pvHide}, {spUninstall, pvHide}, {spWaitSkip, pvHide}, {spLogoSmall, pvHide},
            {spMenuButton, pvHide}, {spMainParent, pvShow}, {spBottom, pvHide}, {spHeader, pvHide}, {spList, pvHide},
            {spSubForm, pvHide}});
  // Loading has no page of its own, so all three flags are set and Page keeps its default.
  loading.HideSettings = loading.HideNewApps = loading.HideShowData = true;
  loading.WaitingText = u"Analyzing. Please wait ...";
  loading.WaitingKey = u"uninstaller.analyzing-please-wait";

  TAppStateFace& info = faces[asInfo] = Face(infoTitle);
  info.Parts[spList] = info.Parts[spBottom] = pvHide;
  // The review's summary shows whatever page came before (the monitor hides it).
  info.Parts[spHeader] = info.Parts[spFormDesc] = pvShow;
  info.HideNewApps = info.HideSettings = true;
  info.Page = pgShowData;
  info.KeepWhilePageShown = true;

  // Uses the same page as asInfo but hides the menu button, which asInfo shows.
  TAppStateFace& pre = faces[asPreUninstall] =
      Face({{spUninstall, pvHide}, {spScan, pvHide}, {spWaitSkip, pvHide}, {spWait, pvHide}, {spMenuButton, pvHide}});
  pre.Parts[spList] = pre.Parts[spBottom] = pvHide;
  pre.Parts[spHeader] = pre.Parts[spFormDesc] = pvShow;
  pre.HideNewApps = pre.HideShowData = pre.HideSettings = true;
  pre.Page = pgShowData;
  pre.KeepWhilePageShown = true;

  // The wait and removal parts show together, while the menu button, header, list and bottom are
  // hidden until another state shows them.
  TAppStateFace& uninstalling = faces[asUninstalling] =
      Face({{spUninstall, pvShow}, {spScan, pvHide}, {spWaitSkip, pvHide}, {spWait, pvShow}, {spMenuButton, pvHide},
            {spMain, pvShow}, {spHeader, pvHide}, {spList, pvHide}, {spBottom, pvHide}});
  uninstalling.HideNewApps = uninstalling.HideShowData = true;
  uninstalling.WaitingText =
      u"Uninstalling software, this can take up to a few minutes per each software. This process is automated, "
      u"please do not do anything or even move the mouse. Please wait ...";
  uninstalling.WaitingKey = u"uninstaller.uninstalling-please-wait";
  return faces;
}

}  // namespace

const TAppStateFace& AppStateFace(TAppState state) {
  // Built once on the first call, which C++ guarantees even with several threads, and constant
  // from then on; the returned reference stays valid until the program ends.
  static const std::array<TAppStateFace, AppStateCount> faces = BuildFaces();
  // The state is used as an index unchecked, so it must be below AppStateCount; a new state also
  // needs its entry in BuildFaces, or it gets the default face.
  return faces[state];
}

// Pass the same flag to WaitingKeyInit, so that text and key stand for the same message.
TextView WaitingTextInit(bool newSoftware) {
  return newSoftware ? u"Searching for more data relating to the newly installed software, this can take up to a few "
                       u"minutes. Please wait ..."
                     : u"Searching for installed software, this can take up to a few minutes. Please wait ...";
}

TextView WaitingKeyInit(bool newSoftware) {
  return newSoftware ? u"uninstaller.scanning-new-software-please-wait" : u"uninstaller.scanning-please-wait";
}
