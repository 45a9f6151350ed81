#pragma once
// The update check: the version page of the product site fetched through a
// chain of transports, each tried only when the one before got nothing, and
// the reply read for the latest version. User-interface thread only.
#include <cstdint>
#include <span>

#include "foundation/text/Text.h"
#include "platform/Network.h"

// The product site's host.
inline constexpr TextView kProductHost = u"www.sweepnova.com";
inline constexpr TextView kVersionPageUrl = u"https://www.sweepnova.com/version.php?v=2.1";
inline constexpr TextView kProductSiteUrl = u"https://www.sweepnova.com/";
inline constexpr TextView kVersionCheckAgent = u"Mozilla/5.0 (Windows; (sweepnova:2.1))";

// The URL opener's flag sets, tried in order. None turns a certificate check
// off or lets an HTTPS request be redirected to HTTP.
std::span<const uint32_t> OpenUrlFlagLadder();

Text TrimCharSetFromEnds(TextView Text_, TextView Chars);
// The host and object of an address as the HTTPS request needs them; false when it has none.
bool SplitSecureUrl(TextView url, Text& host, Text& object);
// The version between "[" and "]" within 32 characters; false without both brackets.
bool ParseLatestVersion(TextView reply, Text& version);
// -1 when the name is shorter than 5 characters or names no file.
int64_t GetFileSize64(TextView FileName);

bool DownloadString_WinInetSecure(TextView Url, Text& Reply, TextView Agent);
bool DownloadFile_WinInetSecure(TextView Url, TextView FileName, TextView Agent);
bool DownloadString_InternetOpenUrl(TextView Url, Text& Reply, TextView Agent, platform::ProxyMode AccessType);
// 1 done, -1 stopped by the time limit, 0 nothing read.
int32_t DownloadFile_InternetOpenUrl(TextView Url, TextView FileName, TextView Agent, platform::ProxyMode AccessType);
bool DownloadFile_UrlMon(TextView Url, TextView FileName);
bool DownloadFile_HttpClient(TextView Url, TextView FileName);
// curl.exe beside the program (`programDir` ends with "\"), started as it is.
bool DownloadFile_Curl(TextView Url, TextView FileName, TextView programDir);

bool DownloadUrl_Failsafe(TextView Url, Text& Reply, TextView Agent, TextView programDir);
bool DownloadUrlToFile_Failsafe(TextView Url, TextView FileName, TextView Agent, TextView programDir);

void OpenURL(TextView Url);
