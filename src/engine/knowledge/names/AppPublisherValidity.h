#pragma once
// Whether a text may serve as a program's publisher: a firm, a person or a web
// domain, not a licence sentence, a path, a version or a Windows component.
#include "foundation/text/Text.h"

bool IsValidAppPublisher(TextView pub);
bool IsValidAppPublisherCore(TextView pub);
void AddKnownGoodAppPub(TextView pub);
