// The data list: one block per program, in the memo, in the format the
// search, the edit test and the clean-up read back.
#include "data/CommonApps.h"
#include "data/InvalidFuzzySoftwareSearchElems.h"
#include "engine/model/record/App.h"
#include "foundation/paths/PathElements.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "removal/review/ShowDataModel.h"

namespace {

constexpr TextView kCRLF = u"\r\n";

// A field's line breaks (a registry string may hold them) would put whatever
// follows onto a line of its own, which the clean-up reads as an item.
Text OneLine(TextView text) {
  // Each such character becomes one space, so "a", a carriage return, a line feed and "b" give
  // "a", two spaces and "b".
  Text line(text);
  for (char16_t& c : line)
    if (IsControl(c) || c == u'\u2028' || c == u'\u2029') c = u' ';
  return line;
}

bool HasGoodName(const TApp& app) {
  // The name without its version must be in the common list and not in the invalid one, and the
  // program must not be a potential conflict.
  return !app.IsPotentialConflictApp() && CommonApps_Exists(app.NameNoVersionEx()) &&
         !InvalidFuzzySoftwareSearchElems_Exists(app.NameNoVersionEx());
}

// Programs whose potential data are never the user's to remove with them.
bool MayListPotentialData(const TApp& app) {
  const TAppType type = app.AppType();
  // The publisher test is a prefix match, so "Microsoft Corporation" is excluded too. An empty
  // publisher is refused because the later question is whether all of a publisher's programs are
  // selected.
  return !app.Publisher().empty() && !FastStartsText(u"Microsoft", app.Publisher()) &&
         type != TAppType::appBuiltinSimpleApp && type != TAppType::appSystemComponent &&
         type != TAppType::appWindowsUpdate;
}

}  // namespace

Text TShowDataModel::TextOrUnknown(TextView text) {
  if (Length(text) >= 2) return Text(text);
  return Tr(u"(unknown)", u"misc.unknown");
}

Text TShowDataModel::PathOrNone(TextView path) {
  // Anything under five characters counts as no path: "C:\a" (4) shows as none, "C:\ab" (5) is
  // shown.
  if (Length(path) >= 5) return PrettyPathCase(path);
  return Tr(u"(none)", u"misc.none");
}

Text TShowDataModel::ItemAsListed(TextView item) { return OneLine(PrettyPathCase(item)); }

Text TShowDataModel::ListToText(const TStringList* list) {
  if (list == nullptr || list->Empty()) return Tr(u"(none)", u"misc.none");
  Text text;
  for (const Text& item : *list) {
    text += ItemAsListed(item);
    text += kCRLF;
  }
  // Trimming takes off the last line break, so the caller adds its own after the list.
  return Trim(text);
}

