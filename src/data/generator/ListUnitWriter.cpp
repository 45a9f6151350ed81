// setgen list --name NAME --input LIST --header OUT.h --source OUT.cpp
//   [--form plain|scrambled|scrambled-pairs|intarray|dangerous-path-key] [--quoted] [--lower] [--ascii] [--ids]
//   [--sorted] [--duplicates-allowed] [--min N] [--max N]
// Plain lists are handed over as texts; scrambled ones in the "$" form (pairs
// written "key=value" as the scrambled key, ":" and the scrambled value) and
// intarray ones as integer arrays (data/codec/DataScramble.h), dangerous-path-key
// ones as their look-up keys (DangerousPathKeyForm.h). The source file
// stays readable; only the generated unit carries the stored form.
#include "ListUnitWriter.h"

#include "DangerousPathKeyForm.h"
#include "ListLines.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/codec/DataScramble.h"
#include "foundation/text/Text.h"
#include "foundation/text/UnicodeTable.h"

namespace {

struct TRules {
  bool quoted = false, lower = false, ascii = false, ids = false, sorted = false, duplicatesAllowed = false;
  size_t minLength = 1, maxLength = 1024;
};

bool Flag(const std::map<std::string, std::string>& o, const char* name) { return o.count(name) != 0; }

std::string Hex4(char16_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(c));
  return buffer;
}

Text FoldForDuplicates(const Text& text) {
  Text folded(text);
  for (char16_t& c : folded) c = unicode::SimpleLower(c);
  return folded;
}

// What is wrong with one entry under the rules, or "".
std::string CheckEntry(const Text& text, const TRules& rules) {
  if (text.empty()) return "empty entry";
  if (text.size() < rules.minLength || text.size() > rules.maxLength)
    return "length " + std::to_string(text.size()) + " outside " + std::to_string(rules.minLength) + ".." +
           std::to_string(rules.maxLength) + " code units";
  for (char16_t c : text) {
    if ((unicode::Flags(c) & unicode::kControl) != 0) return "control character U+" + Hex4(c);
    if (rules.lower && unicode::SimpleLower(c) != c) return "not lower case (U+" + Hex4(c) + ")";
    if (rules.ascii && (c < 0x20 || c > 0x7E)) return "not printable ASCII (U+" + Hex4(c) + ")";
    if (rules.ids && !((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'))) return "not an id character (U+" + Hex4(c) + ")";
  }
  if (!rules.quoted && (text.front() <= 0x20 || text.back() <= 0x20)) return "blank at the start or end";
  return "";
}

bool ParseEntries(const std::string& path, const std::string& content, const TRules& rules, std::vector<Text>& out) {
  bool ok = true;
  auto fail = [&](int line, const std::string& why) {
    std::cerr << path << ":" << line << ": error: " << why << "\n";
    ok = false;
  };
  if (HasByteOrderMark(content)) fail(1, kByteOrderMarkError);
  std::unordered_map<std::u16string, int> seen;
  for (TListLine& l : SplitListLines(content)) {
    const int line = l.number;
    std::string& raw = l.bytes;
    if (rules.quoted) {
      if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') {
        fail(line, "entry not enclosed in double quotes");
        continue;
      }
      raw = raw.substr(1, raw.size() - 2);
    }
    std::optional<Text> text = Utf8ToText(raw);
    if (!text) {
      fail(line, "not valid UTF-8");
      continue;
    }
    if (std::string why = CheckEntry(*text, rules); !why.empty()) {
      fail(line, why);
      continue;
    }
    const Text folded = FoldForDuplicates(*text);
    if (!rules.duplicatesAllowed) {
      auto [it, inserted] = seen.emplace(folded, line);
      if (!inserted) {
        fail(line, "duplicate of line " + std::to_string(it->second));
        continue;
      }
    }
    if (rules.sorted && !out.empty() && FoldForDuplicates(out.back()) > folded) fail(line, "out of order");
    out.push_back(*text);
  }
  if (ok && out.empty()) {
    std::cerr << path << ": error: no entries\n";
    ok = false;
  }
  return ok;
}

// A UTF-16 literal; escapes end their literal so that a following hex digit
// cannot extend them.
std::string Literal(TextView text) {
  std::string out = "u\"";
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\' && c != u'?') {
      out += static_cast<char>(c);
    } else {
      out += "\\x" + Hex4(c) + "\" u\"";
    }
  }
  return out + "\"";
}

// A key element for an integer-array word, varied per word.
int32_t WordKey(TextView text, size_t index) {
  uint32_t h = 2166136261u + static_cast<uint32_t>(index);
  for (char16_t c : text) h = (h ^ c) * 16777619u;
  return static_cast<int32_t>((h % 0x7FF0u) + 0x10u);
}

