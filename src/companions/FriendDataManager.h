// The companion choice: the chosen companion's stored record handed to the skill counter, the running
// stage and the stage controller; and the companion buttons that show a picture or a silhouette.
#pragma once

#include "companions/FriendInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

class FriendSkillCounter;
class FriendsAnimationRootManager;
class LinkManager;

class FriendDataManager : public fe::Behaviour {
  public:
    static DataStorageManager            _DataStorageManager;
    fe::Ref<FriendSkillCounter>          _FriendSkillCounter;
    fe::Ref<FriendsAnimationRootManager> _FriendsAnimationRootManager;

    // A click on a companion of the stage menu: the selection sound, then the choice.
    void Btn_SelectFriend(int friend_index);
    // The companion becomes the one taken into the next stage; its figure is made as the stage starts.
    void SetFriendInfo(int friend_index);
};

// One companion's button: refreshed each time it is enabled.
class FriendBtn : public fe::Behaviour {
  public:
    static DataStorageManager _DataStorageManager;
    int                       friend_id = 1;  // set in the scene
    FriendInfo                friendInfo;
    fe::Ref<fe::Image>        friend_icon;
    fe::Ref<fe::Image>        friend_skill_small_icon;
    fe::Ref<LinkManager>      _LinkManager;

  protected:
    void OnEnable() override;
};

}  // namespace game
