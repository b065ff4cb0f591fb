// The eight companion figures and their skill effect objects: parts, skins per level, shadows, the
// animator's states and clips behind the pose parameters, and the placeholder sprites they show.
//
// A figure "Friend_<FD name>" holds its FriendBehaviour and Animator on the root, and these children:
//  - "shadow_white", "shadow_brown", "shadow_green", "shadow_gray": the shadows, hidden until a ground
//    picks one;
//  - "body": the part the poses move, holding "leg_back", "torso" (its frames are the faces of the
//    poses), "leg_front", and the level parts "lv1", "lv2", "lv3" and "lvmax" (one shown at a time).
// The animator's states: "neutral" (default, every pose bool off), the loops "idle", "walk",
// "tension", "jump", "win" and "sad" taken by their bools, and the one-shot "skill", "max_skill",
// "lv2_skill" and "clover_jump" taken by their triggers, each leading back through "neutral" to the
// pose its bool names. FUJISAN's skill clips call "Fujibuta_smoke_effect" as the mountain erupts.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "companions/FriendInfo.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"

namespace game {
struct DebugSettings;
}

namespace game::FriendFigures {

inline constexpr std::string_view kFigureLayer = "UI_Particle";
inline constexpr std::string_view kEffectLayer = "Effect";

// The neutral state and the states the pose bools and the triggers lead to.
inline constexpr std::string_view kNeutralState = "neutral";
inline constexpr std::string_view kSkillState = "skill";
inline constexpr std::string_view kMaxSkillState = "max_skill";
inline constexpr std::string_view kLV2SkillState = "lv2_skill";
inline constexpr std::string_view kCloverJumpState = "clover_jump";
// By pose bool, in FriendBehaviour::kPoseBools order.
inline constexpr std::string_view kPoseStates[] = {"walk", "idle", "tension", "jump", "win", "sad"};

// The figure of companion fd; settings is handed to the figure for its pose lines.
fe::Template FigureTemplate(FD fd, std::shared_ptr<DebugSettings> settings = nullptr);
// Every figure in FD order: entry id - 1 is companion id, as the running stage lists them.
std::vector<fe::Template> FigureTemplates(std::shared_ptr<DebugSettings> settings = nullptr);
// The animator controller of companion fd's figure (shared by every figure of it).
std::shared_ptr<const fe::AnimatorController> FigureController(FD fd);

// The skill effect objects, by the figure field that holds them.
fe::Template MinibutaSkillBall();  // first child "ball" (animated), second "ball_pulse" (hidden)
fe::Template KaisendonSkillEgg();
fe::Template SamuraiSkillSwordlight();
fe::Template FujibutaSkillSmokeEffect();
fe::Template SakuraSkillSakura();
fe::Template SakuraSkillSelfEffect();  // ends itself
fe::Template KimuchiSkillFireBall();

// Sprite names the figures and effects show (the placeholder painter draws them).
std::string TorsoSprite(FD fd, int face);  // faces 0 to 5: open, blink, happy, sad, tense, skill
std::string LegSprite(FD fd);
std::string LevelPartSprite(FD_Level level);
std::string ShadowSprite(int shadow);  // 0 white, 1 brown, 2 green, 3 gray

}  // namespace game::FriendFigures
