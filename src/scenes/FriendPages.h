// The companion pages over the map: the book of the map and the stage menu's own book, the
// new-companion popup and the star-progress and level-up screen; layout (placeholder art, Japanese
// texts) and wiring.
//
// Under the global canvas, each hidden until its caller shows it: "PiggyDex" (the map's), "PiggyDexLite"
// (the stage menu's), "GetNewFriend", and "LevelUpUI" with its pages "getStarPage" and "levelUpPage".
// A book's list entries are "friend_1" to "friend_8" under "list"; the star page's OK is "btn_ok", the
// level-up page's buttons "btn_level_up" and "btn_ok"; the popup's OK "btn_ok"; a book's close "btn_close".
#pragma once

#include "engine/core/Scene.h"

namespace game {

class LinkManager;

// Builds the pages and the running stage's hub links, and gives the hub, the story player and the stage
// menu the pages they open. Build it after the stage menu.
void BuildFriendPages(fe::Scene& scene, LinkManager& hub);

}  // namespace game
