#pragma once
// Two normal forms the engine compares: a file name without its extension and
// a registry class name without its version number.
#include "foundation/text/FoldedKey.h"
#include "foundation/text/Text.h"

// "c:\a\b.tar.gz" -> "b.tar"; a name that is only an extension (".config") stays whole.
Text ExtractFileNameNoExt(TextView path);
// The same name as a view of `path`.
TextView ExtractFileNameNoExtView(TextView path);
// "Word.Document.8" -> "word.document"; "Foo.Bar.12" stays "foo.bar.12".
Text NormalizeProgID(TextView className);

// NormalizeProgID's answer held inline when short, for look-ups in fixed
// tables that the class passes make for every key: they then allocate nothing.
// A plain value: safe across threads. Not copied, so that its view stays its own.
class TProgIDKey {
 public:
  explicit TProgIDKey(TextView className);
  TProgIDKey(const TProgIDKey&) = delete;
  TProgIDKey& operator=(const TProgIDKey&) = delete;

  TextView View() const { return FView; }

 private:
  TLowerKey FLower;
  Text FCut;  // a name cut back from its version number
  TextView FView;
};
