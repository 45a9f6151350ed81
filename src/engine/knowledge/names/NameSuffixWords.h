#pragma once
// Words at the end of a program's name that say nothing about which program it is.
#include "foundation/text/Text.h"

// Legal forms and generic publisher words.
inline const Text kLegalFormWords[] = {
    u"inc",     u"ltd",      u"pty",          u"llc",          u"gmbh",          u"S.A",         u"and",
    u"s.r.o",   u"Pte.",     u"games",        u"corp",         u"corporation",   u"incorporated", u" Tech",
    u"international", u"Entertainment", u"Development Team", u"contributors", u"limited", u"company", u"enterprises",
    u"the",     u"Development Community", u"project", u"Technologies", u"foundation", u"software", u"systems",
    u"tm",      u"registered", u"trademark",  u"DevTeam",      u"team",          u"group"};
// Edition words.
inline const Text kEditionWords[] = {u"professional", u"pro",    u"Definitve edition", u"edition", u"beta",
                                     u"alpha",        u"release candidate", u"trial", u"home",    u"x64",
                                     u"x32",          u"release", u"free",   u"Software", u"Bundle"};
