/*
 * Holds two searches over short fixed term lists and rebuilds both on request, freeing the
 * previous ones.
 */
#include "engine/knowledge/globals/MarkerSearches.h"

#include <array>

TFastStringSearch* GLOB_AntivirusWords = nullptr;
TFastStringSearch* GLOB_SystemAppPathMarkers = nullptr;

namespace {

const std::array<Text, 9> kAntivirusWords = {u"defend", u"firewall", u"virus",  u"malware", u"avast",
                                             u"avira",  u"\\avg",    u"avg ",   u"security"};
const std::array<Text, 5> kSystemAppPathMarkers = {u"c:\\windows\\sy", u"\\systemapp", u"\\windowsapp",
                                                   u"\\microsoft.win", u"="};

// Deleting null on the first run is harmless. Later runs free the old search, so no caller may
// keep its pointer across a rebuild.
void Replace(TFastStringSearch*& search, TextList terms) {
  delete search;
  search = new TFastStringSearch(terms, true);
}

}  // namespace

void InitAntivirusAndSystemAppSearch() {
  Replace(GLOB_AntivirusWords, kAntivirusWords);
  Replace(GLOB_SystemAppPathMarkers, kSystemAppPathMarkers);
}
