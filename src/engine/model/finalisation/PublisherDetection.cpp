// A publisher for a program that reached the end of the scan without one,
// from authoritative tables down to the program's own text files.
#include "engine/discovery/helpers/RegistryProperties.h"
#include "engine/discovery/helpers/TextFiles.h"
#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/facts/FileVersionFacts.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/CopyrightHolder.h"
#include "engine/knowledge/names/TermShapeTests.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/attribution/AttributionTerms.h"
#include "engine/model/finalisation/NameKeyedTables.h"
#include "engine/model/record/App.h"
#include "engine/model/store/AppxModelIDData.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

// Limit handed to SplitText, which bounds the words tested in a long text.
constexpr int32_t kMaxPublisherParts = 1024;
// Notices are looked for at the two ends of a text file; see GetPublisherFromTextFile.
constexpr int32_t kHeadLines = 6;
constexpr int32_t kTailLines = 5;

const Text kDocWords[] = {u"license", u"readme", u"copyright"};

constexpr TextView kDocFolders[] = {u"", u"license", u"readme", u"documentation", u"docs"};
constexpr TextView kDocNames[] = {u"license", u"readme", u"copyright"};
const Text kCompanyEndings[] = {u"inc",  u"ltd",        u"pty",          u"pte",        u"llc",      u"gmbh",
                                      u"S.A",  u"s.r.o",      u"software",     u"limited",    u"company",  u"foundation",
                                      u"technologies", u"Pte", u"S.à r.l",     u"S.a r.l",    u"S.à.r.l",  u"S.a.r.l",
                                      u"r.l",  u"corp",       u"corporation",  u"incorporated"};

Text FileBaseName(TextView path) {
  Text name = ExtractLastPathElement(path);
  const size_t dot = name.rfind(u'.');
  return dot == Text::npos ? name : name.substr(0, dot);
}

// The longest common publisher among the words, pairs and triples of the text.
Text LongestCommonPublisher(TextView text) {
  const TStringList parts = SplitText(u' ', text, true, true, kMaxPublisherParts);
  Text best;
  for (int32_t i = 0; i < parts.Count(); ++i) {
    const Text one = Trim(parts[i]);
    // Each word is tested alone and together with the one or two before it. For "acme photo tools"
    // the last round tries "tools", "photo tools" and "acme photo tools". The strict length test
    // keeps the earliest of equally long matches.
    Text candidates[3] = {one, i >= 1 ? Trim(parts[i - 1]) + u" " + one : Text(),
                          i >= 2 ? Trim(parts[i - 2]) + u" " + Trim(parts[i - 1]) + u" " + one : Text()};
    for (const Text& c : candidates)
      if (!c.empty() && Length(c) > Length(best) && IsCommonAppPublisher(c)) best = c;
  }
  return best;
}

}  // namespace

// Runs the sources in falling order of trust and goes on only while FAppPublisher is empty. The
// field is read again after each step instead of a result being returned, so a new step must
// report through SetPublisher and be placed by its reliability.
void TApp::FinalizeData_DetectPublisher() {
  if (!FAppPublisher.empty()) return;
  FinalizeData_DetectPublisher_Primary();
  if (FAppPublisher.empty()) FinalizeData_DetectPublisher_Main();
  if (FAppPublisher.empty()) {
    // The file name is appended directly, so FMainAppDir and the entries of FDirs must end in a
    // backslash. The main folder is read first, and the loop stops at the first manifest that
    // yields a publisher.
    if (!FMainAppDir.empty()) FinalizeData_DetectData_FromAppxManifest(FMainAppDir + u"AppxManifest.xml");
    for (int32_t i = 0; i < FDirs.Count() && FAppPublisher.empty(); ++i)
      FinalizeData_DetectData_FromAppxManifest(Text(FDirs[i]) + u"AppxManifest.xml");
    if (!FAppPublisher.empty()) return;
  }
  // The name goes first and the folder last; once one text gives a publisher, the others are
  // passed over.
  for (const Text* text : {&FAppName, &FPackageName1, &FPackageName2, &FPackageName3, &FMainAppDir})
    if (FAppPublisher.empty() && !text->empty()) FinalizeData_DetectPublisher_FromString(Text(*text));
  if (FAppPublisher.empty()) FinalizeData_DetectPublisher_FromAppX();
  if (!FAppPublisher.empty()) return;
  const int32_t blank = FastPosText(u" ", FAppNameNoVer);
  // Positions count from 1, so the first word needs at least three characters and the rest at
  // least four. "Acme Tool" just passes: the blank is at 5 and 9 - 5 = 4. Since a first word is
  // weak evidence, it must also end in "soft" or be a common publisher.
  if (blank >= 4 && Length(FAppNameNoVer) - blank >= 4) {
    const Text word = Trim(Copy(FAppNameNoVer, 1, blank - 1));
    if (IsValidAppPublisher(word) && (FastEndsText(u"soft", word) || IsCommonAppPublisher(word)))
      SetPublisher(word, u"FinalizeData_DetectPublisher-5");
  }
}

