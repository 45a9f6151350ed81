// The version line at the window's foot: its first click checks for a newer
// version, every later one opens the product site.
#include "foundation/text/VersionText.h"
#include "platform/Machine.h"
#include "platform/MessagePump.h"
#include "tools/update/UpdateCheck.h"
#include "tools/update/UpdateCheckRun.h"
#include "ui/formkit/ColorScheme.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/translation/TransTranslate.h"

namespace {

// Without a network every transport fails within its own limit; this bounds
// the whole chain, which the window waits for with its messages taken.
constexpr uint64_t kUpdateCheckLimitMs = 8000;

bool ApplicationEnding() {
  platform::MessagePump* pump = platform::CurrentMessagePump();
  return pump != nullptr && pump->Terminating();
}

}  // namespace

void TMainForm::lblFooterClick() {
  if (FVersionCheckToWebsite) {
    OpenURL(kProductSiteUrl);
    return;
  }
  FVersionCheckToWebsite = true;
  const Text versionLine = lblFooter->Caption();
  Text reply;
  if (platform::Current().debugger().IsAttached()) {
    reply = u"[0.1]";
  } else {
    // Said at once: the transports may take seconds.
    lblFooter->SetCaption(Trans_TranslateOne(u"Version {1} - Checking for the latest version ...",
                                             u"Uninstaller.check-version-running", ProgramVersion));
    const ui::LifeToken life = Life();
    TUpdateCheckRun check([programDir = FAppDir] {
      Text text;
      (void)DownloadUrl_Failsafe(kVersionPageUrl, text, kVersionCheckAgent, programDir);
      return text;
    });
    const TUpdateCheckEnd end = check.Wait([this] { FHost.ProcessMessages(); },
                                           [&] { return !life.Alive() || FAppClosing || ApplicationEnding(); },
                                           kUpdateCheckLimitMs);
    // A check the user left ends without a word.
    if (end == TUpdateCheckEnd::ucStopped) return;
    reply = check.Reply();
  }
  Text latest;
  if (!ParseLatestVersion(reply, latest)) {
    lblFooter->SetCaption(versionLine);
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
