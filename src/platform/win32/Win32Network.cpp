// The system's transports: WinINet (HTTPS request and URL opener), the
// shell's URL download, and the HTTP client of Win32HttpClient.cpp.
#include <windows.h>
#include <shellapi.h>
#include <urlmon.h>
#include <wininet.h>

#include <memory>
#include <vector>

#include "platform/Network.h"
#include "platform/win32/Win32HttpClient.h"
#include "platform/win32/WideText.h"

namespace platform {
namespace {

// Lets a unique_ptr own a WinINet handle, which has to be closed with InternetCloseHandle and not
// with CloseHandle.
struct InetCloser {
  void operator()(void* h) const {
    if (h != nullptr) InternetCloseHandle(h);
  }
};
using InetHandle = std::unique_ptr<void, InetCloser>;

constexpr DWORD kChunk = 1024;
// Without a network the system's own limits let one request hang for a minute
// and more; the update check tries many, so each gets a short one.
constexpr DWORD kTimeLimitMs = 4000;

// A session whose requests give up after kTimeLimitMs.
InetHandle OpenSession(const std::wstring& agent, DWORD access) {
  InetHandle session(InternetOpenW(agent.c_str(), access, nullptr, nullptr, 0));
  if (!session) return session;
  DWORD limit = kTimeLimitMs, retries = 1;
  // Set on the session before anything is opened from it, because connections and requests take
  // over the options of the handle they come from. The values are milliseconds.
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
                       INTERNET_OPTION_DATA_SEND_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
    InternetSetOptionW(session.get(), option, &limit, sizeof(limit));
  InternetSetOptionW(session.get(), INTERNET_OPTION_CONNECT_RETRIES, &retries, sizeof(retries));
  return session;
}

class Win32Network : public Network {
 public:
  bool SecureGet(std::u16string_view host, std::u16string_view object, std::u16string_view agent,
                 const ChunkSink& sink) override {
    const std::wstring a = Wide(agent), h = Wide(host), o = Wide(object);
    // Session, connection and request are locals declared in this order, so they are closed in
    // reverse: a child handle goes before the parent it was opened from.
    InetHandle session = OpenSession(a, INTERNET_OPEN_TYPE_PRECONFIG);
    if (!session) return false;
    InetHandle connection(InternetConnectW(session.get(), h.c_str(), INTERNET_DEFAULT_HTTPS_PORT, nullptr, nullptr,
                                           INTERNET_SERVICE_HTTP, INTERNET_FLAG_SECURE, 1));
    if (!connection) return false;
    InetHandle request(HttpOpenRequestW(connection.get(), L"GET", o.c_str(), L"HTTP/1.0", L"", nullptr,
                                        INTERNET_FLAG_SECURE, 1));
    if (!request || !HttpSendRequestW(request.get(), nullptr, 0, nullptr, 0)) return false;
    DWORD status = 0, size = sizeof(status);
    // The number flag makes WinINet write the status as a DWORD instead of text, which is why
    // `size` is that of a DWORD.
    if (!HttpQueryInfoW(request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
      return false;
    bool any = false;
    for (;;) {
      DWORD available = 0;
      // Waits until the next part of the body has arrived; zero bytes available marks its end. The
      // buffer is then made just as large as that part.
      if (!InternetQueryDataAvailable(request.get(), &available, 0, 0) || available == 0) break;
      std::vector<char> buffer(available);
      DWORD read = 0;
      if (!InternetReadFile(request.get(), buffer.data(), available, &read) || read == 0) break;
      // Set before the sink is asked, so a sink that stops at the first chunk still makes the
      // request a success.
      any = true;
      if (!sink(std::string_view(buffer.data(), read))) break;
    }
    // An empty body therefore gives false, whereas OpenUrl answers true as soon as the URL could
    // be opened.
    return any;
  }

  bool OpenUrl(std::u16string_view url, std::u16string_view agent, ProxyMode proxy, uint32_t flags,
               const ChunkSink& sink) override {
    const std::wstring a = Wide(agent), u = Wide(url);
    InetHandle session =
        OpenSession(a, proxy == ProxyMode::Direct ? INTERNET_OPEN_TYPE_DIRECT : INTERNET_OPEN_TYPE_PRECONFIG);
    if (!session) return false;
    InetHandle file(InternetOpenUrlW(session.get(), u.c_str(), nullptr, 0, flags, 0));
    if (!file) return false;
    char buffer[kChunk];
    for (;;) {
      DWORD read = 0;
      if (!InternetReadFile(file.get(), buffer, kChunk, &read) || read == 0) break;
      // The view points into `buffer`, which the next read overwrites: a sink that needs the bytes
      // later must copy them.
      if (!sink(std::string_view(buffer, read))) break;
    }
    return true;
  }

  bool UrlDownloadToFile(std::u16string_view url, std::u16string_view file) override {
    const std::wstring u = Wide(url), f = Wide(file);
    // Without a callback the call returns only when the download has ended. It does not go through
    // OpenSession, so kTimeLimitMs has no effect here.
    return URLDownloadToFileW(nullptr, u.c_str(), f.c_str(), 0, nullptr) == S_OK;
  }

  bool HttpClientGet(std::u16string_view url, std::string& body) override { return WinHttpGet(url, body); }

  void OpenInBrowser(std::u16string_view url) override {
    const std::wstring u = Wide(url);
    ShellExecuteW(nullptr, L"open", u.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  }
};

}  // namespace

// The object is made on the first call and lives until the program ends; callers share it and must
// not delete it.
Network& DefaultNetwork() {
  static Win32Network network;
  return network;
}

}  // namespace platform