Text StoredForm(const Text& entry, const std::string& form) {
  if (form == "dangerous-path-key") return DangerousPathKeyOf(entry);
  if (form == "scrambled") return data_scramble::Scramble(entry);
  if (form != "scrambled-pairs") return entry;
  const size_t equals = entry.find(u'=');
  if (equals == Text::npos) return data_scramble::Scramble(entry);
  return data_scramble::Scramble(TextView(entry).substr(0, equals)) + u':' +
         data_scramble::Scramble(TextView(entry).substr(equals + 1));
}

std::string ShortName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Write(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  return static_cast<bool>(out);
}

}  // namespace

int RunListMode(const std::map<std::string, std::string>& o) {
  auto get = [&](const char* key) {
    auto it = o.find(key);
    return it == o.end() ? std::string() : it->second;
  };
  const std::string name = get("--name"), input = get("--input"), header = get("--header"), source = get("--source");
  const std::string form = get("--form").empty() ? "plain" : get("--form");
  if (name.empty() || input.empty() || header.empty() || source.empty() ||
      (form != "plain" && form != "scrambled" && form != "scrambled-pairs" && form != "intarray" &&
       form != "dangerous-path-key")) {
    std::cerr << "setgen list: --name, --input, --header, --source needed;"
                 " --form plain|scrambled|scrambled-pairs|intarray|dangerous-path-key\n";
    return 2;
  }
  TRules rules;
  rules.quoted = Flag(o, "--quoted");
  rules.lower = Flag(o, "--lower");
  rules.ascii = Flag(o, "--ascii");
  rules.ids = Flag(o, "--ids");
  rules.sorted = Flag(o, "--sorted");
  rules.duplicatesAllowed = Flag(o, "--duplicates-allowed");
  if (!get("--min").empty()) rules.minLength = std::stoul(get("--min"));
  if (!get("--max").empty()) rules.maxLength = std::stoul(get("--max"));

  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << input << ": error: cannot read\n";
    return 1;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::vector<Text> entries;
  if (!ParseEntries(input, buffer.str(), rules, entries)) return 1;

  const std::string list = ShortName(input);
  const bool ints = form == "intarray";
  const std::string fn = (ints ? "BuiltinIntList_" : "BuiltinList_") + name;
  std::ostringstream h;
  h << "#pragma once\n// Generated from " << list << " by the built-in set generator; do not edit.\n"
    << "#include \"data/BuiltinList.h\"\n\n// " << entries.size() << " entries"
    << (form == "plain"                ? ""
        : ints                         ? ", as integer arrays"
        : form == "dangerous-path-key" ? ", each as its dangerous-path key"
                                       : ", each in the \"$\" scrambled form")
    << ".\n"
    << (ints ? "TBuiltinIntWords " : "TBuiltinTexts ") << fn << "();\n";

  std::ostringstream s;
  s << "// Generated from " << list << " by the built-in set generator; do not edit.\n"
    << "#include \"data/lists/" << name << ".h\"\n\n"
    // A namespace per list, so that lists can be compiled together in one unit.
    << "namespace " << name << "_list {\n\n";
  if (ints) {
    s << "constexpr int32_t kValues[] = {";
    std::vector<std::pair<size_t, size_t>> spans;
    size_t offset = 0, column = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      const auto values = data_scramble::ToIntArray(entries[i], WordKey(entries[i], i));
      if (!values) {
        std::cerr << input << ": error: entry " << i + 1 << " holds a code unit the integer form cannot carry\n";
        return 1;
      }
      for (int32_t v : *values) s << (column++ % 16 == 0 ? "\n    " : " ") << v << ",";
      spans.emplace_back(offset, entries[i].size());
      offset += values->size();
    }
    s << "\n};\n\nconstexpr TIntArrayWord kWords[] = {";
    for (size_t i = 0; i < spans.size(); ++i)
      s << (i % 6 == 0 ? "\n    " : " ") << "{kValues + " << spans[i].first << ", " << spans[i].second << "},";
    s << "\n};\n\n}  // namespace " << name << "_list\n\nTBuiltinIntWords " << fn << "() { return " << name << "_list::kWords; }\n";
  } else {
    s << "constexpr TextView kEntries[] = {\n";
    for (const Text& e : entries) s << "    " << Literal(StoredForm(e, form)) << ",\n";
    s << "};\n\n}  // namespace " << name << "_list\n\nTBuiltinTexts " << fn << "() { return " << name << "_list::kEntries; }\n";
  }
  return Write(header, h.str()) && Write(source, s.str()) ? 0 : 1;
}
