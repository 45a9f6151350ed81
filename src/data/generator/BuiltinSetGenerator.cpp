// Build-time tool, compiled for the build machine: turns a word list (UTF-8,
// one entry per line) into the C++ unit of a built-in set, or embeds a file's
// bytes for the tests that check a set against its list.
//
//   setgen set --name NAME --input LIST --header OUT.h --source OUT.cpp [--prefix-filter]
//   setgen embed --name IDENT --input FILE --source OUT.cpp
//   setgen list ... (see ListUnitWriter.cpp)
//
// It shares the hash with the run-time look-up (foundation/containers/ArrayDataStorageHash.h)
// and judges case by the same generated Unicode table.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ListLines.h"
#include "ListUnitWriter.h"
#include "foundation/containers/ArrayDataStorageHash.h"
#include "foundation/text/Text.h"
#include "foundation/text/UnicodeTable.h"

namespace {

constexpr size_t kMinLength = 3;
constexpr size_t kMaxLength = 128;

struct Word {
  Text text;
  std::vector<uint8_t> stored;  // one byte per code unit
  int line = 0;
};

struct Entry {
  std::vector<uint8_t> bytes;  // check byte, then the stored bytes
  TAdsHash hash{};
};

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

bool IsBlankAtEnd(char16_t c) { return c <= 0x20 || (unicode::Flags(c) & unicode::kWhiteSpace) != 0; }

std::string Hex(char16_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// What is wrong with one entry, or "" when it keeps the set's rules.
std::string CheckWord(const Text& text) {
  if (text.empty()) return "empty line";
  for (char16_t c : text) {
    if ((unicode::Flags(c) & unicode::kControl) != 0) return "control character " + Hex(c);
    if (unicode::SimpleLower(c) != c) return "not lower case (" + Hex(c) + ")";
  }
  if (IsBlankAtEnd(text.front()) || IsBlankAtEnd(text.back())) return "blank at the start or end";
  if (text.size() < kMinLength || text.size() > kMaxLength)
    return "length " + std::to_string(text.size()) + " outside 3..128 code units";
  return "";
}

// Every entry of the list, or nothing and a message per offending line.
bool ParseList(const std::string& path, const std::string& content, std::vector<Word>& words) {
  bool ok = true;
  auto fail = [&](int line, const std::string& why) {
    std::cerr << path << ":" << line << ": error: " << why << "\n";
    ok = false;
  };
  std::map<std::vector<uint8_t>, int> seen;
  if (HasByteOrderMark(content)) fail(1, kByteOrderMarkError);
  for (const TListLine& l : SplitListLines(content)) {
    const int line = l.number;
    const std::string& raw = l.bytes;
    std::optional<Text> text = Utf8ToText(raw);
    if (!text) {
      fail(line, "not valid UTF-8");
      continue;
    }
    if (std::string why = CheckWord(*text); !why.empty()) {
      fail(line, why);
      continue;
    }
    Word word{*text, {}, line};
    for (char16_t c : *text) word.stored.push_back(static_cast<uint8_t>(c & 0xFF));
    auto [it, inserted] = seen.emplace(word.stored, line);
    if (!inserted) {
      fail(line, "same stored bytes as line " + std::to_string(it->second));
      continue;
    }
    words.push_back(std::move(word));
  }
  if (ok && words.empty()) {
    std::cerr << path << ": error: no entries\n";
    ok = false;
  }
  return ok;
}

template <size_t N>
std::string FlagWords(const std::vector<bool>& flags) {
  std::array<uint64_t, (N + 63) / 64> bits{};
  for (size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) bits[i >> 6] |= uint64_t{1} << (i & 63);
  std::string out = "{{";
  for (size_t i = 0; i < bits.size(); ++i) {
    if (i % 4 == 0) out += "\n    ";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%016llxull,", static_cast<unsigned long long>(bits[i]));
    out += buffer;
  }
  return out + "\n}}";
}

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  return static_cast<bool>(out);
}

std::string HeaderText(const std::string& name, const std::string& list, bool prefixFilter) {
  std::ostringstream h;
  h << "#pragma once\n// Generated from " << list << " by the built-in set generator; do not edit.\n"
    << "#include \"foundation/text/Text.h\"\n\nstruct TFixedSetLayout;\nstruct TFixedTable;\n\n"
    << "// Whether AStr, lower-cased, is one of the set's texts, whole.\n"
    << "bool " << name << "_Exists(TextView AStr);\n";
  if (prefixFilter)
    h << "// Whether some text of the set begins with these three characters, ignoring case.\n"
      << "bool " << name << "_PrefixExists(char16_t C1, char16_t C2, char16_t C3);\n";
  h << "\n// The set's fixed data and its look-up table, for tests and diagnostics.\n"
    << "const TFixedSetLayout& " << name << "_Layout();\n"
    << "const TFixedTable& " << name << "_Table();\n";
  return h.str();
}

// Cache-line buckets of `Slots` places of `Words` words, about six in ten
// places taken, each entry in the first bucket from its home with a free place,
// the full ones it passes marked with its pass mark.
template <size_t Slots, size_t Words>
class TBucketTable {
 public:
  using TPlace = std::array<uint64_t, Words>;
  explicit TBucketTable(size_t entries)
      : FCount(std::max<uint32_t>(1, static_cast<uint32_t>((entries * 10 + Slots * 6 - 1) / (Slots * 6)))),
        FBuckets(FCount), FTaken(FCount), FPassMarks(FCount) {}

