/*
 * Folds texts to lower or upper case through the case tables: whole, up to a count, or with blank
 * ends trimmed. The folding functions here end in MapUnits, which lowers ASCII blocks by
 * arithmetic and otherwise loads the table once per unit. InitCaseTables verifies that this
 * arithmetic and the table agree on ASCII, and IsAllLowerCase relies on the same agreement.
 */
#include "foundation/text/FastStringCaseUtils.h"

#include <cstring>
#include <stdexcept>

#include "foundation/text/CharClass.h"
#include "foundation/text/UnicodeTable.h"

void InitCaseTables() {
  if (GLOB_LowerCaseTable[u'A'] != u'a' || GLOB_UpperCaseTable[u'a'] != u'A' || GLOB_LowerCaseTable2[u'Z'] != u'z')
    throw std::logic_error("case tables missing");
  // The lower-case fold of ASCII runs by arithmetic rests on this.
  for (char16_t c = 0; c < 0x80; ++c)
    if (GLOB_LowerCaseTable[c] != (c >= u'A' && c <= u'Z' ? c + 32 : c))
      throw std::logic_error("lower-case table differs from ASCII");
}

namespace {

bool IsAllMapped(TextView text, const char16_t* table) {
  for (char16_t c : text)
    if (table[c] != c) return false;
  return true;
}

// Maps `n` units of `in` to `out` (which may be `in`); with the lower-case
// table, eight or four ASCII units at a time.
void MapUnits(char16_t* out, const char16_t* in, size_t n, const char16_t* table) {
  size_t i = 0;
  // The arithmetic only lowers, so the upper-case table goes straight to the last loop.
  if (table == GLOB_LowerCaseTable) {
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8)
      if (!FoldAsciiOctet(in + i, out + i))
        for (size_t k = i; k < i + 8; ++k) out[k] = table[in[k]];
#endif
    // Also takes what the eight-unit loop leaves: with SSE2, 15 ASCII units go as 8, then 4, then
    // 3 singly.
    for (; i + 4 <= n; i += 4) {
      uint64_t word;
      std::memcpy(&word, in + i, sizeof word);
      if (!FoldAsciiQuad(word)) {
        for (size_t k = i; k < i + 4; ++k) out[k] = table[in[k]];
        // The table has already written this block; storing word would put the unfolded units
        // back.
        continue;
      }
      std::memcpy(out + i, &word, sizeof word);
    }
  }
  for (; i < n; ++i) out[i] = table[in[i]];
}

Text MapCount(TextView text, int32_t count, const char16_t* table) {
  Text result(text);
  size_t n = result.size();
  // Zero or a negative count maps everything; a count of 3 lowers "ABCDE" to "abcDE".
  if (count > 0 && static_cast<size_t>(count) < n) n = static_cast<size_t>(count);
  MapUnits(result.data(), result.data(), n, table);
  return result;
}

// The first test also takes NUL and the control units below the space; IsWhiteSpace adds higher
// ones such as U+00A0.
bool IsBlank(char16_t c) { return GLOB_LowerCaseTable2[c] <= 32 || IsWhiteSpace(c); }

Text TrimMap(TextView text, const char16_t* table) {
  const TextView kept = FastTrimmedView(text);
  Text result(kept.size(), u'\0');
  MapUnits(result.data(), kept.data(), kept.size(), table);
  return result;
}

}  // namespace

TextView TrimmedOfBlankEnds(TextView text) {
  // [first, last) is what remains; an all-blank text ends with first equal to last and gives an
  // empty view.
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

bool IsAllUpperCase(TextView text) { return IsAllMapped(text, GLOB_UpperCaseTable); }
bool IsAllLowerCase(TextView text) {
  // Eight ASCII units a step where the build allows, then four, whose fold by
  // arithmetic is the table's.
  size_t k = 0;
#if defined(__SSE2__)
  for (; k + 8 <= text.size(); k += 8) {
    __m128i units, upper;
    // A unit beyond ASCII does not settle the answer, so the smaller steps and then the table
    // judge the rest from k on.
    if (!LoadAsciiOctet(text.data() + k, units, upper)) break;
    if (_mm_movemask_epi8(upper) != 0) return false;
  }
#endif
  for (; k + 4 <= text.size(); k += 4) {
    uint64_t word;
    std::memcpy(&word, text.data() + k, sizeof word);
    const uint64_t asWritten = word;
    if (!FoldAsciiQuad(word)) break;
    // Folding changes an ASCII block only if it holds a letter from 'A' to 'Z'.
    if (word != asWritten) return false;
  }
  return IsAllMapped(text.substr(k), GLOB_LowerCaseTable);
}

Text FastLowerCase(TextView text, int32_t count) { return MapCount(text, count, GLOB_LowerCaseTable); }
void FastLowerCaseInPlace(Text& text) { MapUnits(text.data(), text.data(), text.size(), GLOB_LowerCaseTable); }
Text FastUpperCase(TextView text, int32_t count) { return MapCount(text, count, GLOB_UpperCaseTable); }

Text FastTrimLowerCase(TextView text) { return TrimMap(text, GLOB_LowerCaseTable); }
Text FastTrimUpperCase(TextView text) { return TrimMap(text, GLOB_UpperCaseTable); }
