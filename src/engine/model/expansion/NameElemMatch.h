#pragma once
// Loose equality of two name elements (folder names, shortcut names, words of
// a program's name), as the data expansion compares them. Stateless.
#include "foundation/text/Text.h"

// Equal ignoring case, or one the same as or a prefix element of the other
// once marks, "%20" tails and words such as "client" or "plugin" are cut;
// built-in technical terms never match.
bool IsSameNameElem(TextView a, TextView b);
// `y` equals `x` ignoring case, or starts with it and goes on after a
// character that is neither a letter nor a digit ("tool" and "tool-x").
bool IsSameOrPrefixElem(TextView x, TextView y);