  void Place(uint64_t hash, const TPlace& place) {
    uint32_t b = FixedTableBucketOf(hash, FCount);
    for (; FTaken[b] == Slots; b = b + 1 == FCount ? 0 : b + 1) FPassMarks[b] |= FixedTablePassMark(hash);
    FBuckets[b][FTaken[b]++] = place;
  }
  uint32_t Count() const { return FCount; }
  // The buckets as an array initializer; {} is a free place.
  std::string Text() const {
    std::string out;
    for (uint32_t b = 0; b < FCount; ++b) {
      out += "\n    {{";
      for (size_t i = 0; i < Slots; ++i) {
        if (i < FTaken[b]) {
          TPlace place = FBuckets[b][i];
          if (i == 0) place[0] |= FPassMarks[b];
          out += "{";
          for (size_t w = 0; w < Words; ++w) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "0x%llxull", static_cast<unsigned long long>(place[w]));
            out += buffer;
            out += w + 1 < Words ? ", " : "}";
          }
        } else {
          out += "{}";
        }
        out += i + 1 < Slots ? ", " : "}},";
      }
    }
    return out;
  }

 private:
  uint32_t FCount;
  std::vector<std::array<TPlace, Slots>> FBuckets;
  std::vector<size_t> FTaken;
  std::vector<uint64_t> FPassMarks;
};

// The look-up tables over kBytes: the main one of short keys and long texts
// (FixedTableEntryPlace) and the wide one of wide keys, in list order. Only
// long texts set filter flags, as only their look-ups read the pool.
std::string TableText(const std::string& name, const std::vector<std::pair<const Entry*, size_t>>& placed) {
  std::vector<std::vector<uint8_t>> texts;
  size_t wide = 0;
  for (const auto& [entry, at] : placed) {
    std::vector<uint8_t> text(entry->bytes.begin() + 1, entry->bytes.end());
    text.resize((text.size() + 7) / 8 * 8 + 16);
    wide += FixedWideFits(text.data(), entry->bytes.size() - 1);
    texts.push_back(std::move(text));
  }
  TBucketTable<kFixedBucketSlots, 2> main(placed.size() - wide);
  TBucketTable<kFixedBucketSlots / 2, 4> wideTable(wide);
  std::vector<bool> filter(65536);
  for (size_t i = 0; i < placed.size(); ++i) {
    const uint8_t* text = texts[i].data();
    const size_t n = placed[i].first->bytes.size() - 1;
    if (FixedWideFits(text, n)) {
      const TFixedWideKey key = FixedWideKey(text, n);
      wideTable.Place(FixedWideKeyHash(key), {key.k[0], key.k[1], key.k[2], key.k[3]});
      continue;
    }
    const TFixedEntryPlace place = FixedTableEntryPlace(text, n, placed[i].second);
    if ((place.k1 & kFixedLong) != 0) filter[FixedTableFilterBit(place.hash)] = true;
    main.Place(place.hash, {place.k0, place.k1});
  }
  std::ostringstream s;
  s << "// " << main.Count() << " buckets of " << kFixedBucketSlots
    << " places: a short text's key, or a long text's hash and its mark, offset and length.\n"
    << "constexpr TFixedBucket kBuckets[] = {" << main.Text() << "\n};\n\n"
    << "// " << wideTable.Count() << " buckets of " << kFixedBucketSlots / 2 << " wide keys.\n"
    << "constexpr TFixedWideBucket kWideBuckets[] = {" << wideTable.Text() << "\n};\n\n"
    << "constexpr TFixedFilterArr " << name << "_Filter = " << FlagWords<65536>(filter) << ";\n\n"
    << "constexpr TFixedTable kTable{kBytes, kBuckets, " << main.Count() << "u, kWideBuckets, " << wideTable.Count()
    << "u, &" << name << "_Filter, &" << name << "_LenArr};\n\n";
  return s.str();
}

