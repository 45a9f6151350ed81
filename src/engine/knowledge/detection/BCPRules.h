#pragma once
// The rules of the detection validation's chain. B is the item's application
// part (backslashes doubled), A the normalised item, R the reference names of
// the program (sorted, no duplicates) and S those names joined by blanks,
// lower-cased. True lets the item pass a rule; a rule with a Decided output
// settles the chain when it sets it. All comparisons ignore case. A run of
// the chain keeps what it finds in the item's texts in a survey scope.
#include "engine/knowledge/detection/BCPItemSurvey.h"
#include "engine/knowledge/detection/BCPNames.h"
#include "foundation/text/Text.h"

// Browsers whose keys name the extension hosts of other programs.
inline const Text kBCPBrowsers[] = {u"Firefox", u"Opera", u"Brave", u"Chrome", u"Edge", u"Google", u"Mozilla"};
// Marks of a backup copy, which may carry another program's reserved word.
inline const Text kBCPBackupMarks[] = {u"_bak", u".bak", u"backup"};
// Parts of the paths of program files and of the system's own stores.
inline const Text kBCPSystemPathParts[] = {u"program file",
                                           u"\\PushNotifications\\Backup\\",
                                           u"\\ApplicationsEx\\",
                                           u"\\BackgroundAccessApplications\\",
                                           u"\\windowsapps\\",
                                           u"\\progids\\",
                                           u"\\packagerepository\\",
                                           u"\\apprepository\\",
                                           u"\\packages\\",
                                           u"\\indexeddb\\",
                                           u"\\muicache\\",
                                           u"Installer\\Folders"};

// Text occurs in some element of Arr; Text equals some element of Arr.
bool BCP_ContainsAnyOf(TextView text, TBCPNames arr);
bool BCP_SameAsAnyOf(TextView text, TBCPNames arr);

// Rules over the knowledge tables.
bool BCP_IsValidDetection_by_ART(TextView b, TBCPNames r);
bool BCP_IsValidDetection_by_RTRA(TextView b, TBCPNames r);
bool BCP_IsValidDetection_by_RTRM(TextView b, TBCPNames r);
bool BCP_IsValidDetection_by_RTCB(TextView b, TBCPNames r);
bool BCP_IsValidDetection_by_CommonApps(TextView b, TextView s);

// Items known by their place not to belong, or to belong, to the program.
bool BCP_IsAlreadyInvalidDetection(TextView b, TextView a, bool pkg, TBCPNames r, TextView s);
bool BCP_IsAlreadyValidDetection(TextView b, TextView a, bool pkg, TBCPNames r, TextView s);

// Temporary, Windows and system-store folders.
bool BCP_IsValidDetection_by_SpecialT(TextView b, TextView a, TBCPNames r, TextView s, bool& decided);
bool BCP_IsValidDetection_by_SpecialW(TextView b, TextView a, TBCPNames r, TextView s, bool ms, bool& decided);
bool BCP_IsValidDetection_by_SCD(TextView b, TextView a, bool ms, bool pkg, TBCPNames r, TextView s, bool& skipRTRA);
bool BCP_HasSystemPathPart(TextView text);

// Name forms and editions.
// Some name of R follows a backslash in W (and, when `closed`, a backslash follows it).
bool BCP_NamesAnyAfterBackslash(TextView w, TBCPNames r, bool closed);
Text BCP_RemoveBitnessMarks(TextView text);
bool BCP_IsValidDetection_by_AppSuffix(TextView b, TBCPNames r, TextView s);
bool BCP_IsValidDetection_by_SpecialK(TextView b, TextView s, bool& decided);
bool BCP_IsValidDetection_by_SpecialP(TextView b, TextView s, bool& decided);
