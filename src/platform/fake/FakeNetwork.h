#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Network.h"
#include "platform/fake/FakeFileSystem.h"

namespace platform {

// Transports with answers set by the test; every call is recorded by the
// transport's name. Nothing leaves the process. Not safe across threads.
class FakeNetwork : public Network {
 public:
  explicit FakeNetwork(FakeFileSystem& files) : FFiles(files) {}

  bool SecureGet(std::u16string_view host, std::u16string_view object, std::u16string_view agent,
                 const ChunkSink& sink) override;
  bool OpenUrl(std::u16string_view url, std::u16string_view agent, ProxyMode proxy, uint32_t flags,
               const ChunkSink& sink) override;
  bool UrlDownloadToFile(std::u16string_view url, std::u16string_view file) override;
  bool HttpClientGet(std::u16string_view url, std::string& body) override;
  void OpenInBrowser(std::u16string_view url) override;

  // Answers by transport: "https://host/object" for the HTTPS request, the URL for the others.
  std::map<std::u16string, std::string> secure, openPreconfigured, openDirect, urlMon, httpClient;
  // Flag sets with which the URL opener cannot open anything.
  std::set<uint32_t> refusedFlags;
  // "secure", "open-preconfigured", "open-direct", "urlmon", "http", in call order.
  std::vector<std::string> calls;
  std::vector<uint32_t> openFlags;
  std::vector<std::u16string> agents, browsed;

 private:
  FakeFileSystem& FFiles;
};

}  // namespace platform
