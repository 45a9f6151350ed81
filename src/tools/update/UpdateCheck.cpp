/*
 * Fetches an address as text or into a file by trying several transports in turn, reads a version
 * out of a reply and hands web addresses to the browser. The text route asks the HTTPS request
 * first, then the URL opener with two proxy modes, and at last downloads into a temporary file and
 * reads that. The file route has a chain of its own and judges each step by the size of the file
 * on disk, not by the transport's answer. Both URL opener routes walk the same flag ladder.
 */
#include "tools/update/UpdateCheck.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "foundation/containers/StringList.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "platform/ScriptFolders.h"

namespace {

namespace f = platform::inetflag;

// Starts with the sets that ask for a fresh copy and ends with no flags at all. Equal neighbours
// are plain repeats of the same request. The fourth and the last set lack Reload, so a cached copy
// may answer them.
constexpr std::array<uint32_t, 8> kFlagLadder = {
    f::Reload | f::IgnoreRedirectToHttps | f::NoUi | f::PragmaNoCache,
    f::Reload | f::IgnoreRedirectToHttps | f::NoUi | f::PragmaNoCache,
    f::Reload | f::NoUi | f::PragmaNoCache,
    f::NoUi,
    f::Reload,
    f::Reload,
    f::Reload,
    0,
};
// The text download tries this twice before the ladder.
constexpr uint32_t kFreshRead = f::Reload | f::NoCacheWrite | f::PragmaNoCache;
// Both limits run from the start of a download across all its tries. They are looked at only when
// a chunk arrives.
constexpr uint64_t kTextTimeLimitMs = 10000;
constexpr uint64_t kFileTimeLimitMs = 30000;
constexpr int32_t kCurlTimeoutMs = 30000;

uint64_t NowMs() { return platform::Current().clock().TickCount64(); }

Text FromAnsi(std::string_view bytes) { return platform::Current().environment().AnsiToText(std::string(bytes)); }

bool WriteFile(TextView name, const std::string& bytes) {
  return platform::Current().files().WriteFileBytes(name, bytes) == platform::Status::Ok;
}

bool FileThere(TextView name) { return platform::Current().files().FileExists(name); }

// A drive path: the file routes accept nothing relative.
bool IsDriveFilePath(TextView name) { return name.size() >= 5 && name[1] == u':' && name[2] == u'\\'; }

}  // namespace

std::span<const uint32_t> OpenUrlFlagLadder() { return kFlagLadder; }

// Inner characters stay; only the two ends are cut. When every character belongs to the set, start
// meets end and the result is empty.
Text TrimCharSetFromEnds(TextView Text_, TextView Chars) {
  size_t start = 0, end = Text_.size();
  while (start < end && Chars.find(Text_[start]) != TextView::npos) ++start;
  while (end > start && Chars.find(Text_[end - 1]) != TextView::npos) --end;
  return Text(Text_.substr(start, end - start));
}

bool SplitSecureUrl(TextView url, Text& host, Text& object) {
  const size_t dot = url.find(u'.');
  if (dot == TextView::npos || dot == 0) return false;
  const size_t slash = url.find(u'/', dot);
  if (slash == TextView::npos || slash == 0) return false;
  host = TrimCharSetFromEnds(Trim(url.substr(0, slash)), u" :\\/");
  object = Trim(url.substr(slash));
  const size_t colon = host.find(u':');
  if (colon != Text::npos) host = TrimCharSetFromEnds(Trim(TextView(host).substr(colon + 1)), u" :\\/");
  return !host.empty();
}

bool ParseLatestVersion(TextView reply, Text& version) {
  const Text trimmed = Trim(reply);
  const size_t open = trimmed.find(u'[');
  if (open == Text::npos) return false;
  // The closing bracket must lie within these 32 characters too, so a version has at most 31. "x[
  // 2.1 ]y" gives "2.1", and "[]" answers true with an empty version. On false the caller's text
  // is left untouched.
  const Text after = Trim(TextView(trimmed).substr(open + 1, 32));
  const size_t close = after.find(u']');
  if (close == Text::npos) return false;
  version = Trim(TextView(after).substr(0, close));
  return true;
}

int64_t GetFileSize64(TextView FileName) {
  if (FileName.size() < 5) return -1;
  const std::optional<uint64_t> size = platform::Current().files().FileSize(FileName);
  return size ? static_cast<int64_t>(*size) : -1;
}

