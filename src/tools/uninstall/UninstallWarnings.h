#pragma once
// What the main window checks before an uninstallation: which programs the
// command takes, and the three warnings (programs related to programs that
// stay, antivirus-like programs, parts of Windows) worked out as the texts of
// their questions. The window asks them; nothing here shows anything.
// Pure functions over the programs' facts: safe across threads.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/model/record/AppType.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

class TApp;

// How a command picks its programs from the list.
struct TUninstallChoiceInput {
  bool FromMenu = false;  // a menu item (its shortcut and the Delete key included)
  int32_t SelectedCount = 0;
  bool HasFocused = false;
};

enum class TUninstallChoiceKind : uint8_t { ckNothing, ckFocused, ckSelection };

struct TUninstallChoice {
  bool FocusFirstSelected = false;  // done before the choice is read
  TUninstallChoiceKind Kind = TUninstallChoiceKind::ckNothing;
};

TUninstallChoice UninstallChoice(const TUninstallChoiceInput& input);

// What the checks read of a program. HasData: whether the program holds the
// text as data (exact match only); absent answers no.
struct TCheckedApp {
  Text Name, NameNoVersion, NameNoVersionEx, Publisher, PublisherEx;
  Text AppxPackageName1, AppxPackageName2;
  Text MainAppDir, MainExeFile, UninstalExe;
  TAppType AppType = TAppType::appNormal;
  bool IsAntivirus = false;
  std::function<bool(TextView)> HasData;
};

TCheckedApp CheckedAppOf(TApp& app);

// The two names of a similarity question: {1} the selected side, {2} the other.
struct TSimilarityNames {
  Text Selected;
  Text Others;
};

// The names of the unselected programs (in list order) of one app type.
TStringList GetUnselectedAppNamesOfType(std::span<const TCheckedApp> others, TAppType appType);

// The checks' findings; nothing when no question is to be asked. Programs
// without a name are passed over on both sides.
std::optional<TSimilarityNames> SimilarityByPlatform(std::span<const TCheckedApp> selection,
                                                     std::span<const TCheckedApp> others);
std::optional<TSimilarityNames> SimilarityByPaths(std::span<const TCheckedApp> selection,
                                                  std::span<const TCheckedApp> others);
std::optional<TSimilarityNames> SimilarityByNames(std::span<const TCheckedApp> selection,
                                                  std::span<const TCheckedApp> others);
// The names (in selection order, joined by ", ") of the antivirus-like and of
// the system-like programs.
std::optional<Text> AntivirusNames(std::span<const TCheckedApp> selection);
std::optional<Text> SystemNames(std::span<const TCheckedApp> selection);

// The questions' texts in the loaded language.
Text SimilarityQuestion(const TSimilarityNames& names);
Text AntivirusQuestion(TextView names);
Text SystemQuestion(TextView names);

// The program name a progress report shows: trimmed, and an all lower-case
// name capitalised word by word ("media player" -> "Media Player").
Text UninstallProgressName(TextView software);
