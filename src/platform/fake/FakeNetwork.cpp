#include "platform/fake/FakeNetwork.h"

namespace platform {
namespace {

// Bodies come in chunks of at most 1024 bytes, as the URL opener reads them.
bool Feed(const std::string& body, const ChunkSink& sink) {
  for (size_t at = 0; at < body.size(); at += 1024) {
    if (!sink(std::string_view(body).substr(at, 1024))) break;
  }
  return !body.empty();
}

}  // namespace

bool FakeNetwork::SecureGet(std::u16string_view host, std::u16string_view object, std::u16string_view agent,
                            const ChunkSink& sink) {
  calls.push_back("secure");
  agents.emplace_back(agent);
  const auto it = secure.find(u"https://" + std::u16string(host) + std::u16string(object));
  return it != secure.end() && Feed(it->second, sink);
}

bool FakeNetwork::OpenUrl(std::u16string_view url, std::u16string_view agent, ProxyMode proxy, uint32_t flags,
                          const ChunkSink& sink) {
  calls.push_back(proxy == ProxyMode::Direct ? "open-direct" : "open-preconfigured");
  agents.emplace_back(agent);
  openFlags.push_back(flags);
  if (refusedFlags.count(flags) != 0) return false;
  const auto& answers = proxy == ProxyMode::Direct ? openDirect : openPreconfigured;
  const auto it = answers.find(std::u16string(url));
  if (it == answers.end()) return false;
  Feed(it->second, sink);
  return true;
}

bool FakeNetwork::UrlDownloadToFile(std::u16string_view url, std::u16string_view file) {
  calls.push_back("urlmon");
  const auto it = urlMon.find(std::u16string(url));
  if (it == urlMon.end()) return false;
  return FFiles.WriteFileBytes(file, it->second) == Status::Ok;
}

bool FakeNetwork::HttpClientGet(std::u16string_view url, std::string& body) {
  calls.push_back("http");
  const auto it = httpClient.find(std::u16string(url));
  if (it == httpClient.end()) return false;
  body = it->second;
  return true;
}

void FakeNetwork::OpenInBrowser(std::u16string_view url) { browsed.emplace_back(url); }

}  // namespace platform
