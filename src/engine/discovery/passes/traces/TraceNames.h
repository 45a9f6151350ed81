#pragma once
// Reading a program's name out of the names Windows gives to the traces it
// keeps of programs: crash-report folders, temp files, search icon-cache
// files, scheduled tasks and prefetch files, installer-cache folders. Every
// routine is pure.
#include <vector>

#include "foundation/text/Text.h"

// The terms a crash-report folder's name ("AppCrash_foo.exe_1a2b...") gives, in
// the order they are tried; FExeName is empty when the name holds no ".exe".
struct TWerReportTerms {
  Text FExeName;      // "foo.exe", without the report kind
  Text FAfterFirstUnderscore;  // the executable name after its first "_"; empty when it has none
  Text FAppName;      // the executable name without ".exe", cut to letters and digits
};
TWerReportTerms WerReportTerms(TextView folderName);

// A temp file's name without extension, cut to letters and digits at both
// ends, and the same name before a "[" that follows its first character
// (a copy number: "setup[1]").
struct TTempFileTerms {
  Text FName;
  Text FNameBeforeBracket;
};
TTempFileTerms TempFileTerms(TextView fileNameNoExt);
// A temp folder's last element cut to letters and digits at both ends.
Text TempFolderTerm(TextView folder);

// What an icon-cache file's name (without extension) says of its program: the
// name with ids, web prefixes and suffixes and an encoded extension removed;
// empty when the file stands for Windows itself or nothing usable is left.
Text IconCacheName(TextView fileNameNoExt);
// The folder an encoded path ("c__program files_acme_acme") stands for
// ("c:\program files\acme\acme"); empty when the name encodes no path.
Text IconCacheEncodedPath(TextView name);
// The executable's stem (a trailing "exe" removed) and its words of letters,
// digits, "+" and "-".
Text IconCacheExeStem(TextView name);
std::vector<Text> IconCacheWords(TextView stem);

// The program a scheduled task's or a prefetch file's name (without extension)
// names: "FOO.EXE-1A2B3C4D" gives "FOO", "Foo Update Shortcut" gives "Foo
// Update"; empty for an ".mkd" name.
Text WindowsTraceName(TextView fileNameNoExt);

// The product code's form in the Windows Installer's product keys ("{GUID}"
// with each group's characters reversed, the last two groups byte by byte);
// empty unless the text is a braced GUID.
Text PackedProductCode(TextView guid);

// The names that a folder's path carries at element boundaries: a whole
// element, or an element's start or end next to a character that is neither a
// letter nor a digit ("Admin" is not in "\Administrator\"). A name whose only
// places lie inside a longer name's place ("Foo" in "\Foo Tools\" beside
// "Foo Tools") is left out. Case is ignored; the names keep their order.
std::vector<Text> NamesInPath(TextView path, const std::vector<Text>& names);