std::string SourceText(const std::string& name, const std::string& list, const std::vector<Word>& words,
                       bool prefixFilter) {
  std::array<std::vector<Entry>, 256> buckets;
  std::vector<bool> hashFlags(65536), lenFlags(kMaxLength);
  for (const Word& w : words) {
    Entry e;
    e.hash = ArrayDataStorageHash(w.stored.data(), w.stored.size());
    e.bytes.push_back(e.hash.checkByte);
    e.bytes.insert(e.bytes.end(), w.stored.begin(), w.stored.end());
    hashFlags[e.hash.wordHash] = true;
    lenFlags[w.stored.size() - 1] = true;
    buckets[e.hash.bucket].push_back(std::move(e));
  }
  // Whole bytes in ascending order: by check byte, then text; a text before its extensions.
  for (auto& bucket : buckets)
    std::sort(bucket.begin(), bucket.end(), [](const Entry& a, const Entry& b) { return a.bytes < b.bytes; });

  std::ostringstream s;
  s << "// Generated from " << list << " by the built-in set generator; do not edit.\n"
    << "#include \"data/" << name << ".h\"\n\n#include \"data/FixedArrayStringStorage.h\"\n\n"
    // A namespace per table, so that tables can be compiled together in one unit.
    << "namespace " << name << "_table {\n\n"
    << "// " << words.size() << " entries, bucket by bucket: check byte, then the text's bytes.\n"
    << "constexpr uint8_t kBytes[] = {";
  size_t column = 0;
  for (const auto& bucket : buckets)
    for (const Entry& e : bucket)
      for (uint8_t b : e.bytes) {
        s << (column++ % 24 == 0 ? "\n    " : "") << static_cast<unsigned>(b) << ",";
      }
  s << "\n    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // so that a look-up may read two words from the last text";
  s << "\n};\n\nconstexpr TBytes kEntries[] = {";
  size_t offset = 0, index = 0;
  std::vector<uint32_t> starts;
  std::vector<std::pair<const Entry*, size_t>> placed;  // each entry and its text's offset in kBytes
  for (const auto& bucket : buckets) {
    starts.push_back(static_cast<uint32_t>(index));
    for (const Entry& e : bucket) {
      s << (index++ % 6 == 0 ? "\n    " : " ") << "{kBytes + " << offset << ", " << e.bytes.size() << "},";
      placed.emplace_back(&e, offset + 1);
      offset += e.bytes.size();
    }
  }
  starts.push_back(static_cast<uint32_t>(index));
  s << "\n};\n\nconstexpr uint32_t kBucketStart[257] = {";
  for (size_t b = 0; b < starts.size(); ++b) s << (b % 16 == 0 ? "\n    " : " ") << starts[b] << ",";
  s << "\n};\n\nconstexpr THashArr " << name << "_HashArr = " << FlagWords<100000>(hashFlags) << ";\n\n"
    << "constexpr TLenArr " << name << "_LenArr = " << FlagWords<128>(lenFlags) << ";\n\n"
    << "constexpr TFixedSetLayout kLayout{kEntries, std::span<const uint32_t, 257>(kBucketStart), &" << name
    << "_HashArr, &" << name << "_LenArr};\n\n" << TableText(name, placed);
  if (prefixFilter) {
    std::vector<uint64_t> triples;
    for (const Word& w : words)
      triples.push_back(uint64_t{w.text[0]} << 32 | uint64_t{w.text[1]} << 16 | uint64_t{w.text[2]});
    std::sort(triples.begin(), triples.end());
    triples.erase(std::unique(triples.begin(), triples.end()), triples.end());
    s << "// " << triples.size() << " distinct first three code units, c1 << 32 | c2 << 16 | c3, ascending.\n"
      << "constexpr uint64_t kPrefixTriples[] = {";
    for (size_t i = 0; i < triples.size(); ++i) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "0x%012llx,", static_cast<unsigned long long>(triples[i]));
      s << (i % 6 == 0 ? "\n    " : " ") << buffer;
    }
    s << "\n};\n\n";
  }
  const std::string table = name + "_table::";
  s << "}  // namespace " << name << "_table\n\n"
    << "bool " << name << "_Exists(TextView AStr) { return FixedTableExists(" << table << "kTable, AStr); }\n";
  if (prefixFilter)
    s << "\nbool " << name << "_PrefixExists(char16_t C1, char16_t C2, char16_t C3) {\n"
      << "  static const TPrefixTripleFilter filter(" << table << "kPrefixTriples);\n"
      << "  return filter.Contains(C1, C2, C3);\n}\n";
  s << "\nconst TFixedSetLayout& " << name << "_Layout() { return " << table << "kLayout; }\n"
    << "\nconst TFixedTable& " << name << "_Table() { return " << table << "kTable; }\n";
  return s.str();
}

