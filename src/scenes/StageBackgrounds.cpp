// The stage backgrounds: which picture and which running ground each range of stages has.
#include "scenes/StageBackgrounds.h"

#include <fmt/format.h>

#include <string>

#include "board/Background.h"
#include "board/LevelManager.h"
#include "scenes/SceneBuild.h"

namespace game {
namespace {

// Behind the board's cells and everything else on the default layer.
constexpr int kPlainOrder = -200;
constexpr int kBlurredOrder = -190;

struct StageRange {
    int lower, upper, ground;
};
// Japan in four stretches, Korea and Taiwan in two each; the last takes every stage text after it.
constexpr StageRange kStageRanges[] = {
    {1, 20, 0},   {21, 45, 1},   {46, 70, 2},   {71, 90, 3},
    {91, 115, 4}, {116, 140, 5}, {141, 150, 6}, {151, 200, 7},
};

Background& MakeBackground(fe::Scene& scene, std::string_view name, std::string_view sprite, int order,
                           float alpha) {
    fe::GameObject& holder = scene.CreateObject(std::string(name));
    Background&     background = holder.AddComponent<Background>();
    for (int n = 0; n < static_cast<int>(std::size(kStageRanges)); ++n) {
        const StageRange& range = kStageRanges[n];
        background.mapGroundInfos.push_back(
            {range.lower, range.upper, range.ground, fe::Sprite::Named(fmt::format("{}{}", sprite, n))});
    }
    fe::SpriteRenderer& picture = scenes::Renderer(scenes::Child(holder, "bg_spr"), {}, "Default", order);
    picture.color = fe::Color(1, 1, 1, alpha);
    background.bg_spr = picture;
    return background;
}

}  // namespace

void BuildStageBackgrounds(fe::Scene& scene, LevelManager& level) {
    MakeBackground(scene, StageBackgrounds::kPlain, "stage_bg_", kPlainOrder, 1);
    level.background = MakeBackground(scene, StageBackgrounds::kBlurred, "stage_bg_blur_", kBlurredOrder, 0);
}

}  // namespace game
