#pragma once
// Word breaks at case changes ("MyTool2Go" -> "My Tool2 Go"). Stateless.
#include "foundation/text/Text.h"

// A blank before every upper-case letter that follows a letter and, with
// `beforeNumbers`, before a digit that follows a letter; a blank left at the
// second position of a text longer than 3 characters is removed.
Text InsertSpacesAtCaseChanges(TextView text, bool beforeNumbers);
