#pragma once
// The recorded outputs of the system tools the inventory jobs run. Natively
// they are read from the source tree; in the Windows build from the prefix,
// where the test run installed them beside the stand-in tools.
#include <fstream>
#include <iterator>
#include <string>

inline std::string JobFixtureBytes(const std::string& name) {
#ifdef _WIN32
  const std::string folder = "C:\\SweepnovaScan\\";
#else
  const std::string folder = SWEEPNOVA_DISCOVERY_FIXTURES "/";
#endif
  std::ifstream file(folder + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
