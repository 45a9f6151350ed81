#pragma once
// What a package's "AppxManifest.xml" says about its publisher and main
// executable. Each manifest is read once per scan and its answer kept by path
// in GLOB_DetectDataFromManifest; user-interface thread only.
#include "foundation/text/Text.h"

struct TAppxManifestFacts {
  Text FPublisher;   // the display publisher, stripped of marks; not yet validated
  Text FExecutable;  // relative to the package folder, ending in ".exe"; empty when none
};

TAppxManifestFacts ReadAppxManifestFacts(TextView manifestPath);
