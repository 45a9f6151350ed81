#pragma once
// The programs by the similarity keys of their publishers (PublisherSimilarity.h),
// so that a look-up by publisher reads only the programs whose publisher can be
// similar to the one asked instead of every program found. Every writer of a
// program's publisher calls IndexAppPublisher, which moves the program to the
// keys of its publisher now. The index holds AppIDs and answers only programs
// that GLOB_AppList holds; it is emptied with GLOB_AppList when a scan starts.
// User-interface thread only.
#include <cstdint>
#include <vector>

#include "engine/knowledge/names/PublisherSimilarity.h"

class TApp;

// Enters the index in the engine's register (the app model's start-up).
void RegisterPublisherIndex();
void IndexAppPublisher(const TApp& app);
// The programs of GLOB_AppList with a publisher set and similar to `asked`
// (IsSimilarPublisher), each once.
std::vector<TApp*> AppsOfSimilarPublisher(const TPublisherKeys& asked);

// Test hook: when on, every look-up is also answered by a walk of every
// program, and the look-ups whose programs differ are counted.
void SetPublisherIndexCheck(bool on);
int64_t PublisherIndexMismatches();
int64_t PublisherIndexLookups();
