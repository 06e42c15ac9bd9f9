/*
 * Checks which texts count as web addresses and what the URL opener does with a request. A table
 * of cases goes straight to the address check, while two subclasses watch the opener itself: one
 * replaces the launch step, so nothing is started, and the other keeps the real step and collects
 * its error reports. The opener tests compare the list of opened URLs with what was launched or
 * reported, since the two can differ.
 */
#include "platform/system/url_opener.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/web_address.hpp"

namespace {

struct UrlCase {
  const char* name;
  std::string url;
  bool web;
};

void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

class WebAddress : public testing::TestWithParam<UrlCase> {};

TEST_P(WebAddress, OnlyPlainHttpAndHttpsPagesPass) { EXPECT_EQ(eng::is_web_url(GetParam().url), GetParam().web); }

// The scheme is matched whatever its case, and a port is allowed. In the UserInfo case the real
// host is what follows the @, and "--help" could be read as an option by a command it is passed
// to.
INSTANTIATE_TEST_SUITE_P(Urls, WebAddress,
                         testing::Values(UrlCase{"Https", "https://www.fascicolo4a.it/v3/FAQ#quorvin", true},
                                         UrlCase{"Http", "http://localhost:8080/v3/prodotti/view/1", true},
                                         UrlCase{"UpperCaseScheme", "HTTPS://www.example.it", true},
                                         UrlCase{"HostOnly", "https://www.example.it", true},
                                         UrlCase{"File", "file:///etc/passwd", false},
                                         UrlCase{"Javascript", "javascript:alert(1)", false},
                                         UrlCase{"NoScheme", "www.example.it/v3", false},
                                         UrlCase{"NoHost", "https:///v3", false},
                                         UrlCase{"UserInfo", "https://evil@www.example.it/", false},
                                         UrlCase{"Space", "https://www.example.it/a b", false},
                                         UrlCase{"Newline", "https://www.example.it/\n--help", false},
                                         UrlCase{"OptionLike", "--help", false}, UrlCase{"Empty", "", false}),
                         [](const testing::TestParamInfo<UrlCase>& i) { return std::string(i.param.name); });

// Records what would be launched instead of launching it.
class RecordingOpener : public fa::UrlOpener {
 public:
  using fa::UrlOpener::UrlOpener;
  std::vector<std::string> launched;

 protected:
  bool launch(const std::string& url, std::string&) override {
    launched.push_back(url);
    // Returning true makes the opener treat the request as opened, so the error text is never
    // needed.
    return true;
  }
};

// The real opener, which records and reports what it could not launch.
class ReportingOpener : public fa::UrlOpener {
 public:
  ReportingOpener() : fa::UrlOpener(true) {
    // The callback holds this object's address, so the opener must not be copied or moved. The
    // reports vector already exists here, as members are built before the constructor body runs.
    set_report([this](const std::string& line) { reports.push_back(line); });
  }
  std::vector<std::string> reports;
};

TEST(UrlOpener, RecordsEveryRequestAndLaunchesOnlyWebAddressesWhenEnabled) {
  RecordingOpener opener(true);
  opener.open_url("https://www.example.it/a");
  opener.open_url("file:///etc/passwd");
  // A refused address still counts as a request: both URLs are listed here, but only the https one
  // reached launch.
  EXPECT_EQ(opener.opened_urls(), (std::vector<std::string>{"https://www.example.it/a", "file:///etc/passwd"}));
  EXPECT_EQ(opener.launched, std::vector<std::string>{"https://www.example.it/a"});
}

TEST(UrlOpener, DisabledLaunchesNothing) {
  // Without an argument the opener is disabled; it still records the request but never gets to
  // launch.
  RecordingOpener opener;
  opener.open_url("https://www.example.it/a");
  EXPECT_EQ(opener.opened_urls().size(), 1u);
  EXPECT_TRUE(opener.launched.empty());
}

// A command line holds at most 128 KiB an argument: such a URL cannot reach the opener, and
// the exec failure must come back from the forked process rather than pass as opened.
TEST(UrlOpener, AUrlTheOpenerCannotBeGivenIsReportedAndNotRecorded) {
  ReportingOpener opener;
  // The URL is 23 + 204800 = 204823 bytes long, well over the 131072 that one argument may take.
  const std::string url = "https://www.example.it/" + std::string(200 * 1024, 'a');
  opener.open_url(url);
  // Unlike the refused file address above, a URL whose launch fails is not listed as opened.
  EXPECT_TRUE(opener.opened_urls().empty());
  ASSERT_EQ(opener.reports.size(), 1u);
  EXPECT_NE(opener.reports[0].find("URL not opened: 'https://www.example.it/aaa"), std::string::npos)
      << opener.reports[0];
  EXPECT_NE(opener.reports[0].find("...': cannot run xdg-open: Argument list too long"), std::string::npos)
      << opener.reports[0];
  // The report quotes only the beginning of the URL, so a huge address cannot flood the log.
  EXPECT_LT(opener.reports[0].size(), 200u);
}

}  // namespace
