// The network seam's contract: natively the fake, programmed with the page;
// under Wine the system's transports against the local server that
// serve.sh starts. Nothing here reaches beyond 127.0.0.1.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/Machine.h"
#include "platform/Network.h"
#include "platform/fake/FakeMachine.h"
#include "platform/fake/FakeNetwork.h"

namespace {

const std::string kPage = "Sweepnova contract page [2.2]\n";

class NetworkContractTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    std::ifstream portFile("C:\\SweepnovaNet\\port.txt");
    std::string port;
    portFile >> port;
    ASSERT_FALSE(port.empty()) << "the local server is not running";
    FBase = u"http://127.0.0.1:" + std::u16string(port.begin(), port.end()) + u"/";
    FFolder = u"C:\\SweepnovaNet\\";
    FNet = &platform::CurrentNetwork();
#else
    FBase = u"http://127.0.0.1:8000/";
    FFolder = u"C:\\SweepnovaNet\\";
    FFake.fs.AddFolder(FFolder);
    FScope = std::make_unique<platform::ScopedMachine>(FFake);
    FFakeNet = std::make_unique<platform::FakeNetwork>(FFake.fs);
    const std::u16string page = FBase + u"page.txt";
    FFakeNet->openDirect[page] = FFakeNet->openPreconfigured[page] = FFakeNet->urlMon[page] =
        FFakeNet->httpClient[page] = kPage;
    FNet = FFakeNet.get();
#endif
  }

  std::u16string Page() const { return FBase + u"page.txt"; }

  std::u16string FBase, FFolder;
  platform::Network* FNet = nullptr;
#ifndef _WIN32
  platform::FakeMachine FFake;
  std::unique_ptr<platform::ScopedMachine> FScope;
  std::unique_ptr<platform::FakeNetwork> FFakeNet;
#endif
};

TEST_F(NetworkContractTest, TheUrlOpenerReadsThePageInChunks) {
  for (const platform::ProxyMode proxy : {platform::ProxyMode::Direct, platform::ProxyMode::Preconfigured}) {
    std::string body;
    size_t largest = 0;
    ASSERT_TRUE(FNet->OpenUrl(Page(), u"Sweepnova contract", proxy, platform::inetflag::Reload,
                              [&](std::string_view chunk) {
                                body += chunk;
                                largest = std::max(largest, chunk.size());
                                return true;
                              }));
    EXPECT_EQ(body, kPage);
    EXPECT_LE(largest, 1024u);
  }
}

TEST_F(NetworkContractTest, TheHttpClientAndTheShellDownloadFetchThePage) {
  std::string body;
  ASSERT_TRUE(FNet->HttpClientGet(Page(), body));
  EXPECT_EQ(body, kPage);

  const std::u16string file = FFolder + u"download.txt";
  ASSERT_TRUE(FNet->UrlDownloadToFile(Page(), file));
  std::string bytes;
  ASSERT_EQ(platform::Current().files().ReadFileBytes(file, bytes), platform::Status::Ok);
  EXPECT_EQ(bytes, kPage);
}

TEST_F(NetworkContractTest, NothingListeningGetsNothing) {
  const std::u16string closed = u"http://127.0.0.1:1/page.txt";
  std::string body;
  EXPECT_FALSE(FNet->OpenUrl(closed, u"Sweepnova contract", platform::ProxyMode::Direct, 0,
                             [&](std::string_view chunk) {
                               body += chunk;
                               return true;
                             }));
  EXPECT_FALSE(FNet->HttpClientGet(closed, body));
  EXPECT_TRUE(body.empty());
}

TEST_F(NetworkContractTest, TheHttpsRequestNeedsATlsServer) {
#ifdef _WIN32
  GTEST_SKIP() << "the local server speaks plain HTTP; no test certificate is installed in the prefix, so the "
                  "HTTPS request is not exercised under Wine";
#else
  FFakeNet->secure[u"https://127.0.0.1/page.txt"] = kPage;
  std::string body;
  EXPECT_TRUE(FNet->SecureGet(u"127.0.0.1", u"/page.txt", u"Sweepnova contract", [&](std::string_view chunk) {
    body += chunk;
    return true;
  }));
  EXPECT_EQ(body, kPage);
#endif
}

}  // namespace
