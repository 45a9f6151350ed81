#pragma once
// The generic path form: one canonical text per place, in which paths and
// registry items are compared between programs. Drive "c", user folder "x",
// environment prefixes and short names expanded, system folders folded to
// system32, the current user's and configuration's hives folded to the machine
// hive, trailing arguments dropped. Case is kept outside the rewritten parts, so
// compare the forms ignoring case. Texts found to be in the form already are
// remembered in GLOB_GenericPathCache (user-interface thread only).
#include "foundation/text/Text.h"

// Cuts the junk around one path: leading words and marks, trailing marks, an
// icon index; with `quotesToBlanks` double quotes become blanks. Empty when
// fewer than 3 characters are left.
Text CleanPathString(TextView text, bool quotesToBlanks);
// The generic form of one path.
Text GetGenericPath_Single(TextView text);
// The generic form of a text that may hold a second path, such as a command
// line whose argument is a path.
Text GetGenericPath(TextView text);
// GetGenericPath as a view, for a caller done with the form before its next
// generic-form ask (which may drop the kept form it views): of `text`, of
// `room`, or of the kept forms.
TextView GenericPathView(TextView text, Text& room);
// GetGenericPath written into `out`, in its room; `text` must not view `out`.
void GenericPathInto(TextView text, Text& out);
