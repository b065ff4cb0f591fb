// PrePlay: the pre-stage popup's goal picture.
#include "flow/PrePlay.h"

#include "board/LevelManager.h"

namespace game {

// Hides the goal pictures, then shows the one whose index equals the current stage's goal number;
// without a stage controller or a matching picture, none shows.
void PrePlay::OnEnable() {
    for (const fe::Ref<fe::GameObject>& picture : target_list)
        if (picture) picture->SetActive(false);
    const LevelManager* level = LevelManager::THIS().get();
    if (!level) return;
    const auto goal = static_cast<std::size_t>(level->target);
    if (goal < target_list.size() && target_list[goal]) target_list[goal]->SetActive(true);
}

}  // namespace game