bool DownloadString_WinInetSecure(TextView Url, Text& Reply, TextView Agent) {
  Text host, object;
  if (!SplitSecureUrl(Url, host, object)) return false;
  return platform::CurrentNetwork().SecureGet(host, object, Agent, [&](std::string_view chunk) {
    // Appends to what Reply already holds, so the caller clears it first, as DownloadUrl_Failsafe
    // does.
    Reply += FromAnsi(chunk);
    return true;
  });
}

bool DownloadFile_WinInetSecure(TextView Url, TextView FileName, TextView Agent) {
  Text host, object;
  if (!SplitSecureUrl(Url, host, object)) return false;
  std::string bytes;
  const bool any = platform::CurrentNetwork().SecureGet(host, object, Agent, [&](std::string_view chunk) {
    bytes += chunk;
    return true;
  });
  // The bytes are collected in memory and written only after the request answered true, so a
  // failed request leaves the file alone.
  return any && WriteFile(FileName, bytes);
}

bool DownloadString_InternetOpenUrl(TextView Url, Text& Reply, TextView Agent, platform::ProxyMode AccessType) {
  const uint64_t start = NowMs();
  Reply.clear();
  const Text url = Trim(Url);
  const auto read = [&](uint32_t flags) {
    return platform::CurrentNetwork().OpenUrl(url, Agent, AccessType, flags, [&](std::string_view chunk) {
      Reply += FromAnsi(chunk);
      // Past the limit the partial text is dropped, so half a page is not taken for a reply. The
      // start time is shared, so any later try is ended at its first chunk.
      if (NowMs() - start <= kTextTimeLimitMs) return true;
      Reply.clear();
      return false;
    });
  };
  // The second read runs only when the first did not open. Once one has opened, the ladder below
  // is left at once.
  bool opened = read(kFreshRead) || read(kFreshRead);
  for (const uint32_t flags : kFlagLadder) {
    if (opened) break;
    opened = read(flags);
  }
  // The text decides, not the opening: an address that opened with an empty body still answers
  // false.
  return !Reply.empty();
}

int32_t DownloadFile_InternetOpenUrl(TextView Url, TextView FileName, TextView Agent, platform::ProxyMode AccessType) {
  const uint64_t start = NowMs();
  // The old file goes first, so that it cannot pass for the new download. A file that was not
  // there is fine; any other failure ends the call before the network is used.
  const platform::Status removed = platform::Current().fileRemoval().RemoveFile(FileName);
  if (removed != platform::Status::Ok && removed != platform::Status::NotFound) return 0;
  std::string bytes;
  int32_t result = 0;
  for (const uint32_t flags : kFlagLadder) {
    const bool opened =
        platform::CurrentNetwork().OpenUrl(Url, Agent, AccessType, flags, [&](std::string_view chunk) {
          bytes += chunk;
          result = 1;
          if (NowMs() - start <= kFileTimeLimitMs) return true;
          result = -1;
          return false;
        });
    if (opened) break;
  }
  // What was read stays, also when the time limit cut it short.
  if (!WriteFile(FileName, bytes)) return 0;
  // Without a single chunk this is 0, and an empty file has been written.
  return result;
}

bool DownloadFile_UrlMon(TextView Url, TextView FileName) {
  (void)platform::CurrentNetwork().UrlDownloadToFile(Url, FileName);
  return FileThere(FileName);
}

bool DownloadFile_HttpClient(TextView Url, TextView FileName) {
  std::string body;
  if (!platform::CurrentNetwork().HttpClientGet(Url, body)) return false;
  return WriteFile(FileName, body) && FileThere(FileName);
}

bool DownloadFile_Curl(TextView Url, TextView FileName, TextView programDir) {
  Text curl;
  for (const TextView sub : {u"cURL\\curl.exe", u"cUrl\\curl.exe", u"curl\\curl.exe", u"curl.exe"}) {
    const Text candidate = TrimIncludeTrailingBackslash(programDir) + Text(sub);
    if (FileThere(candidate)) {
      // Takes the first candidate that exists, in the spelling it has on disk.
      curl = platform::Current().files().OnDiskCase(candidate);
      break;
    }
  }
  if (curl.empty() || !platform::IsAbsoluteProgramPath(curl)) return false;
  // curl does not create missing folders for its output unless told to, so the folder must be
  // there.
  if (!platform::Current().files().DirectoryExists(ExtractParentPath(FileName))) return false;
  // Neither text may leave its place on the command line.
  if (Url.find_first_of(u"\" \t\r\n") != TextView::npos || FileName.find(u'"') != TextView::npos) return false;
  platform::StartRequest request;
  request.application = curl;
  // The file name is quoted and the address is not. This is why the test above refuses blanks in
  // the address but only quotes in the file name.
  request.commandLine = u"\"" + curl + u"\" -o \"" + Text(FileName) + u"\" " + Text(Url);
  request.hidden = true;
  platform::Status status = platform::Status::Ok;
  // No elevation: a download needs none. The handle closes with the object.
  std::unique_ptr<platform::ProcessHandle> process = platform::Current().processes().Start(request, status);
  if (!process || status != platform::Status::Ok) return false;
  (void)process->Wait(kCurlTimeoutMs);
  // The wait's outcome is not used; the presence of the file decides.
  return FileThere(FileName);
}

