// The small desktop stand-ins (browser, clipboard, share sheet, attribution, device id, analytics) and
// the registry that hands them out.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {

using fe::Platform;

// A fresh directory under the system's temporary folder, removed afterwards.
struct TempDir {
    // Stays empty when the directory could not be made, which is what the fixture's SetUp checks
    // before it installs anything.
    std::filesystem::path path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ferrumo-platform-XXXXXX").string();
        // mkdtemp writes the chosen name over the trailing X's of its argument, so the pattern has
        // to be a mutable string, and it holds the finished path only when the call succeeds.
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempDir() {
        // With an error code the removal reports a file system failure instead of throwing it out
        // of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A file that cannot be opened reads as an empty string, so a comparison with the expected text
// fails rather than the read.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DesktopServicesTest : public ::testing::Test {
  protected:
    // The captured log is cleared first, so a line left by an earlier test cannot satisfy a
    // Contains check. If the directory is missing, the fatal assertion returns before the install
    // and the test body is skipped.
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        fe::Log::ClearCapture();
        Platform::InstallDesktop({.dataDir = dir.path, .windowed = false});
    }
    // Runs before the fixture's members are destroyed, so the registry is reset while the data
    // directory still exists.
    void TearDown() override { Platform::Reset(); }

    TempDir dir;
};

TEST_F(DesktopServicesTest, HeadlessBrowserRecordsWebAddressesAndRefusesOthers) {
    const std::string support = "https://example.test/support.php?v=1.04.29&uid=5f5e0ff&os=Android";
    EXPECT_TRUE(Platform::Browser().OpenURL(support));
    // The scheme is matched whatever its case, and the address is recorded as given, not lowered.
    EXPECT_TRUE(Platform::Browser().OpenURL("HTTP://127.0.0.1/rule.php"));
    // Other schemes, a scheme with nothing after it, an empty string, and a web address that does
    // not start the text.
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "https://", "", "xdg-open http://a"})
        EXPECT_FALSE(Platform::Browser().OpenURL(refused)) << refused;
    auto& browser = dynamic_cast<fe::DesktopBrowser&>(Platform::Browser());
    EXPECT_EQ(browser.opened, (std::vector<std::string>{support, "HTTP://127.0.0.1/rule.php"}));
    EXPECT_TRUE(fe::Log::Contains("OpenURL: " + support));
}

TEST_F(DesktopServicesTest, HeadlessClipboardKeepsTheText) {
    EXPECT_EQ(Platform::Clipboard().GetText(), "");
    Platform::Clipboard().SetText("5f5e0ff");
    EXPECT_EQ(Platform::Clipboard().GetText(), "5f5e0ff");
    Platform::Clipboard().SetText("ブタ");
    EXPECT_EQ(Platform::Clipboard().GetText(), "ブタ");
}

TEST_F(DesktopServicesTest, ShareLogsThePathAndAttributionNeverLogsTheReceipt) {
    Platform::Share().ShareFile("/tmp/Ferrumo_1700000000000.png");
    EXPECT_TRUE(fe::Log::Contains("share: /tmp/Ferrumo_1700000000000.png"));

    Platform::Attribution().Connect("attribution-key");
    Platform::Attribution().TrackPurchase({.productId = "vorlane_point_150",
                                           .currencyCode = "JPY",
                                           .quantity = 1,
                                           .unitPrice = 610.0,
                                           .purchaseData = "{\"orderId\":\"GPA.1234\"}",
                                           .signature = "c2lnbmF0dXJl",
                                           .transactionId = {}});
    EXPECT_TRUE(fe::Log::Contains("attribution: purchase vorlane_point_150 x1 at 610.00 JPY"));
    // Short fragments are searched for, so the receipt would be found even if it were logged with
    // its quotes escaped.
    EXPECT_FALSE(fe::Log::Contains("GPA.1234"));
    EXPECT_FALSE(fe::Log::Contains("c2lnbmF0dXJl"));
    EXPECT_FALSE(fe::Log::Contains("attribution-key"));
}

