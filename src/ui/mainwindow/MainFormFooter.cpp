// The version line at the window's foot: its first click checks for a newer
// version, every later one opens the product site.
#include "foundation/text/VersionText.h"
#include "platform/Machine.h"
#include "ui/formkit/ColorScheme.h"
#include "ui/mainwindow/MainForm.h"
#include "tools/update/UpdateCheck.h"
#include "ui/translation/TransTranslate.h"

void TMainForm::lblFooterClick() {
  if (FVersionCheckToWebsite) {
    OpenURL(kProductSiteUrl);
    return;
  }
  FVersionCheckToWebsite = true;
  Text reply;
  if (platform::Current().debugger().IsAttached()) {
    reply = u"[0.1]";
  } else {
    try {
      (void)DownloadUrl_Failsafe(kVersionPageUrl, reply, kVersionCheckAgent, FAppDir);
    } catch (...) {
      reply.clear();
    }
  }
  Text latest;
  if (!ParseLatestVersion(reply, latest)) {
    FHost.ShowMessage(Trans_TranslateOne(u"Failed to retrieve what is the currently latest version. Please visit " +
                                             Text(kProductHost) + u" to check what is the latest version.",
                                         u"Uninstaller.version-check-error"));
    return;
  }
  if (IsVersionGreater(latest, ProgramVersion)) {
    const Text args[] = {Text(ProgramVersion), latest};
    lblFooter->SetCaption(
        Trans_Translate(u"Version: {1} - Latest version is: {2}", u"Uninstaller.new-version-yes", args));
  } else {
    lblFooter->SetCaption(Trans_TranslateOne(u"Version: {1} - This is the latest version",
                                             u"Uninstaller.new-version-no", ProgramVersion));
  }
}

void TMainForm::lblFooterMouseEnter() {
  lblFooter->SetCursor(ui::crHandPoint);
  ui::Font font = lblFooter->GetFont();
  font.Color = UI_Color_LinkHover;
  font.Underline = true;
  lblFooter->SetFont(font);
}

void TMainForm::lblFooterMouseLeave() {
  ui::Font font = lblFooter->GetFont();
  font.Color = UI_Color_Link;
  font.Underline = false;
  lblFooter->SetFont(font);
}
