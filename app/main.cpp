// ferrumo's entry point: reads the settings, picks the backend and runs the frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include "Settings.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
    std::string                   error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto                    settings = app::ParseSettings(args, error);
    if (!settings) {
        std::fprintf(stderr, "ferrumo: %s\n%s", error.c_str(), app::HelpText().c_str());
        return 2;
    }
    if (settings->help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }

    fe::Log::SetEchoToStderr(!settings->headless);
    fe::Log::SetFileDirectory(settings->dataDir);

    fe::AppConfig config;
    config.dataDir = settings->dataDir;
    config.seed    = settings->seed;
    config.seeded  = settings->seeded;
    if (!settings->headless) {
        std::fprintf(stderr, "ferrumo: the window is not built yet; run with --headless\n");
        return 2;
    }
    fe::App app(config);
    game::RegisterScenes();
    fe::SceneManager::LoadSceneNow("main");
    const long frames = settings->frames >= 0 ? settings->frames : 600;
    app.RunFrames(frames);
    return 0;
}