TEST_F(DesktopServicesTest, DeviceIdIsMadeOnceAndKeptInTheDataDirectory) {
    const std::string first = Platform::Device().UniqueIdentifier();
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(ReadFile(dir.path / fe::DesktopDevice::kFileName), first + "\n");

    // A new object on the same directory can know the identifier only from the file.
    EXPECT_EQ(fe::DesktopDevice(dir.path).UniqueIdentifier(), first) << "a second creation reads the same id";
    const TempDir other;
    EXPECT_NE(fe::DesktopDevice(other.path).UniqueIdentifier(), first);

    // The temporary stream truncates the file and closes it at the end of this statement, so the
    // text is on file before the next read.
    std::ofstream(dir.path / fe::DesktopDevice::kFileName) << "garbage";
    const std::string remade = fe::DesktopDevice(dir.path).UniqueIdentifier();
    EXPECT_EQ(remade.size(), 32u);
    EXPECT_NE(remade, first);
    EXPECT_TRUE(fe::Log::Contains("device id: the stored identifier was unreadable"));
    // Matches only if the replacement was written back over the unreadable text.
    EXPECT_EQ(fe::DesktopDevice(dir.path).UniqueIdentifier(), remade);

    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(Platform::Device().OperatingSystem().rfind("Linux ", 0), 0u);
    EXPECT_EQ(Platform::Device().PlatformName(), "Linux");
}

TEST_F(DesktopServicesTest, AnalyticsEventsAreAppendedAsLines) {
    EXPECT_TRUE(Platform::Analytics().CustomEvent("OnEnterGame", {{"OnEnterGame", 12}}));
    EXPECT_TRUE(Platform::Analytics().CustomEvent("OnWin", {{"OnWin", 12}, {"note", std::string("ブタ")}}));

    std::ifstream               in(dir.path / fe::FileAnalytics::kFileName);
    std::string                 line;
    // Each line must be a whole JSON document by itself: parse throws on a broken one, which fails
    // the test.
    std::vector<nlohmann::json> lines;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].at("event"), "OnEnterGame");
    EXPECT_EQ(lines[0].at("data"), nlohmann::json({{"OnEnterGame", 12}}));
    EXPECT_EQ(lines[1].at("event"), "OnWin");
    EXPECT_EQ(lines[1].at("data").at("OnWin"), 12);
    EXPECT_EQ(lines[1].at("data").at("note"), "ブタ");
    EXPECT_TRUE(lines[1].at("time").is_string());
}

TEST(PlatformRegistry, HandsOutFakesUntilSomethingIsInstalled) {
    // The registry is shared by the whole process, so whatever an earlier test installed is
    // dropped first.
    Platform::Reset();
    EXPECT_NE(dynamic_cast<fe::FakeStore*>(&Platform::Store()), nullptr);
    EXPECT_NE(dynamic_cast<fe::FakeDevice*>(&Platform::Device()), nullptr);
    EXPECT_EQ(Platform::StorePanel(), nullptr);

    const TempDir dir;
    Platform::InstallDesktop({.dataDir = dir.path});
    EXPECT_NE(Platform::StorePanel(), nullptr);
    EXPECT_NE(Platform::VideoPanel(), nullptr);
    EXPECT_NE(dynamic_cast<fe::DesktopDevice*>(&Platform::Device()), nullptr);

    const fe::FakePlatform fakes = Platform::InstallFakes();
    // The returned struct gives access to the very objects the registry hands out, so text set
    // through Platform shows up in the fake's record.
    EXPECT_EQ(&Platform::Clipboard(), &fakes.clipboard);
    Platform::Clipboard().SetText("x");
    EXPECT_EQ(fakes.clipboard.recorded, "x");
    Platform::Reset();
}

}  // namespace
