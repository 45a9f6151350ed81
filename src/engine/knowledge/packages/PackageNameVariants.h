#pragma once
// The forms under which one Store package may appear on the machine (full
// name, family name, architecture and resource-split forms, application id
// parts), longest first. The caller owns the returned lists.
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// The direct variants of one name: sorted, without duplicates (ignoring case).
TStringList BuildPackageNameVariants(TextView name);
// The closure of the direct variants, prefixes at "_", the forms of the
// package folders found at start-up; only texts that pass the package-name
// test; remembered per cleaned name for the run.
TStringList GetPackageNameVariants(TextView name);
TStringList GetPackageNameVariantsOfAll(const TStringList& names);

namespace knowledge {
// The closure stops growing at this many variants, so that it always ends.
inline constexpr int32_t kMaxPackageNameVariants = 256;
}  // namespace knowledge
