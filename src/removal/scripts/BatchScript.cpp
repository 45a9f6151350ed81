#include "removal/scripts/BatchScript.h"

#include "foundation/text/Placeholders.h"

namespace {

constexpr TextView kScriptStart = u"@setlocal DisableDelayedExpansion\r\n@chcp 65001 >nul\r\n";

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The longest line the command interpreter reads whole; a longer one is cut and ends the script.
constexpr size_t kLongestLine = 8191;

// The argument made inert between double quotes.
std::optional<Text> Inert(TextView arg) {
  Text out;
  out.reserve(arg.size() + 8);
  for (size_t i = 0; i < arg.size(); ++i) {
    const char16_t c = arg[i];
    // A line break would start a command of its own; a quote would end the quoting.
    if (c < 0x20 || c == 0x7F || c == u'"') return std::nullopt;
    if (IsSurrogate(c)) {
      const bool paired = c <= 0xDBFF && i + 1 < arg.size() && arg[i + 1] >= 0xDC00 && arg[i + 1] <= 0xDFFF;
      if (!paired) return std::nullopt;
      out += c;
      out += arg[++i];
      continue;
    }
    out += c;
    if (c == u'%') out += u'%';
  }
  return out;
}

}  // namespace

std::optional<Text> BatchLine(TextView pattern, std::span<const Text> args) {
  const std::vector<TPlaceholder> placeholders = FindPlaceholders(pattern, args.size());
  // The pattern decides alone: a placeholder outside quotes is refused before any argument is looked at.
  {
    bool quoted = false;
    size_t done = 0;
    for (const TPlaceholder& p : placeholders) {
      for (size_t i = done; i < p.Start; ++i)
        if (pattern[i] == u'"') quoted = !quoted;
      if (!quoted) return std::nullopt;
      done = p.Start;
    }
  }
  Text line;
  size_t done = 0;
  // Where the arguments written since the pattern's last own character begin.
  size_t argumentsStart = 0;
  // A run of backslashes the arguments end with would escape the quote that follows them.
  auto appendPattern = [&](TextView text) {
    if (text.empty()) return;
    if (text.front() == u'"') {
      size_t backslashes = 0;
      while (line.size() - backslashes > argumentsStart && line[line.size() - 1 - backslashes] == u'\\') ++backslashes;
      line.append(backslashes, u'\\');
    }
    line.append(text);
    argumentsStart = line.size();
  };
  for (const TPlaceholder& p : placeholders) {
    appendPattern(pattern.substr(done, p.Start - done));
    auto arg = Inert(args[p.Index]);
    if (!arg) return std::nullopt;
    line += *arg;
    done = p.Start + p.Length;
  }
  appendPattern(pattern.substr(done));
  if (line.size() > kLongestLine) return std::nullopt;
  return line;
}

Text BatchEchoText(TextView text) {
  Text out;
  out.reserve(text.size() + 8);
  for (const char16_t c : text) {
    if (c < 0x20 || c == 0x7F) {
      out += u' ';
    } else if (c == u'"') {
      out += u'\'';
    } else if (c == u'%') {
      out += u"%%";
    } else {
      if (TextView(u"&|<>^()").find(c) != TextView::npos) out += u'^';
      out += c;
    }
  }
  return out;
}

bool TBatchScript::Add(TextView pattern, std::span<const Text> args) {
  auto line = BatchLine(pattern, args);
  if (!line) return false;
  FRows.Add(*line);
  return true;
}

Text TBatchScript::GetText() const {
  Text text(kScriptStart);
  for (const Text& row : FRows) text += row + u"\r\n";
  return text;
}

std::string TBatchScript::GetBytes() const { return TextToUtf8(GetText()); }
