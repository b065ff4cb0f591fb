// The stand-in registry and the frame system that delivers the store's and the videos' reports.
#include "engine/platform/Platform.h"

#include "engine/core/App.h"
#include "engine/platform/TestPanels.h"

namespace fe {
namespace {

// Keeps one owning slot per service in a single shared object, which the accessors, the installers
// and Update reach through State(). Installing into a slot destroys its previous occupant, so
// references handed out earlier must not be used afterwards. An accessor that finds its slot empty
// fills it with a fake, while Update and the panel getters leave it empty. JoinFrame ties Update
// to the running App's frame start.
struct Slots {
    std::unique_ptr<IStore>          store;
    std::unique_ptr<IRewardedVideos> videos;
    std::unique_ptr<IAttribution>    attribution;
    std::unique_ptr<IShareSheet>     share;
    std::unique_ptr<IBrowser>        browser;
    std::unique_ptr<IClipboard>      clipboard;
    std::unique_ptr<IDevice>         device;
    std::unique_ptr<IAnalytics>      analytics;
};

// Built on the first call, so the slots are ready however early an accessor is used.
Slots& State() {
    static Slots slots;
    return slots;
}

// Interface is deduced from the slot, so callers name just the fake, which must be
// default-constructible.
template <class Fake, class Interface>
Interface& OrFake(std::unique_ptr<Interface>& slot) {
    if (!slot) slot = std::make_unique<Fake>();
    return *slot;
}

class PlatformSystem final : public FrameSystem {
  public:
    int  order() const override { return -90; }
    void OnFrameStart() override { Platform::Update(); }
};

}  // namespace

IStore& Platform::Store() {
    return OrFake<FakeStore>(State().store);
}
IRewardedVideos& Platform::Videos() {
    return OrFake<FakeRewardedVideos>(State().videos);
}
IAttribution& Platform::Attribution() {
    return OrFake<FakeAttribution>(State().attribution);
}
IShareSheet& Platform::Share() {
    return OrFake<FakeShareSheet>(State().share);
}
IBrowser& Platform::Browser() {
    return OrFake<FakeBrowser>(State().browser);
}
IClipboard& Platform::Clipboard() {
    return OrFake<FakeClipboard>(State().clipboard);
}
IDevice& Platform::Device() {
    return OrFake<FakeDevice>(State().device);
}
IAnalytics& Platform::Analytics() {
    return OrFake<FakeAnalytics>(State().analytics);
}

void Platform::Install(std::unique_ptr<IStore> store) {
    State().store = std::move(store);
}
void Platform::Install(std::unique_ptr<IRewardedVideos> videos) {
    State().videos = std::move(videos);
}
void Platform::Install(std::unique_ptr<IAttribution> attribution) {
    State().attribution = std::move(attribution);
}
void Platform::Install(std::unique_ptr<IShareSheet> share) {
    State().share = std::move(share);
}
void Platform::Install(std::unique_ptr<IBrowser> browser) {
    State().browser = std::move(browser);
}
void Platform::Install(std::unique_ptr<IClipboard> clipboard) {
    State().clipboard = std::move(clipboard);
}
void Platform::Install(std::unique_ptr<IDevice> device) {
    State().device = std::move(device);
}
void Platform::Install(std::unique_ptr<IAnalytics> analytics) {
    State().analytics = std::move(analytics);
}

// Replaces all eight slots. The windowed flag goes to the browser and clipboard, and also decides
// whether the test panels are attached.
void Platform::InstallDesktop(const PlatformSettings& settings) {
    Install(std::make_unique<DesktopStore>(settings.storeDefault));
    Install(std::make_unique<DesktopRewardedVideos>(settings.videoDefault));
    Install(std::make_unique<DesktopAttribution>());
    Install(std::make_unique<DesktopShareSheet>());
    Install(std::make_unique<DesktopBrowser>(settings.windowed));
    Install(std::make_unique<DesktopClipboard>(settings.windowed));
    // The device's constructor reads or creates the identifier file right here, so dataDir must be
    // final by now.
    Install(std::make_unique<DesktopDevice>(settings.dataDir));
    Install(std::make_unique<FileAnalytics>(settings.dataDir));
    // Comes last because StorePanel and VideoPanel return null until the desktop objects are in
    // their slots.
    if (settings.windowed) TestPanels::Attach();
}

FakePlatform Platform::InstallFakes() {
    auto               store = std::make_unique<FakeStore>();
    auto               videos = std::make_unique<FakeRewardedVideos>();
    auto               attribution = std::make_unique<FakeAttribution>();
    auto               share = std::make_unique<FakeShareSheet>();
    auto               browser = std::make_unique<FakeBrowser>();
    auto               clipboard = std::make_unique<FakeClipboard>();
    auto               device = std::make_unique<FakeDevice>();
    auto               analytics = std::make_unique<FakeAnalytics>();
    // The references are taken before the pointers are moved away. Moving a unique_ptr leaves its
    // object in place, so they stay valid until a slot is replaced or Reset runs.
    const FakePlatform fakes{*store,   *videos,    *attribution, *share,
                             *browser, *clipboard, *device,      *analytics};
    Install(std::move(store));
    Install(std::move(videos));
    Install(std::move(attribution));
    Install(std::move(share));
    Install(std::move(browser));
    Install(std::move(clipboard));
    Install(std::move(device));
    Install(std::move(analytics));
    return fakes;
}

void Platform::Reset() {
    State() = Slots{};
}

// Null for an empty slot as well as for another implementation; unlike Store(), asking never
// creates a fake.
DesktopStore* Platform::StorePanel() {
    return dynamic_cast<DesktopStore*>(State().store.get());
}
DesktopRewardedVideos* Platform::VideoPanel() {
    return dynamic_cast<DesktopRewardedVideos*>(State().videos.get());
}

void Platform::Update() {
    // A reference, not a snapshot: if a store handler is the first to use Videos(), the new fake
    // is updated in this same pass.
    Slots& s = State();
    if (s.store) s.store->Update();
    if (s.videos) s.videos->Update();
}

// Does nothing outside an App. Initialize, Show and Choose of the videos each call it, so repeated
// calls are normal.
void Platform::JoinFrame() {
    if (App::HasCurrent()) App::Current().Service<PlatformSystem>();
}

}  // namespace fe
