/*
 * Holds an INI file as its raw lines plus an index of sections and entries that point at those
 * lines by position. Load picks a decoding from the first bytes and SetText builds the index.
 * WriteString changes only entries, and GetText merges them back into the raw lines. UpdateFile
 * encodes that text and writes it unless the file already holds the same bytes. Positions are used
 * instead of pointers because the lists grow; entries are not removed one by one, only Load clears
 * them.
 */
#include "settings/MemIniFile.h"

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "platform/Utf16Bytes.h"

namespace {

bool StartsWith(const std::string& bytes, std::string_view prefix) { return bytes.compare(0, prefix.size(), prefix) == 0; }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A lone surrogate has no UTF-8 form: such text cannot be written back as read.
bool SurrogatesPaired(TextView text) {
  // A high unit followed by a low one is skipped as a pair: D83D DE00 passes, while DE00 D83D
  // fails at its first unit.
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
      ++i;
    else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i]))
      return false;
  }
  return true;
}

// The text of `bytes`; `exact` says whether every byte was understood.
Text DecodeUtf16(std::string_view bytes, platform::ByteOrder order, bool& exact) {
  Text text = platform::TextFromUtf16Bytes(bytes.data(), bytes.size(), order);
  // An odd byte count leaves half a unit over, so such a file can't be reproduced from its text.
  exact = bytes.size() % 2 == 0 && SurrogatesPaired(text);
  return text;
}

}  // namespace

platform::Status TMemIniFile::Load(TextView path) {
  *this = TMemIniFile();
  std::string bytes;
  const platform::Status status = platform::Current().files().ReadFileBytes(path, bytes);
  // No path or bytes are remembered here, so the first UpdateFile has nothing to compare with and
  // writes.
  if (status == platform::Status::NotFound) return platform::Status::Ok;
  if (status != platform::Status::Ok) return status;

  auto& environment = platform::Current().environment();
  const std::string_view all(bytes);
  Text text;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    FEncoding = TTextEncoding::Utf8Bom;
    auto decoded = Utf8ToText(all.substr(3));
    // A marked file that is not UTF-8 after all is still read, character by character.
    FDecodedExactly = decoded.has_value();
    text = decoded ? *decoded : environment.AnsiToText(bytes.substr(3));
  } else if (StartsWith(bytes, "\xFF\xFE")) {
    // The value names the encoding for writing back. FLoadedBytes keeps the UTF-16 bytes, so a
    // later UTF-8 write differs from them and is not skipped.
    FEncoding = TTextEncoding::Utf8Bom;
    text = DecodeUtf16(all.substr(2), platform::ByteOrder::LittleEndian, FDecodedExactly);
  } else if (StartsWith(bytes, "\xFE\xFF")) {
    FEncoding = TTextEncoding::Utf8Bom;
    text = DecodeUtf16(all.substr(2), platform::ByteOrder::BigEndian, FDecodedExactly);
  } else {
    text = environment.AnsiToText(bytes);
    // The ANSI reading is proved by a round trip: only if the text turns back into the very same
    // bytes may the file be rewritten.
    FDecodedExactly = environment.TextToAnsi(text) == bytes;
  }
  SetText(text);
  FLoadedPath = Text(path);
  // Has to follow the decoding, since `all` is a view into `bytes`.
  FLoadedBytes = std::move(bytes);
  return platform::Status::Ok;
}

// The reference points into FSections, and a later call that adds a section may move it. The first
// spelling of a name is kept, and a repeated header in another case finds the same section.
TMemIniFile::TSection& TMemIniFile::SectionFor(TextView name) {
  auto [it, added] = FSectionIndex.try_emplace(FastLowerCase(name), FSections.size());
  if (added) FSections.push_back(TSection{Text(name), kNoLine, {}, {}});
  return FSections[it->second];
}

void TMemIniFile::SetText(TextView text) {
  TStringList lines;
  lines.SetText(text);
  FLines.reserve(lines.Count());
  int32_t current = -1;
  for (const Text& raw : lines) {
    // The two -1 mark a line without an entry. Comments, headers, repeated keys and lines before
    // the first section keep them and are written back raw.
    TLine& stored = FLines.emplace_back(TLine{raw, -1, -1});
    const size_t at = FLines.size() - 1;
    const Text line = Trim(raw);
    if (line.empty() || line.front() == u';') continue;
    // `[Main]` has 6 characters, so 4 are taken from position 1. A lone `[` fails the test for the
    // closing bracket.
    if (line.front() == u'[' && line.back() == u']') {
      TSection& section = SectionFor(TextView(line).substr(1, line.size() - 2));
      // A section that occurs twice ends at its later header, so new keys go to the later block.
      section.LastLine = at;
      current = static_cast<int32_t>(&section - FSections.data());
      continue;
    }
    const size_t eq = line.find(u'=');
    if (current < 0 || eq == TextView::npos) continue;
    TSection& section = FSections[static_cast<size_t>(current)];
    const Text key = Trim(TextView(line).substr(0, eq));
    // The first of two equal keys is the one that reads; the later line stays as it is.
    auto [it, added] = section.EntryIndex.try_emplace(FastLowerCase(key), section.Entries.size());
    if (!added) continue;
    // The value keeps blanks after the equals sign: ` Color = red ` gives the key `Color` and the
    // value ` red`.
    section.Entries.push_back(TEntry{key, line.substr(eq + 1), at, false});
    section.LastLine = at;
    stored.Section = current;
    stored.Entry = static_cast<int32_t>(it->second);
  }
}