// Builds the whole block of one program in a local text and hands it to the memo in one call at
// the end. On the way it adds the program to the name lists and its figures to the running totals,
// so it must get past the duplicate check only once per program.
void TShowDataModel::AddAppData(TApp& CurApp, TLeftoversMode LeftoverMode) {
  ProcessMessagesThrottled(u"TShowDataForm.AddAppData");
  const Text appID = CurApp.AppID();
  // A program already listed returns before any total is touched, so nothing is counted twice.
  if (FAppListAD.IndexOf(appID) >= 0) return;
  FAppListAD.Add(appID);

  CurApp.Finalize_PrepareForShowing();
  const bool bGoodName = HasGoodName(CurApp);

  // The folder and key to open are kept only while a single program is listed; a second one clears
  // them. The test must come before the program is added to FAppList.
  if (FAppList.Empty()) {
    FOpenAppDir = CurApp.MainAppDir();
    FOpenAppKey = CurApp.UninstallKey();
  } else {
    FOpenAppDir.clear();
    FOpenAppKey.clear();
  }
  FAppList.Add(appID);
  FAppNames.Add(CurApp.NameNoVersion());
  FAppNamesRaw.Add(CurApp.NameNoVersion());
  FAppNamesRawVer.Add(CurApp.Name());

  // 10 paths and 4 potential ones give 30 + 12 + 20 = 62 steps. The sum is made in 64 bits and
  // then clamped, so many programs cannot overflow it.
  const int64_t steps = 3 * CurApp.GetPathCount() + 3 * CurApp.GetPotPathCount() + 20;
  FMaxPathIdx = ClampToInt32(FMaxPathIdx + steps);

  FAppSum_Size += CurApp.GetInstallSizeB();
  const int64_t files = CurApp.Files().Count(), dirs = CurApp.Dirs().Count();
  const int64_t keys = CurApp.RegKeys().Count(), entries = CurApp.RegEntries().Count();
  FAppSum_Files += files;
  FAppSum_Dirs += dirs;
  FAppSum_Keys += keys;
  FAppSum_Entries += entries;
  FAppSum_Shortcuts += CurApp.GetShortcutCount();

  Text block;
  // Header lines go through OneLine so that a line break in a name or publisher cannot start a new
  // line that would be read as an item.
  auto line = [&block](TextView text) {
    block += OneLine(text);
    block += kCRLF;
  };
  line(Tr(u"Software:", u"software.software") + u" " + CurApp.Name());
  line(Tr(u"Publisher:", u"software.publisher") + u" " + TextOrUnknown(CurApp.Publisher()));
  if (FUI_ShowDataMode) line(Tr(u"Version", u"columns.version") + u": " + TextOrUnknown(CurApp.Version()));
  line(Tr(u"Installation directory:", u"software.installation-dir") + u" " + PathOrNone(CurApp.MainAppDir()));
  line(Tr(u"Main executable:", u"software.main-exe") + u" " + PathOrNone(CurApp.MainExeFile()));
  line(Tr(u"Main shortcut:", u"software.main-lnk") + u" " + PathOrNone(CurApp.MainShortcut()));
  line(Tr(u"Uninstaller:", u"software.uninstaller") + u" " + PathOrNone(CurApp.UninstalString()));
  // Written only while a debugger is attached, so the block normally lacks this line.
  if (platform::Current().debugger().IsAttached()) line(u"Uninstaller Exe: " + PathOrNone(CurApp.UninstalExe()));
  line(Tr(u"Uninstaller registry key:", u"software.uninstaller-reg-key") + u" " + PathOrNone(CurApp.UninstallKey()));
  line(u"");
  // 5 files, 2 folders, 3 keys and 1 entry give 11, 7 and 4. The figures come from the program's
  // own data, not from the lists built below, so the two may differ.
  const Text counts[] = {IntToStr(files + dirs + keys + entries), IntToStr(files + dirs), IntToStr(keys + entries)};
  line(FHost.Translate(u"Found a total of {1} pieces of data relating to this software. {2} files or folders, and {3} "
                       u"registry keys or entries.",
                       u"software.installed-data-summary", counts));
  line(u"");

  // Settled anew for each program, before the two collecting calls. The publisher question is
  // asked only outside the show-data mode, in the normal leftover mode and for a program that may
  // list potential data.
  FAddPotData = false;
  if (!FUI_ShowDataMode && LeftoverMode == lomNormal && MayListPotentialData(CurApp))
    FAddPotData = FHost.AreAllSoftwareFromPublisherSelected(CurApp.Publisher());
  if (FAddPotData) FAddPotDataApps->Add(appID);

  TStringList list;
  list.SetSorted(true);
  // An item added more than once appears on one line only.
  list.SetDuplicates(TDuplicates::dupIgnore);
  AddAppData_FileSystem(CurApp, list, bGoodName, LeftoverMode);
  line(Tr(u"Software's files and folders:", u"software.files-and-folders") + u" ");
  line(u"");
  block += ListToText(&list);
  block += kCRLF;
  line(u"");

  list.Clear();
  AddAppData_Registry(CurApp, list, bGoodName, LeftoverMode);
  line(Tr(u"Software's registry data:", u"software.registry-data") + u" ");
  line(u"");
  // Added without OneLine, because the breaks between items must stay; ItemAsListed has already
  // cleaned each item.
  block += ListToText(&list);
  block += kCRLF;
  block += kCRLF;
  FHost.Memo_AddBlock(block);
}
