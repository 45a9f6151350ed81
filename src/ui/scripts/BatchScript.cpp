#include "ui/scripts/BatchScript.h"

#include "foundation/text/Placeholders.h"

namespace {

// The argument made inert between double quotes (`quoted`) or outside them.
std::optional<Text> Inert(TextView arg, bool quoted) {
  Text out;
  out.reserve(arg.size() + 8);
  for (char16_t c : arg) {
    // A line break would start a command of its own; the other control characters have no place in a line.
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    switch (c) {
      case u'%': out += u"%%"; continue;
      case u'"':
        // It would end the quotes and leave the rest of the argument to the interpreter.
        if (quoted) return std::nullopt;
        break;
      case u'&': case u'|': case u'<': case u'>': case u'^': case u'(': case u')':
        if (quoted) {
          out += c;
          continue;
        }
        break;
      default: out += c; continue;
    }
    out += u'^';
    out += c;
  }
  return out;
}

}  // namespace

std::optional<Text> BatchLine(TextView pattern, std::span<const Text> args) {
  Text line;
  size_t done = 0;
  bool quoted = false;
  for (const TPlaceholder& p : FindPlaceholders(pattern, args.size())) {
    const TextView before = pattern.substr(done, p.Start - done);
    for (char16_t c : before)
      if (c == u'"') quoted = !quoted;
    line.append(before);
    auto arg = Inert(args[p.Index], quoted);
    if (!arg) return std::nullopt;
    line += *arg;
    done = p.Start + p.Length;
  }
  line.append(pattern.substr(done));
  return line;
}

bool TBatchScript::Add(TextView pattern, std::span<const Text> args) {
  auto line = BatchLine(pattern, args);
  if (!line) return false;
  FRows.Add(*line);
  return true;
}

Text TBatchScript::GetText() const {
  Text text;
  for (const Text& row : FRows) text += row + u"\r\n";
  return text;
}
