/*
 * Takes "portable" off a file or folder name and keeps the rest only when it is a common program
 * name.
 */
#include "engine/discovery/passes/portable/PortableNames.h"

#include "engine/discovery/passes/CommonProgramName.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

Text TrimPortableEnds(TextView text) { return TrimToLetters(TrimToAlphaNumPlus(text, false), true); }

}  // namespace

Text PortableNameStem(TextView text) {
  if (!FastContainsText(u"portable", text)) return Text();
  // Trimming first brings the word to an end of the text; trimming again drops the separator it
  // leaves.
  return TrimPortableEnds(RemoveSuffix(RemovePrefix(TrimPortableEnds(text), u"portable"), u"portable"));
}

Text CleanPortableAppName(TextView text) {
  Text name = PortableNameStem(text);
  if (!IsCommonProgramName(name)) return Text();
  return name;
}
