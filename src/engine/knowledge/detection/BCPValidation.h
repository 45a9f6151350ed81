#pragma once
// The detection validation: the last gate before a found item is attributed to
// a program. Verdicts are remembered in GLOB_BCP_VerdictCache, which is never
// cleared; the programs' forms and names marks it reads are emptied when a scan
// starts (user-interface thread only).
#include <vector>

#include "engine/knowledge/detection/BCPAppView.h"
#include "engine/knowledge/detection/BCPNames.h"
#include "foundation/text/Text.h"

// Enters the programs' forms and names marks in the engine's register (start-up).
void BCP_RegisterValidationMemos();
bool BCP_IsValidDetectionForApp(TextView item, const TBCPAppView* app);
// Lets go of the forms kept for the program, unless another holds them: a
// program past its finishing is seldom asked about again, and the next forms
// made take their room.
void BCP_ReleaseProgramForms(const TBCPAppView& app);
bool BCP_IsValidDetection(TextView item, TextList names, TextView publisherEx);
// Whether the item's split yields no application-specific element; the split is
// the one the validation keeps for the last few items. Builds the tables first
// when they are not built.
bool BCP_ItemHasNoAppName(TextView item);
bool BCP_CheckDetectionRules(TextView b, TextView a, bool ms, bool pkg, TBCPNames r, TextView s);

// What the name variants depend on besides the names.
struct TBCPNameContext {
  Text Item;             // the item as passed in: bitness variants are kept only when it holds them
  Text A;                // the normalised item: whether bracket variants are looked for at all
  Text PublisherEx;
  Text SecondPublisher;  // a further common publisher among the names
  bool MS = false;
  bool Portable = false;
};

// The reference names of a program: its names and their variants, sorted
// ignoring case without duplicates.
std::vector<Text> BCP_ReferenceNames(TextList names, const TBCPNameContext& context);
// Whether the reference names depend on the normalised item `a` (its bitness
// marks) besides the program; when not, the context's Item and A do not matter.
bool BCP_ReferenceNamesDependOnItem(TextView a);
