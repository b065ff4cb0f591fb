// The app's lifecycle as the window reports it, driven headless: pause, resume, focus and quit reach the
// scene's behaviours once each, and what they store on pause or quit is in the file at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/storage/Prefs.h"

namespace fe {
namespace {

using Events = std::vector<std::string>;

// Writes down each notice; stores a value when the app is sent away or quits, as a lives timer would.
class LifecycleRecorder final : public Behaviour {
  public:
    std::shared_ptr<Events> events = std::make_shared<Events>();

    void OnApplicationPause(bool paused) override {
        events->push_back(paused ? "pause" : "resume");
        if (paused) Prefs::SetString("SavedOnPause", "LivesSavedOnPause");
    }
    void OnApplicationFocus(bool focused) override { events->push_back(focused ? "focus" : "focus lost"); }
    void OnApplicationQuit() override {
        events->push_back("quit");
        Prefs::SetString("SavedOnQuit", "LivesSavedOnQuit");
    }
};

std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything of the store that lies on the disk: the database and its write-ahead log.
std::string FileBytes(const Harness& h) {
    const std::filesystem::path file = h.dataDir() / "prefs.db";
    return ReadBytes(file) + ReadBytes(file.string() + "-wal");
}

LifecycleRecorder& AddRecorder(std::string name) {
    return SceneManager::GetActiveScene().CreateObject(std::move(name)).AddComponent<LifecycleRecorder>();
}

TEST(AppLifecycle, EachChangeReachesTheEnabledBehavioursOnce) {
    std::shared_ptr<Events> events, offEvents;
    {
        Harness            h;
        LifecycleRecorder& on = AddRecorder("On");
        LifecycleRecorder& off = AddRecorder("Off");
        off.SetEnabled(false);
        events = on.events;
        offEvents = off.events;
        h.Step();

        h.Focus(false);
        h.Pause(true);
        h.Pause(true);  // still in the background: nothing new
        h.Step(3);
        h.Pause(false);
        h.Focus(true);
        h.Focus(true);
        EXPECT_FALSE(h.app().quitRequested());
        h.Quit();
        EXPECT_TRUE(h.app().quitRequested());
        h.Quit();
    }  // the end of the run sends no second quit
    EXPECT_EQ(*events, (Events{"focus lost", "pause", "resume", "focus", "quit"}));
    EXPECT_TRUE(offEvents->empty());
}

TEST(AppLifecycle, TheEndOfAHeadlessRunIsAQuit) {
    std::shared_ptr<Events> events;
    {
        Harness h;
        events = AddRecorder("On").events;
        h.app().RunFrames(5);
    }
    EXPECT_EQ(*events, (Events{"quit"}));
}

// A crash in the background loses nothing: the store is committed as the app is sent away, after every
// behaviour has had its say, and again when it quits.
TEST(AppLifecycle, TheStoreIsCommittedOnPauseAndOnQuit) {
    Harness h;
    AddRecorder("Timer");
    h.Step();
    Prefs::SetString("WrittenThisFrame", "WrittenBeforePause");
    EXPECT_EQ(FileBytes(h).find("WrittenBeforePause"), std::string::npos);
    h.Pause(true);
    const std::string paused = FileBytes(h);
    EXPECT_NE(paused.find("WrittenBeforePause"), std::string::npos);
    EXPECT_NE(paused.find("LivesSavedOnPause"), std::string::npos);
    EXPECT_EQ(paused.find("LivesSavedOnQuit"), std::string::npos);
    h.Pause(false);
    h.Quit();
    EXPECT_NE(FileBytes(h).find("LivesSavedOnQuit"), std::string::npos);
}

}  // namespace
}  // namespace fe
