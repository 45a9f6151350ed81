#pragma once
// Whether a file or folder name can identify a program: a name that is too
// generic (setup, x64, a language folder, a version, a size, a hex id, a user
// SID, a short name) would tie unrelated data to a program.
#include "foundation/text/Text.h"

bool IsInvalidDataElem(TextView elem);

// The punctuation the term rules strip from a term's ends; the second set adds
// digits and the plural "s", stripped from the end only.
inline constexpr char16_t kTermPunctuation[] = u" `~\"?!|\\/()<>[]$@%:;.,-_";
inline constexpr char16_t kTermTailPunctuation[] = u" `~\"?!|\\/()<>[]$@%:;.,-_0123456789sS";

// A generic path element or a generic word of the built-in sets.
bool IsGenericElemOrWord(TextView text);
