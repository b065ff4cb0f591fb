// Headless play of the game scene: opening the stage, the injected drags and the settle wait.
#include "HeadlessPlay.h"

#include <chrono>
#include <ctime>
#include <string>
#include <utility>

#include "SimFriends.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "companions/FriendSkillCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/GameSession.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "powerups/BoostIcon.h"
#include "powerups/BoostManager.h"
#include "scenes/Scenes.h"

namespace sim {
namespace {

// The finger moves from cell to cell over this many frames, like a quick swipe.
constexpr int kDragFrames = 6;

fe::Harness::Options HarnessOptions(const std::uint64_t seed) {
    fe::Harness::Options options;
    options.seed = seed;
    return options;
}

}  // namespace

// Writes the switch both ways: Play clears it, so a value the stage's preparation left behind does
// not survive the call.
void ApplyShows(game::LevelManager& level, const Shows shows) {
    level.skip_all_puzzle_animation = shows == Shows::Skip;
}

const char* ShowsName(const Shows shows) {
    return shows == Shows::Skip ? "skip" : "play";
}

int StageScore() {
    return game::GameSession::Current().score_encr;
}

// The clock counts the whole process since it started, so a single run is measured as the
// difference of two readings. 2 s and 500000000 ns come back as 2.5.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The harness takes its seed from options_, not from the parameter, which has been moved from by
// then. This relies on options_ being declared before harness_ in the class.
HeadlessPlay::HeadlessPlay(Options options)
    : options_(std::move(options)), harness_(HarnessOptions(options_.seed)) {
    startTime_ = fe::Time::unscaledTime();
    // The stage file reaches the scene through this registration, so it has to come before the
    // scene is loaded by name.
    game::RegisterScenes(options_.stageFile);
    fe::SceneManager::LoadSceneNow("game");
    // Chosen before the first frame prepares the stage, as the companion choice does.
    if (game::LevelManager* controller = game::LevelManager::THIS().get())
        if (game::FriendSkillCounter* counter = controller->_FriendSkillCounter.get())
            if (auto chosen = SimFriend(options_.friendId)) counter->SetFriendInfo(std::move(chosen));
    // The stage's preparation starts its switches over: the shows setting goes in once it is done.
    if (game::LevelManager* controller = game::LevelManager::THIS().get())
        game::GameSession::Current().OnEnterGame.Subscribe(
            *controller, [ref = fe::Ref<game::LevelManager>(*controller), shows = options_.shows] {
                if (ref) ApplyShows(*ref, shows);
            });
}

HeadlessPlay::~HeadlessPlay() = default;

// Tells only that the stage text is there, so it can be asked before any frame has run;
// WaitForPlay is what waits for the board.
bool HeadlessPlay::opened() const {
    const game::LevelManager* controller = game::LevelManager::THIS().get();
    return controller && !controller->developerStageText.empty();
}

// Dereferences without a check: callers must know that the controller exists.
game::LevelManager& HeadlessPlay::level() const {
    return *game::LevelManager::THIS();
}

double HeadlessPlay::virtualSeconds() const {
    return fe::Time::unscaledTime() - startTime_;
}

// The class steps frames only through here, which keeps frames_ and the recorded times in
// agreement. The time is taken before push_back runs, so growing the caller's vector is not
// measured.
void HeadlessPlay::Step() {
    const auto start = std::chrono::steady_clock::now();
    harness_.Step(1);
    if (frameTimes_)
        frameTimes_->push_back(
            std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count());
    ++frames_;
}

// A missing controller counts as touch given back, so the wait loops end at once instead of
// running to their bound.
bool HeadlessPlay::TouchBack() const {
    const game::LevelManager* controller = game::LevelManager::THIS().get();
    return !controller || !controller->DragBlocked();
}

// Here a missing controller means not ready, the opposite of TouchBack. The bound is in engine
// time, which a slow machine does not use up faster.
bool HeadlessPlay::WaitForPlay() {
    const double until = fe::Time::unscaledTime() + options_.settleSeconds;
    const auto   ready = [this] {
        const game::LevelManager* controller = game::LevelManager::THIS().get();
        return controller && controller->GameStatus == game::GameState::Playing && TouchBack();
    };
    while (!ready() && fe::Time::unscaledTime() < until) Step();
    // Asked again after the loop, so a board that gets ready on the very frame that reaches the
    // bound still counts.
    return ready();
}

// Goes from the cell's local position through the field's transform to the world, then through the
// camera to the screen. Without a field the local position serves as the world one, and without a
// camera the world x and y are returned. The column comes first here, while UseTool takes the row
// first.
fe::Vector2 HeadlessPlay::ScreenOf(const int col, const int row) const {
    const game::LevelManager& controller = level();
    fe::Vector3               world = controller.SquareLocalPosition(col, row);
    if (controller.GameField) world = controller.GameField->transform().TransformPoint(world);
    const fe::Camera* camera = fe::Camera::main();
    if (!camera) return {world.x, world.y};
    const fe::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

MoveResult HeadlessPlay::Play(const Swap& swap) {
    MoveResult result;
    result.swap = swap;
    if (!game::LevelManager::THIS()) {
        // With no controller there is nothing to wait for: the move is settled but not kept, so
        // the caller sees no stall.
        result.settled = true;
        return result;
    }
    const long        before = frames_;
    const int         moveBefore = level().moveID;
    // Taken before the press, so the frames of the drag count against the bound too.
    const double      until = fe::Time::unscaledTime() + options_.settleSeconds;
    const fe::Vector2 from = ScreenOf(swap.col, swap.row);
    const fe::Vector2 to = ScreenOf(TargetCol(swap), TargetRow(swap));

    harness_.Press(from);
    Step();
    for (int i = 1; i <= kDragFrames; ++i) {
        // The steps run from 1/6 of the way to 6/6, so the last one lands on the target before the
        // release. The cast matters: whole-number division would give 0 until the last step.
        harness_.MoveTo(fe::Vector2::Lerp(from, to, static_cast<float>(i) / kDragFrames));
        Step();
    }
    harness_.Release(to);
    Step();
    if (options_.afterRelease) options_.afterRelease(level());
    while (!TouchBack() && fe::Time::unscaledTime() < until) Step();

    result.settled = TouchBack();
    // Judged by the move counter and apart from settled, so a move that stalls can still be
    // reported as kept.
    result.kept = game::LevelManager::THIS() && level().moveID != moveBefore;
    result.score = StageScore();
    // At least 8: one frame for the press, six for the drag and one for the release.
    result.frames = frames_ - before;
    // The log capture is for tests; over a long run it would keep every line the game wrote.
    fe::Log::ClearCapture();
    return result;
}

bool HeadlessPlay::UseTool(const game::BoostType kind, const int row, const int col) {
    game::LevelManager* const controller = game::LevelManager::THIS().get();
    if (!controller) return false;
    game::BoostIcon* icon = nullptr;
    // The loop runs to the end, so the last icon of this kind is the one used.
    for (const fe::Ref<game::BoostIcon>& candidate : controller->InGameBoosts)
        if (candidate && candidate->type == kind) icon = candidate.get();
    game::BoostManager* tools =
        controller->_LinkManager ? controller->_LinkManager->BoostManager.get() : nullptr;
    // Both are checked before the stock is touched, so a stage without the tool leaves the store
    // as it was.
    if (!icon || !tools) return false;

    game::DataStorageManager store;
    const int                item_no = game::StockItemOf(kind);
    store.SetItemQuantity(item_no, store.GetItemQuantity(item_no) + 1);
    controller->Boosts_UI_Update();
    // The icon and the Use button are called directly; only the touch on the cell goes through the
    // harness.
    icon->ActivateBoost();
    const fe::Vector2 at = ScreenOf(col, row);
    harness_.Press(at);
    Step();
    harness_.Release(at);
    Step();
    tools->Btn_Use();
    // A cell the tool does not take left it chosen: dropped, so that the bot's touches swap again.
    if (controller->ActivatedBoostType() != game::BoostType::None) tools->Cancel();
    const double until = fe::Time::unscaledTime() + options_.settleSeconds;
    // One frame runs before touch is asked about, because the calls above were made between frames
    // and the game may only act on them in the next.
    Step();
    while (!TouchBack() && fe::Time::unscaledTime() < until) Step();
    fe::Log::ClearCapture();
    return TouchBack();
}

// Steps only during the pre-win sequence. In any other state it returns true at once, so a lost or
// unfinished stage can be passed through it as well.
bool HeadlessPlay::FinishStage() {
    const double until = fe::Time::unscaledTime() + options_.settleSeconds;
    const auto   ending = [] {
        const game::LevelManager* controller = game::LevelManager::THIS().get();
        return controller && controller->GameStatus == game::GameState::PreWinAnimations;
    };
    while (ending() && fe::Time::unscaledTime() < until) Step();
    return !ending();
}

bool HeadlessPlay::StageOver() const {
    const game::LevelManager* controller = game::LevelManager::THIS().get();
    if (!controller || controller->GameStatus != game::GameState::Playing) return true;
    // A moves stage with 0 left stays open while freeze_the_Limit holds any text. Stages with
    // another limit type end only through GameStatus.
    return controller->limitType == game::LIMIT::MOVES && controller->Limit() <= 0 &&
           std::string(controller->freeze_the_Limit).empty();
}

}  // namespace sim
