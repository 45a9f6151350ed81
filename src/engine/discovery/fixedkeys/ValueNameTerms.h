#pragma once
// The terms that a value name of the usage and startup keys gives: a path
// without its file's extension, a package id's name, a known-folder path, or
// a name cleaned of the registry's and the shell's decorations. Stateless.
#include "foundation/text/Text.h"

// "C:\Program Files\Acme\Tool\tool.exe" is "C:\Program Files\Acme\Tool\tool";
// a "." in a folder's name is kept.
Text PathWithoutExtension(TextView path);
// "appxq1w2e3.r4_x" is "appxqw".
Text PackageIdTerm(TextView name);
// "{6D809377-...}\Acme\acme.exe" is "c:\program files\Acme\acme.exe" whatever the
// id; empty for another shape.
Text KnownFolderProgramTerm(TextView name);
// A value name cleaned for its program's name: no registry prefixes, link
// endings or doubled extensions, and nothing after the executable.
Text CleanedValueName(TextView name);
