#pragma once
// Integer quality of candidate names and publishers: the scan keeps the
// candidate with the higher score (the second one on a tie). An invalid text
// scores minus its length, so among invalid texts the shorter one wins.
#include <cstdint>

#include "foundation/text/Text.h"

int32_t GetAppNameQualityScore(TextView name);
int32_t GetPublisherQualityScore(TextView pub);
