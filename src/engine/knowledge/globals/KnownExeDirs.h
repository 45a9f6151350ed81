#pragma once
// Folders of executables the scan has found. Items arrive one at a time all
// through the scan, and inserted one by one into the sorted list each would
// move its tail, which grows with the square of a large machine; they are read
// only when running programs are completed. So they wait unsorted and join the
// sorted list in one merge, with the same outcome (the first written form of
// equal folders wins). User-interface thread only, like the lists.
#include "foundation/text/Text.h"

class TStringList;

// Copied only when it goes in: the same folder mostly comes again and again.
void AddKnownExeDir(TextView dir);
// The sorted list, with every folder added so far.
TStringList& KnownExeDirs();
