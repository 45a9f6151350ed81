#pragma once
// What the portable finders share: the platform's folders, the name test
// before creating, and the creation of a portable program. User-interface
// thread only.
#include "engine/model/record/App.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// Whether the path lies inside the portable-apps platform's folder.
bool IsInPortablePlatform(TextView path);
// Whether the path names the portable-apps platform's folder anywhere.
bool NamesPortablePlatform(TextView path);
// The publisher known for the name; false when a program of that name and publisher exists.
bool IsNewPortableName(TextView name, Text& publisher);
// A program of type appPortable; nullptr when the name or publisher is refused.
TApp* CreatePortableProgram(TextView name, TextView publisher, const TStringList& paths, TextView callerID);
// CreatePortableProgram with the executable as its only path and its main executable.
void CreatePortableFromExe(TextView name, TextView publisher, TextView exe, TextView callerID);
