/*
 * Parses INI text into ordered sections and entries, and turns them back into text. Load detects
 * the encoding from the first bytes, decodes the file and passes the text to SetText; UpdateFile
 * goes the other way through GetText. Reads and writes in between touch memory only, so a change
 * reaches the disk only with UpdateFile. Comments and lines that are neither a section nor a key
 * are not kept, and are therefore gone from a file that is written back.
 */
#include "ui/settings/MemIniFile.h"

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"

namespace {

bool StartsWith(const std::string& bytes, std::string_view prefix) { return bytes.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

platform::Status TMemIniFile::Load(TextView path) {
  // Cleared before anything can fail, so after a missing or unreadable file no entries of an
  // earlier load remain.
  FSections.clear();
  FEncoding = TTextEncoding::Ansi;
  auto& files = platform::Current().files();
  if (!files.FileExists(path)) return platform::Status::Ok;
  std::string bytes;
  const platform::Status status = files.ReadFileBytes(path, bytes);
  if (status != platform::Status::Ok) return status;

  Text text;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    FEncoding = TTextEncoding::Utf8Bom;
    auto decoded = Utf8ToText(std::string_view(bytes).substr(3));
    // A marked file that is not UTF-8 after all is still read, character by character.
    text = decoded ? *decoded : platform::Current().environment().AnsiToText(bytes.substr(3));
  } else if (StartsWith(bytes, "\xFF\xFE")) {
    FEncoding = TTextEncoding::Utf8Bom;  // written back as UTF-8 with a mark, which every reader accepts
    // Two bytes make one character, low byte first: 41 00 gives U+0041. An odd byte at the end is
    // dropped.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      text.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
  } else {
    text = platform::Current().environment().AnsiToText(bytes);
  }
  SetText(text);
  return platform::Status::Ok;
}

void TMemIniFile::SetText(TextView text) {
  TStringList lines;
  lines.SetText(text);
  TSection* current = nullptr;
  for (const Text& raw : lines) {
    const Text line = Trim(raw);
    if (line.empty() || line.front() == u';') continue;
    if (line.front() == u'[' && line.back() == u']') {
      const Text name = line.substr(1, line.size() - 2);
      current = nullptr;
      // A section that appears twice is continued, not added again, so its later keys join the
      // first one.
      for (TSection& s : FSections)
        if (!current && FastSameText(s.Name, name)) current = &s;
      // Growing the vector can move the sections, but `current` is set anew from the result, so no
      // old pointer is used.
      if (!current) current = &FSections.emplace_back(TSection{Text(name), {}});
      continue;
    }
    const size_t eq = line.find(u'=');
    // Keys ahead of the first section header have no place to go and are skipped.
    if (!current || eq == TextView::npos) continue;
    // Only the first "=" divides: "Name = a=b" gives the key "Name" and the value " a=b", with its
    // leading blank kept.
    const Text key = Trim(line.substr(0, eq));
    bool known = false;
    for (const TEntry& e : current->Entries) known = known || FastSameText(e.Key, key);
    // The first of two equal keys is the one that reads.
    if (!known) current->Entries.push_back({Text(key), Text(line.substr(eq + 1))});
  }
}

// The pointer leads into the vectors and holds only until the next load or write.
const TMemIniFile::TEntry* TMemIniFile::FindEntry(TextView section, TextView key) const {
  for (const TSection& s : FSections) {
    if (!FastSameText(s.Name, section)) continue;
    for (const TEntry& e : s.Entries)
      if (FastSameText(e.Key, key)) return &e;
  }
  return nullptr;
}

bool TMemIniFile::ValueExists(TextView section, TextView key) const { return FindEntry(section, key) != nullptr; }

Text TMemIniFile::ReadString(TextView section, TextView key, TextView defaultValue) const {
  const TEntry* e = FindEntry(section, key);
  return e ? e->Value : Text(defaultValue);
}

void TMemIniFile::WriteString(TextView section, TextView key, TextView value) {
  // A line break in a value would split it into lines of its own on the next load.
  Text clean(value);
  for (char16_t& c : clean)
    if (c == u'\r' || c == u'\n') c = u' ';
  TSection* target = nullptr;
  for (TSection& s : FSections)
    if (!target && FastSameText(s.Name, section)) target = &s;
  if (!target) target = &FSections.emplace_back(TSection{Text(section), {}});
  for (TEntry& e : target->Entries) {
    if (FastSameText(e.Key, key)) {
      // The entry keeps its place and the spelling of its key; only the value changes.
      e.Value = clean;
      return;
    }
  }
  target->Entries.push_back({Text(key), clean});
}

Text TMemIniFile::GetText() const {
  Text text;
  for (size_t i = 0; i < FSections.size(); ++i) {
    if (i > 0) text += u"\r\n";
    text += u"[" + FSections[i].Name + u"]\r\n";
    for (const TEntry& e : FSections[i].Entries) text += e.Key + u"=" + e.Value + u"\r\n";
  }
  return text;
}

// The caller chooses the encoding; the one found by Load is not applied by itself. The file is
// written from memory alone, so whatever it held since the load is replaced.
platform::Status TMemIniFile::UpdateFile(TextView path, TTextEncoding encoding) const {
  const Text text = GetText();
  std::string bytes;
  switch (encoding) {
    case TTextEncoding::Utf8Bom: bytes = "\xEF\xBB\xBF" + TextToUtf8(text); break;
    case TTextEncoding::Utf8: bytes = TextToUtf8(text); break;
    case TTextEncoding::Ansi: bytes = platform::Current().environment().TextToAnsi(text); break;
  }
  return platform::Current().files().WriteFileBytes(path, bytes);
}