// Asks the tables by package name, then by program name, and returns at the first hit. The store
// and WMIC answers are taken when not empty, while the answer for the program name must also pass
// IsValidAppPublisher.
void TApp::FinalizeData_DetectPublisher_Primary() {
  const Text store =
      GetAppxModelIDData(u"GLOB_AppxModelIDToPub", PackageNameList());
  if (!store.empty()) return SetPublisher(store, u"FinalizeData_DetectPublisher_Primary-1");
  const Text known = GetPublisherForAppName(FAppName);
  if (IsValidAppPublisher(known)) return SetPublisher(known, u"FinalizeData_DetectPublisher_Primary-2");
  const std::pair<const Text*, TextView> names[] = {{&FAppName, u"FinalizeData_DetectPublisher_Primary-3"},
                                                    {&FAppNameNoVer, u"FinalizeData_DetectPublisher_Primary-4"},
                                                    {&FAppNameNoVerEx, u"FinalizeData_DetectPublisher_Primary-5"}};
  // The full name is tried before the two reduced ones, so an exact entry wins over one shared by
  // several versions.
  for (const auto& [name, caller] : names) {
    Text vendor;
    if (TryGetByName(*GLOB_WMIC_DATA_AppnameToPublisher, *name, vendor))
      return SetPublisher(vendor, caller);
  }
}

void TApp::FinalizeData_DetectPublisher_Main() {
  // Keeps the first answer: once a publisher is set, later calls do nothing.
  auto trySet = [this](const Text& publisher, TextView caller) {
    if (FAppPublisher.empty() && !publisher.empty()) SetPublisher(publisher, caller);
  };
  trySet(GetPublisherForAppName(FAppName), u"FinalizeData_DetectPublisher_Main x1");
  // The name without version is looked up only when it differs by more than case; otherwise it
  // would repeat the look-up above.
  if (FAppPublisher.empty() && !FastSameText(FAppNameNoVer, FAppName))
    trySet(GetPublisherForAppName(FAppNameNoVer), u"FinalizeData_DetectPublisher_Main x2");

  if (FAppPublisher.empty() && FAppTypeForced == TAppType::appBigFishGame && !FMainAppDir.empty()) {
    // For a main folder "C:\Games\Foo\" this is "C:\Games\Foo\Foo_data\app.info".
    const Text info = FMainAppDir + ExtractLastPathElement(FMainAppDir) + u"_data\\app.info";
    if (FileExistsCached(info)) {
      TStringList lines;
      lines.SetText(Trim(ReadTextFile(info)));
      const Text names[] = {FAppName, FAppNameNoVer, FAppNameNoVerEx};
      // The file must hold exactly two lines, publisher and then program name. The second has to
      // equal one of the program's names before the first is believed, which keeps out a file that
      // belongs to another program. Trimming the text beforehand stops blank lines at its ends
      // from spoiling the count.
      if (lines.Count() == 2 && FastSameTextAny(Trim(lines[1]), names) &&
          IsValidAppPublisher(Trim(lines[0])))
        SetPublisher(Trim(lines[0]), u"FinalizeData_DetectPublisher_Main x3");
    }
  }
  if (FAppPublisher.empty()) {
    const Text store = GetAppxModelIDData(u"GLOB_AppxModelIDToPub",
                                          PackageNameList());
    if (IsValidAppPublisher(store)) SetPublisher(store, u"FinalizeData_DetectPublisher_Main x4");
  }
  for (int32_t i = 0; i < FRegKeys.Count() && FAppPublisher.empty(); ++i) {
    // Keys outside a Software branch are not read for a publisher.
    if (!FastContainsText(u"\\Software\\", FRegKeys[i])) continue;
    const Text publisher = ReadRegDataEx(FRegKeys[i], 3);
    if (IsValidAppPublisher(publisher)) SetPublisher(publisher, u"FinalizeData_DetectPublisher_Main x5");
  }
  for (int32_t i = 0; i < FFiles.Count() && FAppPublisher.empty(); ++i) {
    const Text file = FFiles[i];
    if (!FastEndsText(u".txt", file)) continue;
    const Text base = FileBaseName(file);
    if (!FastContainsAnyText(kDocWords, base) && !FastStartsText(base, u"readme") &&
        !FastEndsText(base, u"readme"))
      continue;
    // The text file may yield a holder that is no valid publisher, so the answer is tested here,
    // and the loop goes on to the next file if it fails.
    const Text publisher = GetPublisherFromTextFile(file);
    if (IsValidAppPublisher(publisher)) SetPublisher(publisher, u"FinalizeData_DetectPublisher_Main x6");
  }
  if (FAppPublisher.empty() && !FMainAppDir.empty()) {
    for (TextView folder : kDocFolders) {
      // The empty first entry of kDocFolders stands for the main folder itself, which is therefore
      // searched before its subfolders.
      const Text d = folder.empty() ? FMainAppDir : FMainAppDir + Text(folder) + u"\\";
      for (TextView b : kDocNames) {
        // For a program "Foo" and the word "license" these are "license.txt", "Foo_license.txt"
        // and "license_Foo.txt". The order of folders, words and patterns decides which file wins,
        // as the first valid publisher ends the method.
        const std::pair<Text, TextView> files[] = {
            {d + Text(b) + u".txt", u"FinalizeData_DetectPublisher_Main x8"},
            {d + FAppNameNoVer + u"_" + Text(b) + u".txt", u"FinalizeData_DetectPublisher_Main x9"},
            {d + Text(b) + u"_" + FAppNameNoVer + u".txt", u"FinalizeData_DetectPublisher_Main x10"}};
        for (const auto& [file, caller] : files) {
          if (!FileExistsCached(file)) continue;
          const Text publisher = GetPublisherFromTextFile(file);
          if (IsValidAppPublisher(publisher)) SetPublisher(publisher, caller);
          if (!FAppPublisher.empty()) return;
        }
      }
    }
  }
  // The company name in the main executable is asked last, after the text files.
  if (FAppPublisher.empty() && !FMainExeFile.empty()) {
    const Text publisher = GetPublisherFromExeFile(FMainExeFile);
    if (IsValidAppPublisher(publisher)) SetPublisher(publisher, u"FinalizeData_DetectPublisher_Main x11");
  }
}

