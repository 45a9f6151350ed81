#pragma once
// The golden corpus as the native tests read it: unpacked by xz through a pipe
// (native builds only). An empty corpus when it cannot be read.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "golden/GoldenCorpus.h"

#if !defined(_WIN32)
inline golden::Corpus ReadGoldenCorpusFile() {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen("xz -dc " SWEEPNOVA_GOLDEN_CORPUS, "r"), pclose);
  if (pipe == nullptr) return {};
  std::string text;
  char buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
  std::istringstream in(text);
  return golden::ReadCorpus(in);
}
#endif
