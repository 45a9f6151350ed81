/*
 * Turns the compiled-in word lists into string trees held by global pointers. Lists that need no
 * decoding go straight into a tree, scrambled names are first decoded into texts of their own, and
 * integer-array words are decoded into one temporary buffer. Two of the trees each merge two
 * lists. The pointers start out null and are filled in a single pass, so the initialisation has to
 * come before any look-up.
 */
#include "engine/knowledge/globals/BuiltinStringTrees.h"

#include <vector>

#include "data/codec/DataScramble.h"
#include "data/lists/AppIds.h"
#include "data/lists/BadSearchElems.h"
#include "data/lists/ClassWords.h"
#include "data/lists/ClassesSubkeys.h"
#include "data/lists/Clsids.h"
#include "data/lists/CommonExeNames.h"
#include "data/lists/CommonFileNames.h"
#include "data/lists/CommonPathElems.h"
#include "data/lists/CommonShortcutNames.h"
#include "data/lists/DangerousPathKeys.h"
#include "data/lists/ExeExtensions.h"
#include "data/lists/GenericDataElems.h"
#include "data/lists/GivenNames.h"
#include "data/lists/InstallerComponentIds.h"
#include "data/lists/InterfaceIds.h"
#include "data/lists/MimeTypes.h"
#include "data/lists/SkipSoftwareKeys.h"
#include "data/lists/SpecialAppNames.h"
#include "data/lists/SpecialAppNamesMore.h"
#include "data/lists/WindowsAppNames.h"
#include "data/lists/WindowsExeNames.h"
#include "data/lists/WindowsGames.h"
#include "engine/knowledge/globals/ScrambledData.h"
#include "platform/PackedTexts.h"

TFastStringTree* GLOB_BuiltinDangerousPaths = nullptr;
TFastStringTree* GLOB_BuiltinClsids = nullptr;
TFastStringTree* GLOB_BuiltinInterfaceIds = nullptr;
TFastStringTree* GLOB_BuiltinAppIds = nullptr;
TFastStringTree* GLOB_BuiltinInstallerComponentIds = nullptr;
TFastStringTree* GLOB_BuiltinClassWords = nullptr;
TFastStringTree* GLOB_BuiltinExeExtensions = nullptr;
TFastStringTree* GLOB_BuiltinMimeTypes = nullptr;
TFastStringTree* GLOB_BuiltinCommonPathElems = nullptr;
TFastStringTree* GLOB_BuiltinSkipSoftwareKeys = nullptr;
TFastStringTree* GLOB_BuiltinGivenNames = nullptr;
TFastStringTree* GLOB_BuiltinWindowsExeNames = nullptr;
TFastStringTree* GLOB_BuiltinClassesSubkeys = nullptr;
TFastStringTree* GLOB_BuiltinGenericDataElems = nullptr;
TFastStringTree* GLOB_BuiltinBadSearchElems = nullptr;
TFastStringTree* GLOB_BuiltinSpecialAppNames = nullptr;
TFastStringTree* GLOB_BuiltinWindowsAppsAndGames = nullptr;
TFastStringTree* GLOB_BuiltinCommonShortcutNames = nullptr;
TFastStringTree* GLOB_BuiltinCommonExeNames = nullptr;
TFastStringTree* GLOB_BuiltinCommonFileNames = nullptr;

namespace {

TFastStringTree* TreeOf(TBuiltinTexts texts) { return new TFastStringTree(texts); }

// Decodes the words one after another into a shared buffer. EndText closes each word, so without
// it neighbouring words would run together into one text.
TFastStringTree* TreeOfIntWords(TBuiltinIntWords words) {
  platform::PackedTexts packed;
  for (const TIntArrayWord& w : words) {
    data_scramble::AppendFromIntArray(w.values, w.count, packed.Units());
    packed.EndText();
  }
  // The tree reads the words only while it is built.
  const std::vector<TextView> views(packed.begin(), packed.end());
  // Views and buffer both go when the function returns, after the constructor has finished with
  // them.
  return new TFastStringTree(std::span<const TextView>(views));
}

// Appends behind what the vector already holds and adds only views, so the characters must stay in
// place until the tree is built.
void AppendViews(std::vector<TextView>& views, TBuiltinTexts texts) {
  views.insert(views.end(), texts.begin(), texts.end());
}

}  // namespace

