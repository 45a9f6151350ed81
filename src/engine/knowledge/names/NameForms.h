#pragma once
// Two normal forms the engine compares: a file name without its extension and
// a registry class name without its version number.
#include "foundation/text/Text.h"

// "c:\a\b.tar.gz" -> "b.tar"; a name that is only an extension (".config") stays whole.
Text ExtractFileNameNoExt(TextView path);
// "Word.Document.8" -> "word.document"; "Foo.Bar.12" stays "foo.bar.12".
Text NormalizeProgID(TextView className);