// The pointer leads into a vector that WriteString may grow, so use it before the next write.
const TMemIniFile::TEntry* TMemIniFile::FindEntry(TextView section, TextView key) const {
  auto s = FSectionIndex.find(FoldedQuery{section});
  if (s == FSectionIndex.end()) return nullptr;
  const TSection& found = FSections[s->second];
  auto e = found.EntryIndex.find(FoldedQuery{key});
  return e == found.EntryIndex.end() ? nullptr : &found.Entries[e->second];
}

bool TMemIniFile::ValueExists(TextView section, TextView key) const { return FindEntry(section, key) != nullptr; }

Text TMemIniFile::ReadString(TextView section, TextView key, TextView defaultValue) const {
  const TEntry* e = FindEntry(section, key);
  // The default is for a missing key only; a key present with no value gives empty text.
  return e ? e->Value : Text(defaultValue);
}

void TMemIniFile::WriteString(TextView section, TextView key, TextView value) {
  // A line break in a value would split it into lines of its own on the next load.
  Text clean(value);
  // Each break character becomes one blank, so a CR LF pair turns into two.
  for (char16_t& c : clean)
    if (c == u'\r' || c == u'\n') c = u' ';
  TSection& target = SectionFor(section);
  // An existing entry keeps its line and the spelling of its key; only a new one takes the
  // caller's spelling and has no line yet.
  auto [it, added] = target.EntryIndex.try_emplace(FastLowerCase(key), target.Entries.size());
  if (added) target.Entries.push_back(TEntry{Text(key), {}, kNoLine, false});
  TEntry& entry = target.Entries[it->second];
  entry.Value = std::move(clean);
  // Set even when the value is unchanged. The line is then rebuilt as key=value, which drops
  // blanks around the key.
  entry.Written = true;
}

void TMemIniFile::AppendEntry(Text& text, const TEntry& e) { text += e.Key + u"=" + e.Value + u"\r\n"; }

Text TMemIniFile::GetText() const {
  // New keys follow the last line of their section that was read.
  std::vector<std::vector<size_t>> sectionsEndingAt(FLines.size());
  for (size_t s = 0; s < FSections.size(); ++s)
    if (FSections[s].LastLine != kNoLine) sectionsEndingAt[FSections[s].LastLine].push_back(s);

  Text text;
  for (size_t i = 0; i < FLines.size(); ++i) {
    const TLine& line = FLines[i];
    const TEntry* entry = line.Section < 0 ? nullptr : &FSections[static_cast<size_t>(line.Section)].Entries[static_cast<size_t>(line.Entry)];
    // Unwritten entries go out raw, which preserves their original spacing.
    if (entry && entry->Written)
      AppendEntry(text, *entry);
    else
      text += line.Raw + u"\r\n";
    // With `[A]`, `x=1`, a blank line and `[B]`, a new key of A lands right after `x=1`, ahead of
    // the blank line.
    for (size_t s : sectionsEndingAt[i])
      for (const TEntry& e : FSections[s].Entries)
        if (e.Line == kNoLine) AppendEntry(text, e);
  }
  for (const TSection& section : FSections) {
    // What remains are sections made by WriteString, appended in the order they were created.
    if (section.LastLine != kNoLine) continue;
    // Each line above ends in CR LF, so one more makes the blank line; none is added when the text
    // is empty or already ends in one.
    if (!text.empty() && !(text.size() >= 4 && TextView(text).substr(text.size() - 4) == u"\r\n\r\n")) text += u"\r\n";
    text += u"[" + section.Name + u"]\r\n";
    for (const TEntry& e : section.Entries) AppendEntry(text, e);
  }
  return text;
}

// The caller chooses the encoding; the loaded one is not applied by itself.
platform::Status TMemIniFile::UpdateFile(TextView path, TTextEncoding encoding) const {
  if (!FDecodedExactly) return platform::Status::Failed;
  const Text text = GetText();
  std::string bytes;
  switch (encoding) {
    case TTextEncoding::Utf8Bom: bytes = "\xEF\xBB\xBF" + TextToUtf8(text); break;
    case TTextEncoding::Utf8: bytes = TextToUtf8(text); break;
    case TTextEncoding::Ansi: bytes = platform::Current().environment().TextToAnsi(text); break;
  }
  // Skips only for the same path text and the same bytes; a copy to another path is written each
  // time.
  if (FLoadedBytes && *FLoadedBytes == bytes && FLoadedPath == path) return platform::Status::Ok;
  const platform::Status written = platform::Current().files().WriteFileBytes(path, bytes);
  // What the file holds now, so that a later write of the loaded bytes is not skipped.
  if (written == platform::Status::Ok && FLoadedPath == path) FLoadedBytes = std::move(bytes);
  return written;
}
