// The HTTP client over WinHTTP, apart from WinINet, whose header clashes with it.
#include <windows.h>
#include <winhttp.h>

#include <memory>
#include <vector>

#include "platform/win32/Win32HttpClient.h"
#include "platform/win32/WideText.h"

namespace platform {
namespace {

// WinHTTP handles are plain void pointers, so a unique_ptr with this deleter can own them. The
// null test lets the closer be called directly with a handle that was never opened.
struct HttpCloser {
  void operator()(void* h) const {
    if (h != nullptr) WinHttpCloseHandle(h);
  }
};
using HttpHandle = std::unique_ptr<void, HttpCloser>;

// Applied to each of the four phases separately (resolve, connect, send, receive), so a slow
// request can last longer than 4 seconds in total.
constexpr int kTimeLimitMs = 4000;

}  // namespace

bool WinHttpGet(std::u16string_view url, std::string& body) {
  body.clear();
  std::wstring u = Wide(url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof(parts);
  // Host and path are copied into these fixed buffers, and a URL whose part does not fit makes the
  // cracking fail, so the call returns false before any network use.
  wchar_t host[256] = {}, path[2048] = {};
  parts.lpszHostName = host;
  parts.dwHostNameLength = 256;
  parts.lpszUrlPath = path;
  parts.dwUrlPathLength = 2048;
  // A null pointer with a nonzero length asks for a pointer into the URL text itself instead of a
  // copy. The query string is then read out of `u`, which must stay alive and unchanged until
  // `object` is built.
  parts.dwExtraInfoLength = 1;
  if (!WinHttpCrackUrl(u.c_str(), 0, 0, &parts)) return false;
  std::wstring object(parts.lpszUrlPath, parts.dwUrlPathLength);
  // The path buffer stops before the question mark, so the query is joined on again: "/a" and
  // "?b=1" give "/a?b=1".
  if (parts.lpszExtraInfo != nullptr) object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  HttpHandle session(WinHttpOpen(L"Sweepnova", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                 WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) return false;
  // Name resolution included: without a network it would wait without end.
  WinHttpSetTimeouts(session.get(), kTimeLimitMs, kTimeLimitMs, kTimeLimitMs, kTimeLimitMs);
  // The handles are declared parent first, so they close in reverse order on every return:
  // request, connection, session. The port comes from the URL, or is its scheme's default, such as
  // 443 for HTTPS.
  HttpHandle connection(WinHttpConnect(session.get(), std::wstring(host, parts.dwHostNameLength).c_str(),
                                       parts.nPort, 0));
  if (!connection) return false;
  const DWORD secure = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
  HttpHandle request(WinHttpOpenRequest(connection.get(), L"GET", object.c_str(), nullptr, WINHTTP_NO_REFERER,
                                        WINHTTP_DEFAULT_ACCEPT_TYPES, secure));
  if (!request) return false;
  // Redirects are followed, but never from HTTPS down to HTTP.
  DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
  WinHttpSetOption(request.get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof(policy));
  if (!WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !WinHttpReceiveResponse(request.get(), nullptr))
    return false;
  // Each round asks how much is ready and appends only the `read` bytes delivered, which may be
  // fewer than the buffer holds. Zero bytes available marks the end of the body.
  for (;;) {
    DWORD available = 0;
    if (!WinHttpQueryDataAvailable(request.get(), &available) || available == 0) break;
    std::vector<char> buffer(available);
    DWORD read = 0;
    if (!WinHttpReadData(request.get(), buffer.data(), available, &read) || read == 0) break;
    body.append(buffer.data(), read);
  }
  return true;
}

}  // namespace platform
