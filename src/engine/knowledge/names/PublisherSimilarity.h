#pragma once
// Whether two publisher texts name the same firm ("Contoso Ltd." and "Contoso Limited").
#include "foundation/text/Text.h"

bool IsSimilarPublisher(TextView a, TextView b);
