/*
 * Decodes a text, or copies it unchanged.
 */
#include "engine/knowledge/globals/ScrambledData.h"

#include "data/codec/DataScramble.h"

Text DescrambleDataString(TextView Data) {
  std::optional<Text> plain = data_scramble::Descramble(Data);
  // An empty decoded text still counts.
  return plain ? *plain : Text(Data);
}