bool DownloadUrlToFile_Failsafe(TextView Url, TextView FileName, TextView Agent, TextView programDir) {
  // "C:\ab" is the shortest kind of name that passes. Relative names and network shares are
  // refused before any transport runs.
  if (!IsDriveFilePath(FileName)) return false;
  // A missing file gives -1 and an empty one 0, so both send the chain on to the next transport. A
  // file of 4 bytes does so too, and one of 5 ends it.
  const auto done = [&] { return GetFileSize64(FileName) >= 5; };
  (void)DownloadFile_WinInetSecure(Url, FileName, Agent);
  if (!done()) (void)DownloadFile_InternetOpenUrl(Url, FileName, Agent, platform::ProxyMode::Direct);
  if (!done()) (void)DownloadFile_UrlMon(Url, FileName);
  if (!done()) (void)DownloadFile_HttpClient(Url, FileName);
  if (!done()) (void)DownloadFile_Curl(Url, FileName, programDir);
  return done();
}

bool DownloadUrl_Failsafe(TextView Url, Text& Reply, TextView Agent, TextView programDir) {
  // A reply of nothing but blanks counts as nothing, and the next transport gets its turn.
  const auto got = [&](bool ok) { return ok && !Trim(Reply).empty(); };
  const auto attempt = [&](const std::function<bool()>& step) {
    // An exception in one transport becomes a failed step and does not end the chain.
    try {
      return step();
    } catch (...) {
      return false;
    }
  };
  // Cleared before each step, because a failed one may leave part of a page behind.
  Reply.clear();
  if (got(attempt([&] { return DownloadString_WinInetSecure(Url, Reply, Agent); }))) return true;
  Reply.clear();
  if (got(attempt([&] { return DownloadString_InternetOpenUrl(Url, Reply, Agent, platform::ProxyMode::Preconfigured); })))
    return true;
  Reply.clear();
  if (got(attempt([&] { return DownloadString_InternetOpenUrl(Url, Reply, Agent, platform::ProxyMode::Direct); })))
    return true;
  Reply.clear();
  // The program runs elevated: the file goes where no unelevated process can
  // put or link anything, never the user's temp folder.
  std::u16string folder;
  if (platform::PrepareScriptFolder(folder) != platform::Status::Ok || folder.empty()) return false;
  const Text name = u"DownloadUrl_Failsafe_" + IntToStr(static_cast<int64_t>(NowMs())) + u".tmp";
  const Text file = folder + name;
  // The tick count sets the names of different runs apart. Should the name be taken all the same,
  // the call gives up and does not write over that file.
  if (FileThere(file)) return false;
  (void)attempt([&] { return DownloadUrlToFile_Failsafe(Url, file, Agent, programDir); });
  bool result = false;
  std::string bytes;
  // The download's own answer is ignored here, so a short file of 1 to 4 bytes, which the file
  // chain reports as failed, is still read.
  if (FileThere(file) && platform::Current().files().ReadFileBytes(file, bytes) == platform::Status::Ok) {
    // Bytes that are not valid UTF-8 are read in the system's ANSI code page instead.
    const std::optional<Text> utf8 = Utf8ToText(bytes);
    TStringList lines;
    lines.SetText(utf8 ? *utf8 : FromAnsi(bytes));
    Reply = lines.GetText();
    result = !Reply.empty();
  }
  (void)platform::Current().fileRemoval().RemovePlainFileIn(folder, name);
  return result;
}

void OpenURL(TextView Url) {
  // Trimmed first, so that a leading blank does not hide the scheme from the test below. Other
  // texts are dropped without a message.
  const Text url = Trim(Url);
  // Only web addresses reach the browser.
  if (!FastStartsText(u"https://", url) && !FastStartsText(u"http://", url)) return;
  platform::CurrentNetwork().OpenInBrowser(url);
}
