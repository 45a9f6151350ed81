#pragma once
// The network transports the update check tries in turn. Each reports only
// whether it got something; the chain and its rules are portable. Safe across
// threads as the system's transports are; the program uses it on one thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// WinINet's request flags by their system values, so that flag sets are data.
namespace inetflag {
constexpr uint32_t Reload = 0x80000000;
constexpr uint32_t NoCacheWrite = 0x04000000;
constexpr uint32_t Secure = 0x00800000;
constexpr uint32_t IgnoreRedirectToHttp = 0x00008000;   // lets HTTPS fall to HTTP
constexpr uint32_t IgnoreRedirectToHttps = 0x00004000;  // lets HTTP rise to HTTPS
constexpr uint32_t IgnoreCertDateInvalid = 0x00002000;
constexpr uint32_t IgnoreCertCnInvalid = 0x00001000;
constexpr uint32_t NoUi = 0x00000200;
constexpr uint32_t PragmaNoCache = 0x00000100;
}  // namespace inetflag

enum class ProxyMode { Preconfigured, Direct };

// Answers false to stop the reading.
using ChunkSink = std::function<bool(std::string_view chunk)>;

class Network {
 public:
  virtual ~Network() = default;
  // An HTTPS GET of `object` on `host`, port 443, any status accepted; the body
  // in chunks. False when not a single chunk came.
  virtual bool SecureGet(std::u16string_view host, std::u16string_view object, std::u16string_view agent,
                         const ChunkSink& sink) = 0;
  // The URL opener with one flag set; chunks of at most 1024 bytes. False when
  // the URL could not be opened with these flags.
  virtual bool OpenUrl(std::u16string_view url, std::u16string_view agent, ProxyMode proxy, uint32_t flags,
                       const ChunkSink& sink) = 0;
  // The shell's URL download into `file`; true when it reports success.
  virtual bool UrlDownloadToFile(std::u16string_view url, std::u16string_view file) = 0;
  // The HTTP client: a GET with redirects followed, the body in memory.
  virtual bool HttpClientGet(std::u16string_view url, std::string& body) = 0;
  // Hands an http(s) address to the user's browser; errors are ignored.
  virtual void OpenInBrowser(std::u16string_view url) = 0;
};

// The network installed with SetCurrentNetwork; without one, the system's on
// Windows and one that reaches nothing elsewhere.
Network& CurrentNetwork();
// Installs `network` (not owned) and answers the previous one; nullptr restores the default.
Network* SetCurrentNetwork(Network* network);

}  // namespace platform
