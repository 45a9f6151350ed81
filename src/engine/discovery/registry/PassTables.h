#pragma once
// The built-in tables of the shell, browser, software-key and policy passes:
// keys and words kept as lines "table|text" in two data lists. Stateless;
// any thread.
#include <initializer_list>
#include <vector>

#include "engine/discovery/registry/RegistryPass.h"
#include "foundation/text/Text.h"

// The words of one table, in list order.
std::vector<Text> RegPassWords(TextView table);
// The keys of one table (each ending with "\") under each root in turn, in list order.
std::vector<TRegPlace> RegPassPlaces(TextView table, std::initializer_list<platform::RegRoot> roots);
// The one key of a table.
Text RegPassKey(TextView table);
