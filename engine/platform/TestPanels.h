// TestPanels: the in-window panels on which a person answers the desktop store's and videos' requests.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/RewardedVideos.h"
#include "engine/platform/Store.h"

namespace fe {

// While a purchase or a video waits for its answer, an overlay above the game's UI names it and offers one
// button per outcome: "TestStorePanel" with Buy, Fail and Cancel; "TestVideoPanel" with Watch, Skip and
// Fail. A dimmed blocker under the panel keeps touches from the game. One panel shows at a time, the
// store's first. A panel whose scene is unloaded is built again in the next one, so no request is lost.
class TestPanels final : public FrameSystem {
  public:
    static constexpr int              kSortingOrder = 30000;  // above any canvas the game makes
    static constexpr std::string_view kStorePanelName = "TestStorePanel";
    static constexpr std::string_view kVideoPanelName = "TestVideoPanel";

    // Makes the current App's panels and attaches them to the installed desktop store and videos, which
    // from then on hold every request for a panel button. Without a running App nothing is attached and
    // the --store / --video defaults keep answering; false then.
    static bool Attach();

    // After the platform's reports (order -90), so a request answered this frame is gone already.
    int  order() const override { return -80; }
    void OnFrameStart() override;
    // The stand-ins outlive the App: let their defaults answer again, so nothing waits for a panel that
    // no longer exists.
    void OnQuit() override;

  private:
    enum class Request { None = 0, Store = 1, Video = 2 };

    // The request that should be on screen now and its title ("test store: vorlane_point_30").
    static Request Wanted(std::string& title);
    void           Open(Request request, std::string title);
    void           Close();
    void           AnswerStore(StoreOutcome outcome);
    void           AnswerVideo(VideoOutcome outcome);

    Ref<GameObject> overlay;
    Request         shown = Request::None;
    std::string     shownTitle;
};

}  // namespace fe
