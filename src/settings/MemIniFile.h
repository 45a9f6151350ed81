#pragma once
// An INI file held in memory: loaded whole, changed in memory, written whole.
// Sections and keys compare ignoring case. Lines it does not change (comments,
// other lines, keys not written) are written back as they were read. One
// instance per access; not shared between threads.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/text/FoldedTextHash.h"
#include "foundation/text/Text.h"
#include "platform/Status.h"

class TMemIniFile {
 public:
  // Reads the file through the platform. Only a file that surely is not there
  // gives an empty INI (Status::Ok); one that cannot be read, or whose presence
  // cannot be told, answers its status and must not be replaced.
  platform::Status Load(TextView path);
  // How the loaded file was encoded: a byte-order mark selects UTF-8 (or
  // UTF-16, little or big endian), anything else is text in the ANSI code page.
  // UTF-16 is written back as UTF-8 with a mark.
  TTextEncoding LoadedEncoding() const { return FEncoding; }

  bool ValueExists(TextView section, TextView key) const;
  Text ReadString(TextView section, TextView key, TextView defaultValue) const;
  void WriteString(TextView section, TextView key, TextView value);

  // The whole INI; a new section follows a blank line.
  Text GetText() const;
  // Refuses (Status::Failed) to write a loaded file whose bytes did not decode
  // exactly: writing it back would lose what could not be read. The file it
  // was loaded from, already holding the bytes, is not written again.
  platform::Status UpdateFile(TextView path, TTextEncoding encoding) const;

 private:
  static constexpr size_t kNoLine = static_cast<size_t>(-1);
  struct TEntry {
    Text Key;
    Text Value;
    size_t Line = kNoLine;  // the line it was read from; kNoLine for a new key
    bool Written = false;
  };
  using TIndex = std::unordered_map<Text, size_t, FoldedTextHash, FoldedTextEqual>;
  struct TSection {
    Text Name;
    size_t LastLine = kNoLine;  // the line after which new keys go; kNoLine for a new section
    std::vector<TEntry> Entries;
    TIndex EntryIndex;  // lower-case key -> position in Entries
  };
  struct TLine {
    Text Raw;
    int32_t Section = -1;  // the entry this line holds, if any
    int32_t Entry = -1;
  };
  void SetText(TextView text);
  TSection& SectionFor(TextView name);
  const TEntry* FindEntry(TextView section, TextView key) const;
  static void AppendEntry(Text& text, const TEntry& e);

  std::vector<TLine> FLines;
  std::vector<TSection> FSections;
  TIndex FSectionIndex;  // lower-case name -> position in FSections
  TTextEncoding FEncoding = TTextEncoding::Ansi;
  bool FDecodedExactly = true;
  // The file as read, if there was one: a write of the same bytes would only
  // cost the durable write's disk flushes.
  Text FLoadedPath;
  mutable std::optional<std::string> FLoadedBytes;
};
