// The running stage above the board: which companion's figure stands on it and which ground turns under
// the figure.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace game {

class FriendBehaviour;
class LinkManager;

// The scene sets the figure templates, the parent of the figure, the two ground-dependent scenery objects
// and the hub; the grounds are the children of the stage's third child, read at creation.
class FriendsAnimationRootManager : public fe::Behaviour {
  public:
    static constexpr int   kGroundsChild = 2;
    static constexpr int   kGroundOfObs5 = 4;  // ground_dependent_obs_5 shows with this ground
    static constexpr int   kGroundOfObs7 = 6;  // and ground_dependent_obs_7 with this one
    static constexpr float kNoSpeed = -5;      // the run speed before a companion is chosen

    int                                  choosing_friend_id = 1;     // 1 to 8
    int                                  choosing_friend_level = 1;  // 1 to 4
    fe::Ref<FriendBehaviour>             choosing_FriendBehaviour;   // none before the first start
    fe::Ref<fe::GameObject>              choosing_friend_obj;
    fe::Ref<fe::GameObject>              choosing_ground_obj;
    fe::Ref<fe::Transform>               fd_transform;  // parent of the figure
    std::vector<fe::Template>            friend_obs;    // entry id - 1 is companion id
    std::vector<fe::Ref<fe::GameObject>> ground_obs;    // a ground's number is its index
    fe::Ref<fe::GameObject>              ground_dependent_obs_5, ground_dependent_obs_7;
    float                                ground_rot_speed = kNoSpeed;  // the chosen companion's run speed
    fe::Ref<LinkManager>                 _LinkManager;

    // Remembers the chosen companion; the companion choice writes ground_rot_speed beside it.
    void SetFriendBasicInfo(int friend_id, int friend_level);
    // Replaces the figure on the stage by the chosen companion's, in the skin of its level. A companion
    // outside the templates' range is clamped into it with a log line.
    void SetFriendObj();
    // Shows ground ground_id alone (rebuilding its scenery) at the chosen companion's speed; a number
    // outside the grounds is clamped into them with a log line.
    void SetGroundObj(int ground_id);

  protected:
    void Awake() override;
};

}  // namespace game
