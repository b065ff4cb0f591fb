// MovesLabel: the limit's icon.
#include "flow/MovesLabel.h"

#include "board/LevelManager.h"
#include "engine/ui/Image.h"
#include "foundation/GameSession.h"

namespace game {

// Subscribing does not set the icon by itself: it changes at the next level load. The returned
// number is kept because OnDisable needs it to unsubscribe.
void MovesLabel::OnEnable() {
    subscription_ =
        GameSession::Current().OnLevelLoaded.Subscribe(*this, [self = fe::Ref<MovesLabel>(*this)] {
            if (self) self->Reset();
        });
}

void MovesLabel::OnDisable() {
    GameSession::Current().OnLevelLoaded.Unsubscribe(subscription_);
}

void MovesLabel::Reset() {
    const LevelManager* level = LevelManager::THIS().get();
    fe::Image*          image = GetComponent<fe::Image>();
    if (!level || !image) return;
    // The limit's number picks the sprite; one past the list keeps the current icon.
    const auto kind = static_cast<std::size_t>(level->limitType);
    if (kind < sprites.size()) image->sprite = sprites[kind];
}

}  // namespace game
