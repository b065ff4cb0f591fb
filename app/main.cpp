// ferrumo's entry point: reads the settings, picks the backend and runs the frame loop.
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "AutoPlay.h"
#include "LocalServer.h"
#include "Settings.h"
#include "core/GameServer.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RewardedVideos.h"
#include "engine/platform/Store.h"
#include "engine/render/Screenshot.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlText.h"
#include "engine/storage/Storage.h"
#include "foundation/Common.h"
#include "scenes/Scenes.h"

namespace {

// How long a headless frame waits at most for news of a request in flight.
constexpr int kHeadlessNetworkWaitMs = 20;

int ScreenshotFailed(const std::string& file) {
    std::fprintf(stderr, "ferrumo: could not write the screenshot %s (see ferrumo.log)\n", file.c_str());
    return 1;
}

// The desktop stand-ins for the phone platform, answering by the --store and --video defaults.
void InstallPlatform(const app::Settings& settings, bool windowed) {
    fe::PlatformSettings platform;
    platform.dataDir = settings.dataDir;
    platform.windowed = windowed;
    platform.storeDefault = fe::ParseStoreOutcome(settings.store).value_or(fe::StoreOutcome::Ok);
    platform.videoDefault = fe::ParseVideoOutcome(settings.video).value_or(fe::VideoOutcome::Reward);
    fe::Platform::InstallDesktop(platform);
}

// The built-in keys the config file replaced, into the App the game reads them from.
void InstallGameSettings(const app::Settings& settings) {
    game::CommonSettings& common = game::CommonSettings::Current();
    if (!settings.adKey.empty()) common.adKey = settings.adKey;
    if (!settings.adAppId.empty()) common.adAppId = settings.adAppId;
    if (!settings.attributionKey.empty()) common.attributionKey = settings.attributionKey;
    common.webBase = settings.webHost;
    common.policyBase = settings.policyHost;
    common.digestKeys = settings.digestKeys;
}

// A stage file that cannot be opened ends the run: an empty board would look like a working one.
int StageFileRefused(const std::string& why) {
    std::fprintf(stderr, "ferrumo: --stage-file: %s\n", why.c_str());
    return 1;
}

// Headless the log does not echo; a store that cannot save must still be told.
void ReportUnsavedPrefs() {
    if (!fe::Storage::OpenError().empty())
        std::fprintf(stderr, "ferrumo: %s\n", fe::Storage::OpenError().c_str());
}

// The game server the requests go to: --server, or else a local one, started here on a thread of its own
// while the scenes are registered (FinishConnect takes it).
std::future<app::LocalServerStart> BeginConnect(const app::Settings& settings) {
    game::CommonSettings& common = game::CommonSettings::Current();
    if (!settings.server.empty()) {
        common.serverBase = settings.server;
        return {};
    }
    return app::StartLocalServer(settings.dataDir, settings.digestKeys);
}

// The local server, kept by the caller until the App's last frame, and its address for the requests.
// False, with the reason on stderr, when it did not start.
bool FinishConnect(std::future<app::LocalServerStart>&      starting,
                   std::unique_ptr<gameserver::GameServer>& local) {
    if (!starting.valid()) return true;
    app::LocalServerStart started = starting.get();
    local = std::move(started.server);
    if (!local) {
        std::fprintf(stderr, "ferrumo: the local game server did not start: %s (or give --server URL)\n",
                     started.error.c_str());
        return false;
    }
    game::CommonSettings& common = game::CommonSettings::Current();
    common.serverBase = local->BaseUrl();
    fe::Log::Write("local game server at " + common.serverBase);
    return true;
}

// The end of a run with a local server: the quit notices go out while the server still answers, then the
// web layer lets go of its connections, so the server stops at once rather than waiting them out.
void EndRun(fe::App& app) {
    app.NotifyQuit();
    fe::WebRequest::Shutdown();
}

// The game in the window until it is closed (or for --frames frames); the App ends when main returns.
int RunWindow(const app::Settings& settings, const fe::AppConfig& config) {
    std::string error;
    auto backend = fe::SdlBackend::Create({settings.windowWidth, settings.windowHeight, "ferrumo"}, error);
    if (!backend) {
        std::fprintf(stderr, "ferrumo: %s (try --headless)\n", error.c_str());
        return 1;
    }
    fe::SdlBackend& window = *backend;
    fe::App         app(config, std::move(backend));
    fe::Fonts::Shared().OpenInBackground();
    InstallPlatform(settings, true);
    InstallGameSettings(settings);
    auto        starting = BeginConnect(settings);
    std::string refused;
    game::RegisterScenes(settings.stageFile, [&refused](const std::string& why) { refused = why; });
    std::unique_ptr<gameserver::GameServer> server;
    if (!FinishConnect(starting, server)) return 1;
    fe::SceneManager::LoadSceneNow(settings.stageFile.empty() ? "main" : "game");
    if (!refused.empty()) return StageFileRefused(refused);
    app::AutoPlay autoplay;
    for (long n = 0; (settings.frames < 0 || n < settings.frames) && !app.quitRequested(); ++n) {
        if (settings.autoplay) autoplay.BeforeFrame();
        app.Frame();
    }
    const bool shot = settings.screenshot.empty() ||
                      window.SaveScreenshot(fe::SceneManager::GetActiveScene(), settings.screenshot);
    EndRun(app);
    return shot ? 0 : ScreenshotFailed(settings.screenshot);
}

// Headless: a virtual clock, no window and no sound; the last frame can be drawn in software.
int RunHeadless(const app::Settings& settings, const fe::AppConfig& config) {
    fe::App app(config);
    // Only a screenshot draws text headless: the font's faces open meanwhile, off the main thread.
    if (!settings.screenshot.empty()) fe::Fonts::Shared().OpenInBackground();
    ReportUnsavedPrefs();
    fe::Screen::FitToWindow(settings.windowWidth, settings.windowHeight);
    InstallPlatform(settings, false);
    InstallGameSettings(settings);
    auto        starting = BeginConnect(settings);
    std::string refused;
    game::RegisterScenes(settings.stageFile, [&refused](const std::string& why) { refused = why; });
    std::unique_ptr<gameserver::GameServer> server;
    if (!FinishConnect(starting, server)) return 1;
    fe::SceneManager::LoadSceneNow(settings.stageFile.empty() ? "main" : "game");
    if (!refused.empty()) return StageFileRefused(refused);
    const long frames = settings.frames >= 0 ? settings.frames : 600;
    // The virtual clock races real time: a frame while a request is out waits a little for its answer,
    // so that a run's requests are answered within its frames as they would be in the window.
    app::AutoPlay autoplay;
    for (long frame = 0; frame < frames && !app.quitRequested(); ++frame) {
        if (fe::WebRequest::InFlightCount() > 0) fe::WebRequest::WaitForActivity(kHeadlessNetworkWaitMs);
        if (settings.autoplay) autoplay.BeforeFrame();
        app.Frame();
    }
    const bool shot = settings.screenshot.empty() ||
                      fe::SaveScreenshot(fe::SceneManager::GetActiveScene(), settings.screenshot,
                                         settings.windowWidth, settings.windowHeight);
    EndRun(app);
    return shot ? 0 : ScreenshotFailed(settings.screenshot);
}

}  // namespace

int main(int argc, char** argv) {
    std::string                    error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto                           settings = app::ParseSettings(args, error);
    if (settings && !settings->help && !app::LoadConfigFile(*settings, error)) settings.reset();
    if (!settings) {
        std::fprintf(stderr, "ferrumo: %s\nsee ferrumo --help for the settings\n", error.c_str());
        return 2;
    }
    if (settings->help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }

    // The title's first frame already asks the game server: libcurl loads while the game is built.
    fe::WebRequest::Preload();
    fe::Log::SetEchoToStderr(!settings->headless);
    fe::Log::SetFileDirectory(settings->dataDir);

    fe::AppConfig config;
    config.dataDir = settings->dataDir;
    config.seed = settings->seed;
    config.seeded = settings->seeded;
    config.obscuringKey = settings->obscuringKey;
    if (!settings->font.empty()) fe::Fonts::Shared().SetFontFile(settings->font);
    return settings->headless ? RunHeadless(*settings, config) : RunWindow(*settings, config);
}
