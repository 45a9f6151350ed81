#pragma once
// The lines of a batch script for the command interpreter. Text from the machine
// (paths, program names, translations) enters a line only as an argument of
// BatchLine, which makes it inert where it stands.
#include <initializer_list>
#include <optional>
#include <span>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// `pattern` is the script's own text, taken as it stands; each "{n}" in it is
// replaced by the n-th argument. Every argument has its "%" doubled; outside
// double quotes "^" also goes before & | < > ^ " ( ). Nothing (the line is
// refused) when an argument holds a line break or another control character,
// or a double quote where it stands between double quotes.
std::optional<Text> BatchLine(TextView pattern, std::span<const Text> args);

// Not shared between threads.
class TBatchScript {
 public:
  // False, and nothing added, when BatchLine refuses the line.
  bool Add(TextView pattern, std::span<const Text> args = {});
  bool Add(TextView pattern, std::initializer_list<Text> args) { return Add(pattern, std::span<const Text>(args.begin(), args.size())); }
  const TStringList& Rows() const { return FRows; }
  // The rows, each ended by CR LF.
  Text GetText() const;

 private:
  TStringList FRows;
};
