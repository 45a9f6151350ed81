#pragma once
// Version and company facts from an executable's version resource, each kept
// in its answer cache by the trimmed lower-case path (GLOB_ExeFileProdVerCache,
// GLOB_ExeFileVerCache, GLOB_ExeFilePubCache); empty answers are kept too.
// User-interface thread only.
#include "foundation/text/Text.h"

// The product version: the fixed number, else the "ProductVersion" text, else
// the "FileVersion" text, cleaned; empty without one that says something.
Text GetProductVersionCached(TextView file);
// The fixed file version as four decimal parts; never the version texts.
Text GetFileVersionCached(TextView file);
// The longest valid publisher among the company names and the copyright holders.
Text GetFileCompanyNameCached(TextView file);
