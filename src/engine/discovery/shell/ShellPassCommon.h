#pragma once
// Small pieces the shell passes share. Stateless; user-interface thread only.
#include <vector>

#include "engine/discovery/registry/RegistryPass.h"
#include "foundation/text/Text.h"

// The file-type keys under each user root, then the machine's.
std::vector<TRegPlace> FileTypePlaces();
// Whether the key has a value of that name (case ignored).
bool KeyHasValue(platform::RegRoot root, TextView path, TextView name);
// The first ".file." becomes "." ("Acme.Writer.file.12" gives "Acme.Writer.12").
Text WithoutFileInfix(TextView progID);
// The parts between blanks, none empty.
std::vector<Text> BlankSeparatedWords(TextView text);