std::string EmbedText(const std::string& name, const std::string& file, const std::string& bytes) {
  std::ostringstream s;
  s << "// Generated from " << file << " by the built-in set generator; do not edit.\n"
    << "#include <string_view>\n\nnamespace " << name << "_file {\nconstexpr char kText[] = {";
  for (size_t i = 0; i < bytes.size(); ++i)
    s << (i % 24 == 0 ? "\n    " : "") << static_cast<int>(static_cast<signed char>(bytes[i])) << ",";
  s << "\n    0};\n}  // namespace " << name << "_file\n\n"
    << "std::string_view DataFile_" << name << "() { return {" << name << "_file::kText, " << bytes.size() << "}; }\n";
  return s.str();
}

bool IsIdentifier(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

int Usage() {
  std::cerr << "usage: setgen set --name NAME --input LIST --header OUT.h --source OUT.cpp [--prefix-filter]\n"
               "       setgen embed --name IDENT --input FILE --source OUT.cpp\n"
               "       setgen list --name NAME --input LIST --header OUT.h --source OUT.cpp [rules]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string mode = argv[1];
  std::map<std::string, std::string> options;
  bool prefixFilter = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--prefix-filter") {
      prefixFilter = true;
    } else if (arg == "--quoted" || arg == "--lower" || arg == "--ascii" || arg == "--ids" || arg == "--sorted" ||
               arg == "--duplicates-allowed") {
      options[arg] = "1";
    } else if (arg.rfind("--", 0) == 0 && i + 1 < argc) {
      options[arg] = argv[++i];
    } else {
      return Usage();
    }
  }
  if (mode == "list") return RunListMode(options);
  const std::string name = options["--name"], input = options["--input"], source = options["--source"];
  if (!IsIdentifier(name) || input.empty() || source.empty()) return Usage();

  std::string content;
  if (!ReadFile(input, content)) {
    std::cerr << input << ": error: cannot read\n";
    return 1;
  }
  if (mode == "embed") return WriteFile(source, EmbedText(name, FileName(input), content)) ? 0 : 1;
  if (mode != "set" || options["--header"].empty()) return Usage();

  std::vector<Word> words;
  if (!ParseList(input, content, words)) return 1;
  const std::string list = FileName(input);
  if (!WriteFile(options["--header"], HeaderText(name, list, prefixFilter))) return 1;
  if (!WriteFile(source, SourceText(name, list, words, prefixFilter))) return 1;
  return 0;
}
