/*
 * Builds repeatable lists of file paths and registry keys from a seed. DistinctPaths keeps asking
 * RandomPath for texts, which fills one of eight patterns with picked words and numbers and passes
 * the result through MixCase. All choices draw on a single generator handed down by reference, so
 * adding a draw or a list entry changes the texts that follow, and figures taken before and after
 * such a change rest on different data.
 */
#pragma once
// Deterministic, real-looking paths and registry keys of mixed case for the
// container and search benchmarks.
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/runtime/Startup.h"
#include "foundation/text/Text.h"

namespace bench_data {

class Rng {
 public:
  explicit Rng(uint64_t seed) : FState(seed) {}
  uint32_t Next() {
    // A linear congruential step; the unsigned product wraps modulo 2^64 by design.
    FState = FState * 6364136223846793005ull + 1442695040888963407ull;
    // The low bits of such a generator repeat after short cycles, so only the top 31 are returned.
    return static_cast<uint32_t>(FState >> 33);
  }
  // Gives 0 to n - 1; n must not be zero.
  size_t Below(size_t n) { return Next() % n; }

 private:
  uint64_t FState;
};

inline const std::vector<Text>& Vendors() {
  // One name is in Cyrillic, so case folding also meets letters outside ASCII.
  static const std::vector<Text> v = {u"Contoso", u"Fabrikam", u"Northwind", u"Adatum", u"Litware", u"Proseware",
                                      u"Tailspin", u"Wingtip", u"Woodgrove", u"Lucerne", u"Alpine Ski", u"Blue Yonder",
                                      u"Coho Winery", u"Fourth Coffee", u"Humongous", u"Margie", u"Trey Research",
                                      u"\u0421\u0438\u0441\u0442\u0435\u043C\u0430", u"Graphic Design Institute", u"Datum"};
  return v;
}

inline const std::vector<Text>& Words() {
  static const std::vector<Text> w = {
      u"Studio",  u"Player", u"Editor", u"Tools",  u"Sync",    u"Backup",  u"Viewer",  u"Office",  u"Manager", u"Agent",
      u"Update",  u"Helper", u"Suite",  u"Photo",  u"Media",   u"Cloud",   u"Drive",   u"Mail",    u"Notes",   u"Desk",
      u"Pro",     u"Lite",   u"Home",   u"Server", u"Client",  u"Runtime", u"Service", u"Monitor", u"Capture", u"Print",
      u"Scanner", u"Reader", u"Writer", u"Codec",  u"Plugins", u"Fonts",   u"Themes",  u"Locale",  u"Cache",   u"Logs"};
  return w;
}

inline const std::vector<Text>& Extensions() {
  static const std::vector<Text> e = {u".exe", u".dll", u".ini", u".dat", u".log", u".xml", u".json", u".lnk", u".sys", u".cfg"};
  return e;
}

template <typename T>
const T& Pick(Rng& rng, const std::vector<T>& list) {
  // The list must not be empty. The result refers into it, so the list has to outlive the
  // reference, as the static lists above do.
  return list[rng.Below(list.size())];
}

// Mixed case as found on machines: as written, all upper, all lower.
inline Text MixCase(Rng& rng, const Text& text) {
  // Of the four draws, 2 and 3 both reach the default: about half the texts stay as written, a
  // quarter turn upper case and a quarter lower.
  switch (rng.Below(4)) {
    case 0: return FastUpperCase(text);
    case 1: return FastLowerCase(text);
    default: return text;
  }
}

inline Text Guid(Rng& rng) {
  static const char16_t hex[] = u"0123456789ABCDEF";
  Text g = u"{";
  for (int k = 0; k < 32; ++k) {
    // Hyphens before digits 8, 12, 16 and 20 give the usual 8-4-4-4-12 grouping, 38 characters
    // with the braces.
    if (k == 8 || k == 12 || k == 16 || k == 20) g += u'-';
    g += hex[rng.Below(16)];
  }
  return g + u"}";
}

inline Text RandomPath(Rng& rng) {
  const Text vendor = Pick(rng, Vendors());
  const Text product = Pick(rng, Words()) + u" " + Pick(rng, Words());
  const Text number = IntToStr(static_cast<int64_t>(rng.Below(1000)));
  Text path;
  // Cases 0 to 3 build folders and go on to the file name step below; the registry patterns return
  // at once and never get a file name.
  switch (rng.Below(8)) {
    case 0: path = u"C:\\Program Files\\" + vendor + u"\\" + product + u"\\"; break;
    case 1: path = u"C:\\Program Files (x86)\\" + vendor + u"\\" + product + number + u"\\bin\\"; break;
    case 2: path = u"C:\\Users\\User" + number + u"\\AppData\\Roaming\\" + vendor + u"\\" + product + u"\\"; break;
    case 3: path = u"C:\\ProgramData\\" + vendor + u"\\" + product + u"\\" + Pick(rng, Words()) + u"\\"; break;
    case 4: return MixCase(rng, u"HKEY_LOCAL_MACHINE\\SOFTWARE\\" + vendor + u"\\" + product + u"\\" + number);
    case 5: return MixCase(rng, u"HKEY_CURRENT_USER\\Software\\" + vendor + u"\\" + product + u"\\Settings" + number);
    case 6: return MixCase(rng, u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\" + Guid(rng) + u"\\InprocServer32");
    default:
      return MixCase(rng, u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + vendor + u" " + product);
  }
  // About half the folders get a file name such as Editor512.dll; the others stay folders ending
  // in a backslash.
  if (rng.Below(2) == 0) path += Pick(rng, Words()) + number + Pick(rng, Extensions());
  return MixCase(rng, path);
}

// `count` paths, distinct ignoring case.
inline std::vector<Text> DistinctPaths(uint64_t seed, size_t count) {
  InitFoundation();
  Rng rng(seed);
  std::unordered_set<Text> seen;
  std::vector<Text> paths;
  paths.reserve(count);
  while (paths.size() < count) {
    Text path = RandomPath(rng);
    // The lower-cased copy is what is remembered, so a text differing only in case from an earlier
    // one is dropped and drawn again. Repeats do occur: the Uninstall pattern has at most 20 * 40
    // * 40 = 32,000 different texts. The random GUID keys keep large counts reachable.
    if (seen.insert(FastLowerCase(path)).second) paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace bench_data
