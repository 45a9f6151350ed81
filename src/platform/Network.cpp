/*
 * Keeps the installed network in a plain pointer that CurrentNetwork reads on each call. A swap
 * therefore shows at the next call, while references handed out earlier still mean the old
 * network. Nothing locks the pointer, and the installer must keep its network alive while it is
 * installed.
 */
#include "platform/Network.h"

namespace platform {

#ifdef _WIN32
Network& DefaultNetwork();  // win32/Win32Network.cpp
#endif

namespace {

// Where no system network is wired in, nothing is reached.
class NoNetwork : public Network {
 public:
  bool SecureGet(std::u16string_view, std::u16string_view, std::u16string_view, const ChunkSink&) override {
    return false;
  }
  bool OpenUrl(std::u16string_view, std::u16string_view, ProxyMode, uint32_t, const ChunkSink&) override {
    return false;
  }
  bool UrlDownloadToFile(std::u16string_view, std::u16string_view) override { return false; }
  // `body` stays as it was, so only the result tells that nothing came.
  bool HttpClientGet(std::u16string_view, std::string&) override { return false; }
  void OpenInBrowser(std::u16string_view) override {}
};

Network* g_network = nullptr;

}  // namespace

Network& CurrentNetwork() {
  if (g_network != nullptr) return *g_network;
#ifdef _WIN32
  return DefaultNetwork();
#else
  static NoNetwork none;
  return none;
#endif
}

Network* SetCurrentNetwork(Network* network) {
  Network* previous = g_network;
  g_network = network;
  return previous;
}

}  // namespace platform
