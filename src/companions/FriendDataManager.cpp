// The companion choice and the companion buttons.
#include "companions/FriendDataManager.h"

#include <memory>

#include "board/LevelManager.h"
#include "companions/FriendScreens.h"
#include "companions/FriendSkillCounter.h"
#include "companions/FriendsAnimationRootManager.h"
#include "foundation/LinkManager.h"

namespace game {

// Hands the chosen companion's stored record to the skill counter, the running stage and the stage
// controller, and draws each companion button from the same store. A click plays its sound and
// then goes through SetFriendInfo, which reads the record once. Each receiver is tested by itself,
// so a missing one does not keep the others from being set.
DataStorageManager FriendDataManager::_DataStorageManager;
DataStorageManager FriendBtn::_DataStorageManager;

void FriendDataManager::Btn_SelectFriend(const int friend_index) {
    FriendScreens::Play(&SoundBase::select_friend);
    SetFriendInfo(friend_index);
}

void FriendDataManager::SetFriendInfo(const int friend_index) {
    const FriendInfo info = _DataStorageManager.GetFriendInfo(friend_index);
    if (FriendSkillCounter* counter = _FriendSkillCounter.get()) {
        // The counter gets its own copy of the record, in place before SetFriendInit is called.
        counter->choosing_friendInfo = std::make_shared<FriendInfo>(info);
        counter->SetFriendInit();
    }
    if (FriendsAnimationRootManager* stage = _FriendsAnimationRootManager.get()) {
        stage->SetFriendBasicInfo(friend_index, info.level);
        stage->ground_rot_speed = _DataStorageManager.GetFriendMoveSpeed(friend_index);
    }
    if (LevelManager* level = LevelManager::THIS().get()) level->choosing_friend_id = friend_index;
}

void FriendBtn::OnEnable() {
    friendInfo = _DataStorageManager.GetFriendInfo(friend_id);
    const int  level = friendInfo.level;
    const bool owned = level >= 1;
    // Not owned: the scene's picture tinted black is the silhouette.
    if (friend_icon) {
        friend_icon->color = owned ? fe::Color::white() : fe::Color(0, 0, 0, 1);
        // Looked up for owned companions only, so a level below 1 never reaches the icon lookup.
        if (owned) friend_icon->sprite = FriendScreens::FriendIcon(_LinkManager.get(), friend_id, level);
    }
    if (friend_skill_small_icon) friend_skill_small_icon->gameObject().SetActive(owned);
}

}  // namespace game
