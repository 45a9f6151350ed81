#pragma once
// An INI file held in memory: loaded whole, changed in memory, written whole.
// Sections and keys compare ignoring case. One instance per access; not shared
// between threads.
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"
#include "platform/Status.h"

class TMemIniFile {
 public:
  // Reads the file through the platform. A missing file gives an empty INI
  // (Status::Ok); a file that exists but cannot be read answers its status.
  platform::Status Load(TextView path);
  // How the loaded file was encoded: a byte-order mark selects UTF-8 (or
  // UTF-16 LE), anything else is text in the ANSI code page.
  TTextEncoding LoadedEncoding() const { return FEncoding; }

  bool ValueExists(TextView section, TextView key) const;
  Text ReadString(TextView section, TextView key, TextView defaultValue) const;
  void WriteString(TextView section, TextView key, TextView value);

  // The whole INI, one line per key, a blank line between sections.
  Text GetText() const;
  platform::Status UpdateFile(TextView path, TTextEncoding encoding) const;

 private:
  struct TEntry {
    Text Key;
    Text Value;
  };
  struct TSection {
    Text Name;
    std::vector<TEntry> Entries;
  };
  void SetText(TextView text);
  const TEntry* FindEntry(TextView section, TextView key) const;

  std::vector<TSection> FSections;
  TTextEncoding FEncoding = TTextEncoding::Ansi;
};
