// Platform: the registry of the phone-platform stand-ins; the app installs the desktop set, tests fakes.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/Analytics.h"
#include "engine/platform/Attribution.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Device.h"
#include "engine/platform/RewardedVideos.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/Store.h"

namespace fe {

struct PlatformSettings {
    std::filesystem::path dataDir;           // device id and analytics log live here
    bool                  windowed = false;  // the store and videos wait for the in-window test panels
    StoreOutcome          storeDefault = StoreOutcome::Ok;      // --store
    VideoOutcome          videoDefault = VideoOutcome::Reward;  // --video
};

// References to a freshly installed set of fakes, for a test to script and read.
struct FakePlatform {
    FakeStore&          store;
    FakeRewardedVideos& videos;
    FakeAttribution&    attribution;
    FakeShareSheet&     share;
    FakeBrowser&        browser;
    FakeClipboard&      clipboard;
    FakeDevice&         device;
    FakeAnalytics&      analytics;
};

// Each accessor returns the installed implementation; before anything is installed, a fake is made on
// first use, so code under test never meets an empty slot. Main thread only. Nothing may be installed
// from inside one of the stand-ins' own callbacks.
class Platform {
  public:
    static IStore&          Store();
    static IRewardedVideos& Videos();
    static IAttribution&    Attribution();
    static IShareSheet&     Share();
    static IBrowser&        Browser();
    static IClipboard&      Clipboard();
    static IDevice&         Device();
    static IAnalytics&      Analytics();

    static void Install(std::unique_ptr<IStore> store);
    static void Install(std::unique_ptr<IRewardedVideos> videos);
    static void Install(std::unique_ptr<IAttribution> attribution);
    static void Install(std::unique_ptr<IShareSheet> share);
    static void Install(std::unique_ptr<IBrowser> browser);
    static void Install(std::unique_ptr<IClipboard> clipboard);
    static void Install(std::unique_ptr<IDevice> device);
    static void Install(std::unique_ptr<IAnalytics> analytics);

    // Windowed, inside a running App, the desktop store and videos are answered on the test panels.
    static void         InstallDesktop(const PlatformSettings& settings);
    static FakePlatform InstallFakes();
    // Removes everything; the next use makes fakes again.
    static void Reset();

    // The desktop store and videos when installed (for the in-window test panels), else null.
    static DesktopStore*          StorePanel();
    static DesktopRewardedVideos* VideoPanel();

    // Delivers the store's and the videos' queued reports. Once per frame, at its start: the first use
    // inside a running App joins a frame system that does it; outside an App, call it by hand.
    static void Update();
    static void JoinFrame();
};

}  // namespace fe