// Looks for a known publisher inside a name or path. A text that starts with "microsoft" is
// settled at once, without the word search.
void TApp::FinalizeData_DetectPublisher_FromString(TextView text) {
  if (FastStartsText(u"microsoft", text))
    return SetPublisher(u"Microsoft Corporation", u"FinalizeData_DetectPublisher_FromString x1");
  const Text work = IsValidFilePath(text, false, false) ? GetGenericPath(text) : Trim(text);
  Text best = LongestCommonPublisher(work);
  // The second search runs on a copy with other characters made blanks, so a publisher joined to
  // its neighbours by punctuation can be found as a word. It replaces the first result only when
  // it is longer.
  const Text second = LongestCommonPublisher(ReplaceNonLettersPlus(work, u' '));
  if (Length(second) > Length(best)) best = second;
  if (IsValidAppPublisher(best)) SetPublisher(best, u"FinalizeData_DetectPublisher_FromString x2");
}

// Takes the publisher from the part of a package id before its first dot. For
// "ExampleSoftware.Player" the dot is at 16 and the candidate is the 15 characters before it.
void TApp::FinalizeData_DetectPublisher_FromAppX() {
  for (const Text& id : FAllAppxIDs_Main) {
    const int32_t dot = FastPosText(u".", id);
    if (dot < 5) continue;
    Text candidate = TrimToAlphaNum(Copy(id, 1, dot - 1), false);
    // A part without a company ending is as likely a product name or an account id, so it is
    // passed over, as is one that is short or starts with three digits.
    if (Length(candidate) < 5 || IsAllDigits(Copy(candidate, 1, 3)) || !FastEndsWithAnyText(kCompanyEndings, candidate))
      continue;
    // Spaces go in after the ending was tested and before validation, so the publisher is judged
    // in the form in which it is stored.
    if (IsCamelCaseName(candidate)) candidate = InsertSpacesAtCaseChanges(candidate, false);
    if (IsValidAppPublisher(candidate)) return SetPublisher(candidate, u"FinalizeData_DetectPublisher_FromAppX");
  }
}

Text TApp::GetPublisherFromExeFile(TextView exe) {
  if (!FileExistsCached(exe)) return Text();
  const Text company = GetFileCompanyNameCached(exe);
  return IsValidAppPublisher(company) ? company : Text();
}

Text TApp::GetPublisherFromTextFile(TextView file) {
  Text cached;
  if (GLOB_DetectPubFromFile->TryGetValue(file, cached)) return cached;
  Text answer;
  if (FastEndsText(u".txt", file) && FileExistsCached(file)) {
    TStringList lines;
    lines.SetText(ReadTextFile(file));
    const int32_t count = lines.Count();
    if (count > kTailLines) {
      for (int32_t i = 0; i < count; ++i) {
        // With 20 lines, indexes 0 to 5 and 15 to 19 are read. With 11 or fewer the two ranges
        // meet and no line is skipped; files of five lines or fewer were ruled out above.
        if (i >= kHeadLines && i < count - kTailLines) continue;
        const Text line = Trim(lines[i]);
        // The line is trimmed, so the blank in the search text means that something must follow
        // the word.
        const int32_t at = FastPosText(u"Copyright ", line);
        if (at == 0) continue;
        // Text before the word is cut off. An invalid holder does not end the search: a later line
        // may overwrite it.
        answer = ExtractPublisherFromCopyright(Trim(CopyFrom(line, at)));
        if (IsValidAppPublisher(answer)) break;
      }
    }
  }
  GLOB_DetectPubFromFile->AddValue(file, answer);
  return answer;
}
