#pragma once
// Whether a word or phrase names a well-known program or publisher: such a
// term is safe to search for and to trust.
#include "foundation/text/Text.h"

// With `tryFirstWords` the first word, or the first two, may be the common
// name; with `useFoundNames` the names of the programs found so far count too.
// Answers are remembered by the trimmed lower-case name, whatever the flags.
bool IsCommonAppName(TextView name, bool tryFirstWords, bool useFoundNames);
bool IsCommonAppPublisher(TextView name);
// Enters the name of a found program among those `useFoundNames` counts.
void AddFoundAppName(TextView name);
