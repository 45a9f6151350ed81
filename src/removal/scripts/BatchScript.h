#pragma once
// The lines of a batch script for the command interpreter. Text from the machine
// (paths, program names, translations) enters a line only as an argument of
// BatchLine, which takes it only between double quotes and makes it inert there.
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// `pattern` is the script's own text, taken as it stands; each "{n}" in it is
// replaced by the n-th argument. Outside quotes no escaping keeps a blank, ","
// or ";" from splitting a path into two, so a pattern with a placeholder outside
// double quotes is refused whatever the arguments. Between quotes every "%" is
// doubled, and a run of backslashes that the arguments end with right before
// the closing quote (empty arguments between them and it too) is doubled, so
// that programs reading "\"" as a quote still see the quote close. Nothing (the
// line is refused) for an argument that holds a double quote, a line break or
// another control character, or half of a surrogate pair (it has no exact form
// in the script's code page), and for a line longer than the 8,191 characters
// the command interpreter reads whole. Scripts run
// with delayed expansion off (TBatchScript's first line, and cmd's "/V:OFF"),
// so "!" needs nothing.
std::optional<Text> BatchLine(TextView pattern, std::span<const Text> args);

// `text` made inert where it stands unquoted after "echo": "%" doubled, the
// characters that end or redirect a command ("&", "|", "<", ">", "^" and
// parentheses) each after a "^", a double quote (which would switch the
// escapes off) written as "'", line breaks and other control characters as
// blanks. For the script's own messages, whose texts come from translations.
Text BatchEchoText(TextView text);

// Not shared between threads.
class TBatchScript {
 public:
  // False, and nothing added, when BatchLine refuses the line.
  bool Add(TextView pattern, std::span<const Text> args = {});
  bool Add(TextView pattern, std::initializer_list<Text> args) { return Add(pattern, std::span<const Text>(args.begin(), args.size())); }
  // The lines added, without the script's own first lines.
  const TStringList& Rows() const { return FRows; }
  // The whole script, each line ended by CR LF: first delayed expansion off and
  // the UTF-8 code page, so that every character of the rows reads back exactly.
  Text GetText() const;
  // GetText as the file's bytes, in UTF-8.
  std::string GetBytes() const;

 private:
  TStringList FRows;
};
