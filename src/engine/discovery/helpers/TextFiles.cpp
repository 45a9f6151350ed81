/*
 * Passes a file through a line list and returns it rejoined.
 */
#include "engine/discovery/helpers/TextFiles.h"

#include "foundation/containers/StringList.h"

Text ReadTextFile(TextView fileName) {
  TStringList lines;
  if (!lines.LoadFromFile(fileName)) return {};
  return lines.GetText();
}
