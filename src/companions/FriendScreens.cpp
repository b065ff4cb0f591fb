// The companion screens' shared steps.
#include "companions/FriendScreens.h"

#include <utility>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapCtrl.h"
#include "foundation/LinkManager.h"
#include "foundation/SpriteDataManager.h"

namespace game::FriendScreens {

// Gives the companion screens their progress arithmetic and display steps that tolerate missing
// objects: a null label, picture, hub or sound leads to no action or an empty sprite. Both ends of
// a stage range count, so stages 11 to 20 give 10. A reversed range is raised to 1, which keeps
// the result usable as the divisor in ProgressInLevel.
int RangeLength(IDataStorageManager& store, const int friend_id) {
    const int range = store.GetFriendStageNoEnd(friend_id) - store.GetFriendStageNoStart(friend_id) + 1;
    return range >= 1 ? range : 1;
}

int ProgressInLevel(const int progress, const int range) {
    // With a range of 10, progress 23 gives 3 and 20 gives 0, so a completed range reads as the
    // start of the next. The range is tested before the remainder is taken, as a zero would divide
    // by zero.
    return range >= 1 && progress >= 0 ? progress % range : 0;
}

void Play(AudioFile SoundBase::*effect) {
    // The member pointer is resolved only once the instance is known to exist, so callers can name
    // a sound without holding a SoundBase.
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->*effect);
}

void SetShown(const fe::Ref<fe::GameObject>& object, const bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const fe::Ref<fe::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

fe::Sprite FriendIcon(const LinkManager* hub, const int friend_id, const int level) {
    const SpriteDataManager* catalogue = hub ? hub->SpriteDataManager.get() : nullptr;
    return catalogue ? catalogue->GetFriendIcon(friend_id, level) : fe::Sprite{};
}

fe::Sprite FriendSkillIcon(const LinkManager* hub, const int friend_id, const int level) {
    const SpriteDataManager* catalogue = hub ? hub->SpriteDataManager.get() : nullptr;
    return catalogue ? catalogue->GetFriendSkillIcon(friend_id, level) : fe::Sprite{};
}

void SetPicture(const fe::Ref<fe::Image>& image, const fe::Sprite& sprite) {
    if (image) image->sprite = sprite;
}

void SetStageIconsShown(const LinkManager* hub, const bool shown) {
    LevelsMap* map = hub ? hub->LevelsMap.get() : nullptr;
    // The child count is tested before the first child is fetched; only that child is switched,
    // not the map's own object.
    if (map && map->transform().childCount() > 0) map->transform().GetChild(0)->gameObject().SetActive(shown);
}

void SetMapShown(const LinkManager* hub, const bool shown) {
    if (MapCtrl* map = hub ? hub->MapCtrl.get() : nullptr) map->SetEnabled(shown);
    // Runs even when the map controller is absent, since the icons hang on a different object of
    // the hub.
    SetStageIconsShown(hub, shown);
}

void After(const fe::Owner& owner, const float seconds, std::function<void()> action) {
    // Returns at once and the action runs later, so whatever it captures must still be valid by
    // then.
    fe::Tweens::Sequence().AppendInterval(seconds).AppendCallback(owner, std::move(action));
}

}  // namespace game::FriendScreens
