#pragma once
// The fixed word lists of the name and publisher set-up, in their order. The
// legal-form and edition words are those of the name rules (NameSuffixWords.h).
#include "engine/knowledge/names/NameSuffixWords.h"
#include "foundation/text/Text.h"

inline const Text kTrademarkMarks[] = {u"\u00AE", u"\u00A9", u"\u2122", u"(R)", u"(TM)"};
inline const Text kSecondEditionWords[] = {u"advanced", u"ultimate", u"professional", u"pro",
                                           u"client",   u"server",   u"runtime"};
// Legal forms that a publisher writes after a comma ("Foo, Inc.").
inline const Text kCommaLegalForms[] = {
    u"inc",   u"ltd",     u"pty",          u"pte",        u"llc",     u"gmbh",         u"S.A",     u"s.r.o",
    u"software", u"limited", u"company",   u"foundation", u"technologies", u"Pte",     u"S.\u00E0 r.l", u"S.a r.l",
    u"S.\u00E0.r.l", u"S.a.r.l", u"r.l",   u"corp",       u"corporation", u"incorporated"};
// Names whose words belong together: the display name is never split into words.
inline const Text kNoWordSplitNames[] = {u"Microsoft", u"Notepad", u"Paint", u"Office", u"PHP", u"Python"};
// Characters that do not belong in a reduced name.
inline constexpr char16_t kUnfitNameChars[] = u"\\/:*!?";
// Stripped from both ends of a publisher.
inline constexpr char16_t kPublisherEndChars[] = u" ,.\"\\|/!?*-=";
