// The running stage: the chosen figure made under its parent, the ground of the stage shown alone.
#include "companions/FriendsAnimationRootManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/LevelManager.h"
#include "companions/FriendBehaviour.h"
#include "companions/FriendSkillCounter.h"
#include "companions/GroundManager.h"
#include "engine/core/Log.h"
#include "foundation/LinkManager.h"

namespace game {

// Keeps one companion figure and one ground showing on the stage. The grounds are read from the
// hierarchy at creation, while the chosen id and level are just stored until SetFriendObj swaps
// the figure. SetFriendObj and SetGroundObj share choosing_ground_obj and
// choosing_FriendBehaviour, so each can hand its part to the other's. A new figure gets its speed
// and shadow from SetGroundObj, so that call follows SetFriendObj.
void FriendsAnimationRootManager::Awake() {
    if (transform().childCount() <= kGroundsChild) return;
    ground_obs.clear();
    for (fe::Transform* ground : transform().GetChild(kGroundsChild)->children())
        ground_obs.emplace_back(ground->gameObject());
}

void FriendsAnimationRootManager::SetFriendBasicInfo(const int friend_id, const int friend_level) {
    choosing_friend_id = friend_id;
    choosing_friend_level = friend_level;
}

void FriendsAnimationRootManager::SetFriendObj() {
    // Leaves before the old figure is destroyed, so a missing parent or template list keeps the
    // stage as it was.
    if (!fd_transform || friend_obs.empty()) return;
    const int count = static_cast<int>(friend_obs.size());
    if (choosing_friend_id < 1 || choosing_friend_id > count) {
        fe::Log::Write(fmt::format("(ERROR) friend_id({}) index out of range. friend_obs.Count = {}",
                                   choosing_friend_id, count));
        // With 8 templates, 0 becomes 1 and 9 becomes 8. The clamped id is written back to the
        // field.
        choosing_friend_id = std::clamp(choosing_friend_id, 1, count);
    }
    while (fd_transform->childCount() > 0) fe::DestroyImmediate(fd_transform->GetChild(0)->gameObject());

    fe::GameObject& made =
        fe::InstantiateLocal(friend_obs[static_cast<std::size_t>(choosing_friend_id - 1)], *fd_transform);
    choosing_friend_obj = made;
    FriendBehaviour* figure = made.GetComponent<FriendBehaviour>();
    // A template without the behaviour empties the reference, so it does not keep pointing at the
    // destroyed figure.
    choosing_FriendBehaviour = figure ? fe::Ref<FriendBehaviour>(*figure) : fe::Ref<FriendBehaviour>();
    FriendSkillCounter* counter = _LinkManager ? _LinkManager->FriendSkillCounter.get() : nullptr;
    if (!counter)
        if (const LevelManager* level = LevelManager::THIS().get())
            counter = level->_FriendSkillCounter.get();
    if (counter) {
        // Comes before the exit for a missing figure, so that the counter drops the old one too.
        counter->choosing_FriendBehaviour = choosing_FriendBehaviour;
        if (counter->ui_skill_counter_animator)
            counter->ui_skill_counter_animator->SetBool("is_skill", false);
    }
    if (!figure) return;
    figure->choosing_ground_obj = choosing_ground_obj;
    // Levels count from 1 and the enum from 0: level 3 becomes value 2.
    figure->fd_level = static_cast<FD_Level>(choosing_friend_level - 1);
    figure->SwitchSkin();
}

void FriendsAnimationRootManager::SetGroundObj(int ground_id) {
    const int count = static_cast<int>(ground_obs.size());
    if (ground_id < 0 || ground_id >= count) {
        fe::Log::Write(
            fmt::format("(ERROR) ground_id({}) index out of range. ground_obs.Count = {}", ground_id, count));
        // Without grounds the clamp below would have an upper bound of -1, under its lower one.
        if (count == 0) return;
        ground_id = std::clamp(ground_id, 0, count - 1);
    }
    const fe::Ref<fe::GameObject>& ground = ground_obs[static_cast<std::size_t>(ground_id)];
    choosing_ground_obj = ground;
    // The wanted ground is switched off too, so that switching it on again runs its OnEnable even
    // if it was already showing.
    for (const fe::Ref<fe::GameObject>& each : ground_obs)
        if (each) each->SetActive(false);
    for (const fe::Ref<fe::GameObject>* extra : {&ground_dependent_obs_5, &ground_dependent_obs_7})
        if (*extra) (*extra)->SetActive(false);
    if (!ground) return;
    ground->SetActive(true);
    if (GroundManager* turning = ground->GetComponent<GroundManager>()) turning->speed = ground_rot_speed;

    // Tests the clamped number, so the extra scenery matches the ground really shown.
    if (ground_id == kGroundOfObs7 && ground_dependent_obs_7) ground_dependent_obs_7->SetActive(true);
    if (ground_id == kGroundOfObs5 && ground_dependent_obs_5) ground_dependent_obs_5->SetActive(true);

    if (FriendBehaviour* figure = choosing_FriendBehaviour.get()) {
        figure->move_speed = ground_rot_speed;
        figure->choosing_ground_obj = ground;
        figure->SwitchShadow(ground_id);
    }
}

}  // namespace game