// Decodes one entry into a text of its own, where the tree builder above appends to a shared
// buffer.
Text UnscrambleIntArrayString(const int32_t* Values, int32_t Count) {
  return data_scramble::FromIntArray(Values, Count);
}

void InitBuiltinStringTrees() {
  // The first tree to be assigned stands for the whole set, so a second call returns here and
  // replaces no tree that readers may already hold.
  if (GLOB_BuiltinDangerousPaths != nullptr) return;
  GLOB_BuiltinDangerousPaths = TreeOf(BuiltinList_DangerousPathKeys());
  GLOB_BuiltinClsids = TreeOf(BuiltinList_Clsids());
  GLOB_BuiltinInterfaceIds = TreeOf(BuiltinList_InterfaceIds());
  GLOB_BuiltinAppIds = TreeOf(BuiltinList_AppIds());
  GLOB_BuiltinInstallerComponentIds = TreeOf(BuiltinList_InstallerComponentIds());
  GLOB_BuiltinClassWords = TreeOf(BuiltinList_ClassWords());
  GLOB_BuiltinExeExtensions = TreeOf(BuiltinList_ExeExtensions());
  GLOB_BuiltinMimeTypes = TreeOf(BuiltinList_MimeTypes());
  GLOB_BuiltinCommonPathElems = TreeOf(BuiltinList_CommonPathElems());
  GLOB_BuiltinSkipSoftwareKeys = TreeOf(BuiltinList_SkipSoftwareKeys());
  GLOB_BuiltinGivenNames = TreeOf(BuiltinList_GivenNames());
  GLOB_BuiltinWindowsExeNames = TreeOf(BuiltinList_WindowsExeNames());
  GLOB_BuiltinClassesSubkeys = TreeOf(BuiltinList_ClassesSubkeys());
  GLOB_BuiltinGenericDataElems = TreeOf(BuiltinList_GenericDataElems());
  GLOB_BuiltinBadSearchElems = TreeOf(BuiltinList_BadSearchElems());

  // This vector owns the decoded characters that `special` views below. It must be complete before
  // the views are taken, because a later push_back could move the texts and leave the views
  // dangling.
  std::vector<Text> descrambled;
  for (TextView scrambled : BuiltinList_SpecialAppNamesMore()) descrambled.push_back(DescrambleDataString(scrambled));
  std::vector<TextView> special;
  AppendViews(special, BuiltinList_SpecialAppNames());
  special.insert(special.end(), descrambled.begin(), descrambled.end());
  GLOB_BuiltinSpecialAppNames = new TFastStringTree(std::span<const TextView>(special));

  // Both lists go into one tree, so a single look-up covers apps and games.
  std::vector<TextView> appsAndGames;
  AppendViews(appsAndGames, BuiltinList_WindowsAppNames());
  AppendViews(appsAndGames, BuiltinList_WindowsGames());
  GLOB_BuiltinWindowsAppsAndGames = new TFastStringTree(std::span<const TextView>(appsAndGames));

  // These three lists are stored as integer arrays, so they take the decoding route.
  GLOB_BuiltinCommonShortcutNames = TreeOfIntWords(BuiltinIntList_CommonShortcutNames());
  GLOB_BuiltinCommonExeNames = TreeOfIntWords(BuiltinIntList_CommonExeNames());
  GLOB_BuiltinCommonFileNames = TreeOfIntWords(BuiltinIntList_CommonFileNames());
}
