// The window's events reach the game: minimising pauses, restoring resumes, focus follows the window,
// closing quits. Runs on SDL's dummy video driver.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/sdl/SdlBackend.h"

namespace fe {
namespace {

class Recorder final : public Behaviour {
  public:
    std::vector<std::string> events;
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { events.push_back(focused ? "focus" : "focus lost"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
};

void PushWindowEvent(Uint8 kind, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.data1 = data1;
    event.window.data2 = data2;
    SDL_PushEvent(&event);
}

class WindowEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        auto        backend = SdlBackend::Create({540, 960, "ferrumo test"}, error);
        if (!backend) GTEST_SKIP() << "no dummy window: " << error;
        app = std::make_unique<App>(AppConfig{}, std::move(backend));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what the window said while it opened
        recorder = &SceneManager::GetActiveScene().CreateObject("Recorder").AddComponent<Recorder>();
    }
    void TearDown() override {
        app.reset();
        Screen::SetSize(1080, 1920);
    }

    std::unique_ptr<App> app;
    Recorder*            recorder = nullptr;
};

TEST_F(WindowEvents, MinimiseRestoreFocusAndCloseReachTheGame) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    app->Frame();
    EXPECT_TRUE(app->paused());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    app->Frame();
    EXPECT_FALSE(app->paused());
    EXPECT_TRUE(app->focused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    app->Frame();
    EXPECT_TRUE(app->quitRequested());
    std::vector<std::string> seen = recorder->events;
    EXPECT_EQ(seen, (std::vector<std::string>{"focus lost", "pause", "resume", "focus"}));
    app->NotifyQuit();  // what ending the run does
    EXPECT_EQ(recorder->events.back(), "quit");
}

}  // namespace
}  // namespace fe
