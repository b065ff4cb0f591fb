// The board object's script: hands over to play when the fly-in ends, and shakes the board.
#include "board/GameFieldAnim.h"

#include "board/BoardServices.h"
#include "board/LevelManager.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {
void GameFieldAnim::Awake() {
    BindEvent("EndAnimGamField", [this](std::optional<int>) { EndAnimGamField(); });
}

void GameFieldAnim::EndAnimGamField() {
    LevelManager* level = LevelManager::THIS().get();
    if (!level) return;
    DataStorageManager store;
    if (store.GetSupportChanceAvailable()) {
        store.SetSupportChanceAvailable(false);
        store.SetLosingStreakTimes(0);
        level->gameStatus(GameState::AdBonus);
    } else {
        level->gameStatus(GameState::Playing);
    }
    // Boards whose pieces do not simply fall down show where they go.
    if (level->HasSpecialGravity()) level->HintSquaresDirection(LevelManager::kFlyInHintInterval);
}

void GameFieldAnim::ShakeWithAni(const float shakeVal, const float shakeDivideTimeVal) {
    shaking_ = true;
    shakeValue_ = shakeVal;
    shakeDivide_ = shakeDivideTimeVal;
}

void GameFieldAnim::Update() {
    if (!shaking_) return;
    fe::Transform& t = transform();
    if (shakeValue_ < kShakeEnd) {
        shaking_ = false;
        t.localPosition = originV3;
        return;
    }
    fe::RandomStream& random = fe::Random::Presentation();
    const float       v = shakeValue_;
    t.localPosition.x = originV3.x + random.Range(0.0f, 1.2f * v) - v;
    t.localPosition.y = originV3.y + random.Range(0.0f, v) - v;
    // A divisor of 1 or less would shake for ever.
    shakeValue_ = shakeDivide_ > 1 ? v / shakeDivide_ : 0;
}

}  // namespace game
