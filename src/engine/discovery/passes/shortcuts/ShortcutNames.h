#pragma once
// What a shortcut's name and target, and a folder under a program root, say
// of the program they belong to. Every routine is pure.
#include "foundation/text/Text.h"

// A shortcut's name without what is not a letter at its ends, a leading
// "start " and a trailing " shortcut" ("Start Acme Writer Shortcut (2)" gives
// "Acme Writer").
Text CleanShortcutName(TextView name);
// The name a target in the search's icon cache ("...\appiconcache\{GUID}name")
// carries after its first "}" (else after its last backslash); empty when
// nothing stands after the first character.
Text IconCacheTargetName(TextView target);

// The two folder names below a program root that may name a program:
// "c:\program files\acme\writer\bin\" under "c:\program files\" gives "acme"
// and "writer". FFirst is empty when the folder is the root itself or not
// below it; FSecond when there is no second element.
struct TProgramFolderNames {
  Text FFirst;
  Text FSecond;
};
TProgramFolderNames ProgramFolderNames(TextView folder, TextView root);
