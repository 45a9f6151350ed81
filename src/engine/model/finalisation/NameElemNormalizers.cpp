/*
 * Builds the blank-padded form for name matching; text left empty yields just two blanks.
 */
#include "engine/model/finalisation/NameElemNormalizers.h"

#include "engine/knowledge/names/NameElems.h"
#include "foundation/text/TextShaping.h"

Text NormalizeNameElem(TextView text) {
  const Text words = Trim(ReplaceCharsOf(Trim(RemoveGenericWords(text, nullptr)), u"-.\\_", u' '));
  return u" " + words + u" ";
}
