#pragma once
// The holder's name in a copyright text ("Copyright (c) 2020 Foo Ltd" gives
// "Foo Ltd"); possibly empty, and not checked: callers test its validity.
// Stateless.
#include "foundation/text/Text.h"

Text ExtractPublisherFromCopyright(TextView text);
