#pragma once
// Taking a Store package name apart: vendor and product, name and version,
// the 13-character publisher id, a publisher code in front, the base of an
// application id.
#include "foundation/text/Text.h"

// "ContosoSoftware.Notes" -> vendor "ContosoSoftware", product "Notes";
// Microsoft's and Windows' own names get the vendor "Microsoft".
void SplitPackageVendorProduct(TextView name, Text& vendor, Text& product);
// "Contoso.Notes_1.2.3.0_x64__8wekyb3d8bbwe" -> name "Contoso.Notes", version "1.2.3.0".
void SplitPackageNameVersion(TextView id, Text& version, Text& name);
// The id before "!"; an "appx..." class id also cut at "." and "_".
Text GetAppxIdBase(TextView id);
// "4DF9E0F8.Netflix" -> "Netflix": a code of digits and letters before the first dot goes.
Text StripPackageCodePrefix(TextView name);
// "Contoso.Notes_8wekyb3d8bbwe" -> id "8wekyb3d8bbwe", rest "Contoso.Notes".
void SplitPackagePublisherId(TextView name, Text& publisherId, Text& rest);
