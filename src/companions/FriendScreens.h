// What the companion screens share: a companion's range and its progress within a level, the sound
// effects they play, and the small steps of showing objects, pictures and the map behind them.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "foundation/SoundBase.h"
#include "foundation/storage/IDataStorageManager.h"

namespace fe {
class Image;
class Text;
}  // namespace fe

namespace game {

class LinkManager;

namespace FriendScreens {

inline constexpr int kMaxLevel = 4;

// R: the number of stages in the companion's range (at least 1, so that nothing divides by 0).
int RangeLength(IDataStorageManager& store, int friend_id);
// The stored progress reduced by R as long as the rest is R or more.
int ProgressInLevel(int progress, int range);

void Play(AudioFile SoundBase::*effect);
void SetShown(const fe::Ref<fe::GameObject>& object, bool shown);
void SetText(const fe::Ref<fe::Text>& label, std::string text);
// The catalogue's picture or skill icon of the companion at a level (none without a catalogue).
fe::Sprite FriendIcon(const LinkManager* hub, int friend_id, int level);
fe::Sprite FriendSkillIcon(const LinkManager* hub, int friend_id, int level);
void       SetPicture(const fe::Ref<fe::Image>& image, const fe::Sprite& sprite);
// The map's input and its stage icons (the first child of the stage map) on or off together.
void SetMapShown(const LinkManager* hub, bool shown);
void SetStageIconsShown(const LinkManager* hub, bool shown);
// Runs action after seconds of scaled time, unless owner is gone by then.
void After(const fe::Owner& owner, float seconds, std::function<void()> action);

}  // namespace FriendScreens
}  // namespace game
