// The shows' effect objects: runners, the package's frames and clip, stars, the throwing star, the
// double bomb's merge, and the small bursts they leave behind.
#include "scenes/ShowEffects.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardTypes.h"
#include "board/LevelManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LightningLine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "powerups/BombManager.h"
#include "powerups/DoubleBombAnimationManager.h"
#include "powerups/MarmaladeAnimationManager.h"
#include "powerups/PackageAnimationManager.h"
#include "powerups/PackageMergeAnimation.h"
#include "powerups/StrippedAnimationManager.h"
#include "scenes/GameScene.h"
#include "scenes/SceneBuild.h"
#include "scenes/ShowEffectArt.h"

namespace game::ShowEffects {
namespace {

using scenes::Child;
using scenes::Renderer;

constexpr std::string_view kLayer = "Effect";
constexpr int              kOrder = 8;
// One above kOrder, for the looks that must lie over a glow or over running frames.
constexpr int              kOverOrder = 9;
// Sprite numbers are made from this count, 12 runner frames and 60 package frames, so they must
// stay within the range that the art registers and sizes.
constexpr int              kColours = 6;

// A row or column runner keeps pace with its arm's hits: a cell of the scaled board every 0.05 s.
constexpr float kRunnerSpeed = 1.2f * GameScene::kGameFieldScale / 0.05f;
// The large show's runners cover their way in from off the board by its first hits.
constexpr float kLargeRunnerSpeed = 9.0f;
constexpr float kLargeRunnerScale = 3.0f;
constexpr float kRunnerSwitch = 0.08f;
constexpr float kRunnerEcho = 0.1f;

fe::Sprite Named(const std::string& name) {
    return fe::Sprite::Named(name);
}

// A look that swells and fades over its seconds, with a burst of particles.
fe::Template Burst(std::string name, std::string sprite, const float seconds, const float growth,
                   const int particles) {
    // The lambda runs when an object is made from the template, after this function has returned,
    // so it holds its own copies of all the values. The name serves both the template and the
    // clip.
    return {name, [name, sprite = std::move(sprite), seconds, growth, particles](fe::GameObject& go) {
                Renderer(go, sprite, kLayer, kOverOrder);
                auto clip = std::make_shared<fe::AnimationClip>(name, seconds);
                clip->SetCurve(fe::AnimProperty::Scale, {{0, 0.6f}, {seconds, growth}});
                // Reaches zero exactly when the scale reaches its full growth, so the look is gone
                // at its largest.
                clip->SetCurve(fe::AnimProperty::Alpha, {{0, 1}, {seconds, 0}});
                go.AddComponent<fe::Animation>().AddClip(std::move(clip), name);
                auto& burst = go.AddComponent<fe::ParticleSystem>();
                burst.loop = false;
                burst.duration = seconds;
                // With no steady emission and no loop, the single burst at time 0 is the whole
                // output. Each particle lives as long as the look, so both are gone together.
                burst.emissionRate = 0;
                burst.bursts = {{0, particles}};
                burst.startLifetime = seconds;
                burst.startSpeed = {1.0f, 2.5f};
                burst.startSize = {0.05f, 0.12f};
                burst.endColor = fe::Color(1, 1, 1, 0);
            }};
}

// ---- stripes -------------------------------------------------------------------------------------

struct RunnerWay {
    // Also the name of the child object that carries this runner.
    const char* name;
    Direction   direction;
    float       turn;  // the sprite faces right
    bool        flip;
};
// The left runner is mirrored and not turned by 180 degrees, which would put it on its head. Up
// and down use a quarter turn each way.
constexpr RunnerWay kRunnerWays[] = {{"L", Direction::LEFT, 0, true},
                                     {"R", Direction::RIGHT, 0, false},
                                     {"U", Direction::UP, 90, false},
                                     {"D", Direction::DOWN, -90, false}};

fe::Template Stunned() {
    return {"stunned_particle", [](fe::GameObject& go) {
                Renderer(go, "stripe_stunned", kLayer, kOverOrder);
                // Shifted 0.3 up from its parent, so the stars circle above the runner and not on
                // it.
                go.transform().localPosition = {0, 0.3f, 0};
                // One full turn every 0.6 s. The clip loops, so unlike a burst this look never
                // ends by itself.
                auto spin = std::make_shared<fe::AnimationClip>("stunned", 0.6f, fe::WrapMode::Loop);
                spin->SetCurve(fe::AnimProperty::RotationZ, {{0, 0}, {0.6f, 360}});
                go.AddComponent<fe::Animation>().AddClip(std::move(spin), "stunned");
            }};
}

// The frames of all colours in one list, in the order of the art's numbers: colour c has indices
// 2c and 2c + 1, so colour 3 has 6 and 7.
std::vector<fe::Sprite> RunnerFrames() {
    std::vector<fe::Sprite> frames;
    for (int n = 0; n < 2 * kColours; ++n) frames.push_back(Named(fmt::format("stripe_runner_{}", n)));
    return frames;
}

// Both stripe shows share this builder and differ only in speed and scale. The result is one
// manager with four hidden runners, one for each way.
fe::Template Stripes(std::string name, const float speed, const float scale) {
    return {name, [speed, scale](fe::GameObject& go) {
                auto& show = go.AddComponent<StrippedAnimationManager>();
                show.speed = speed;
                show.switch_interval = kRunnerSwitch;
                show.echo_interval = kRunnerEcho;
                const std::vector<fe::Sprite> frames = RunnerFrames();
                for (const RunnerWay& way : kRunnerWays) {
                    fe::GameObject& holder = Child(go, way.name);
                    // The runner component sits on the holder, while turn, mirroring and scale go
                    // on this child. The holder's own axes thus stay unturned, whichever way the
                    // picture faces.
                    fe::GameObject& look = Child(holder, "sprite");
                    // The picture of colour 0 is only a start value; the runner gets the full list
                    // of frames and this renderer below.
                    auto&           spr = Renderer(look, "stripe_runner_0", kLayer, kOrder);
                    spr.flipX = way.flip;
                    look.transform().localEulerAngles.z = way.turn;
                    look.transform().localScale = {scale, scale, 1};
                    auto& runner = holder.AddComponent<StrippedAnimation>();
                    runner.direction = way.direction;
                    runner.stripped_running = frames;
                    runner.stunned_particle = Stunned();
                    runner._spr = spr;
                    // Each holder starts hidden, so a show can bring out just the runners it
                    // needs.
                    holder.SetActive(false);
                    switch (way.direction) {
                        case Direction::LEFT:
                            show.L_Stripped = runner;
                            break;
                        case Direction::RIGHT:
                            show.R_Stripped = runner;
                            break;
                        case Direction::UP:
                            show.U_Stripped = runner;
                            break;
                        // Only DOWN is left for this branch, given the entries of kRunnerWays. A
                        // new entry there would land here and replace the down runner.
                        default:
                            show.D_Stripped = runner;
                            break;
                    }
                }
            }};
}

// ---- packages ------------------------------------------------------------------------------------

std::shared_ptr<const fe::AnimationClip> PackageClip() {
    // Built on the first call and then shared by every package object. It can be shared because it
    // is const and has nothing that depends on the colour, which the frame lists supply.
    static const std::shared_ptr<const fe::AnimationClip> clip = [] {
        // The clip is exactly as long as the time of its last event, so changing kPackageEndAt
        // moves both.
        auto made = std::make_shared<fe::AnimationClip>("package_blast", kPackageEndAt);
        // One event per frame, with the frame's index as its argument: frame 3 comes at three
        // times kPackageFrameSeconds. Handlers are named by text, so renaming one needs the same
        // change here, and the compiler will not point it out.
        for (int k = 0; k < PackageAnimationManager::kFrames; ++k)
            made->AddEvent(kPackageFrameSeconds * static_cast<float>(k), "SwitchSprite", k);
        // The blast has a time of its own, apart from the frame steps, so the board can be hit
        // while the pictures are still running.
        made->AddEvent(kPackageBlastAt, "DestroyMatchItem");
        made->AddEvent(kPackageEndAt, "EndAnimation");
        return made;
    }();
    return clip;
}

}  // namespace

fe::Template StripesEffect() {
    return Stripes("stripesEffect", kRunnerSpeed, 1);
}

// The runners are three times as large and use a fixed speed, where the small show derives its
// speed from the pace of the hits.
fe::Template LargeStrippedEffect() {
    return Stripes("largeStrippedEffect", kLargeRunnerSpeed, kLargeRunnerScale);
}

fe::Template PackageEffect() {
    return {"packageEffect", [](fe::GameObject& go) {
                auto& show = go.AddComponent<PackageAnimationManager>();
                // One list per colour, filled in frame order, so that a frame's index in the list
                // is the index the clip's events carry. Colour 2, frame 4 is picture 24.
                for (int c = 0; c < kColours; ++c)
                    for (int f = 0; f < kPackageFxFrames; ++f)
                        show.package_color[static_cast<std::size_t>(c)].push_back(
                            Named(fmt::format("package_fx_{}", kPackageFxFrames * c + f)));
                fe::GameObject& child = Child(go, "animation");
                // Starts without a picture; the clip's first event, at time 0, is there to bring
                // frame 0.
                auto&           spr = Renderer(child, {}, kLayer, kOrder);
                // Renderer, PackageAnimation and the Animation with its events share this one
                // child, so the clip's events arrive at the object that has their handlers.
                auto&           blast = child.AddComponent<PackageAnimation>();
                blast._spr = spr;
                blast.explosion = Burst("package_explosion", "package_explosion", 0.5f, 1.2f, 24);
                child.AddComponent<fe::Animation>().AddClip(PackageClip(), "package_blast");
                show.packageAnimation = blast;
            }};
}

fe::Template BombEffect() {
    const fe::Template star{"bomb_star", [](fe::GameObject& go) {
                                fe::GameObject& glow = Child(go, "glow");
                                Renderer(glow, "bomb_star_glow", kLayer, kOrder);
                                // The glow starts hidden. Its order is one below the star's, so it
                                // lies behind the star when shown.
                                glow.SetActive(false);
                                auto& flight = go.AddComponent<BombAnimation>();
                                flight.spr = Renderer(go, "bomb_star", kLayer, kOverOrder);
                                flight.star_magic_hit_effect =
                                    Burst("bomb_star_hit", "bomb_star_hit", 0.6f, 1.4f, 12);
                            }};
    // The manager itself draws nothing; it holds the star's template. The lambda captures that
    // template by value because the local one ends with this function.
    return {"bombEffect", [star](fe::GameObject& go) { go.AddComponent<BombManager>().starEffect = star; }};
}

fe::Template MarmaladeEffect() {
    return {"marmaladeEffect", [](fe::GameObject& go) {
                auto& star = go.AddComponent<MarmaladeAnimationManager>();
                star.spr_mawari_light = Renderer(Child(go, "mawari_light"), "marmalade_glow", kLayer, kOrder);
                // The star has a child of its own, so it can spin without turning the two lights
                // beside it.
                fe::GameObject& spinning = Child(go, "shuriken");
                star.shuriken_obj = spinning;
                // Left without a picture here; the throwing star's sprite is handed over
                // separately below.
                star.spr = Renderer(spinning, {}, kLayer, kOverOrder);
                auto& own = Renderer(Child(go, "self_light"), "marmalade_self_light", kLayer, kOverOrder);
                // Starts fully transparent, so this light adds nothing until its alpha is raised.
                own.color = fe::Color(1, 1, 1, 0);
                star.spr_slef_light = own;
                star.shuriken = Named("marmalade_shuriken");
                star.smoke = Burst("smoke", "marmalade_smoke", 0.8f, 1.6f, 10);
                // The same picture and time as the smoke above, but it swells to 2.0 and not 1.6.
                star.destroy_smoke = Burst("destroy_smoke", "marmalade_smoke", 0.8f, 2.0f, 10);
                star.explosion = Burst("explosion", "marmalade_explosion", 0.4f, 1.5f, 16);
            }};
}

fe::Template DoubleBombTotalEffect() {
    return {"double_bomb_total_effect", [](fe::GameObject& go) {
                auto& merge = go.AddComponent<DoubleBombAnimationManager>();
                merge.spr = Renderer(Child(go, "frames"), {}, kLayer, kOrder);
                // The order left, right, top, bottom must be that of the ways in the merge's
                // sprite numbers. Index 2 sends pictures 20 to 24 to the top list; swapping two
                // entries would show the wrong bomb on top.
                std::vector<fe::Sprite>* const sets[] = {&merge.to_left_sprites, &merge.to_right_sprites,
                                                         &merge.to_top_sprites, &merge.to_bottom_sprites};
                for (int way = 0; way < 4; ++way)
                    for (int f = 0; f < kDoubleBombMergeFrames; ++f)
                        sets[way]->push_back(Named(fmt::format("double_bomb_merge_{}", 10 * way + f)));
                // Gives the show a list to start from. It has to follow the loop, as the
                // right-hand list is empty before it.
                merge.sprites = merge.to_right_sprites;
            }};
}

fe::Template DoubleBombStarEffect() {
    return {"double_bomb_star_effect", [](fe::GameObject& go) {
                auto& star = go.AddComponent<DoubleBombStarAnimation>();
                // Unlike the throwing star, the picture sits on the root object itself, so moving
                // or turning the root carries it along.
                star.spr = Renderer(go, "double_bomb_star", kLayer, kOverOrder);
                star.bomb_star_hit_effect =
                    Burst("bomb_star_hit_effect", "double_bomb_star_hit", 0.5f, 1.5f, 8);
            }};
}

// ---- the combination shows ------------------------------------------------------------------------

fe::Template SpecialMergeLightingEffect() {
    return {"specialMergeLightingEffect", [](fe::GameObject& go) {
                // Only the layer and the order are set here; the template gives the line no end
                // points.
                auto& bolt = go.AddComponent<fe::LightningLine>();
                bolt.sortingLayerName = std::string(kLayer);
                bolt.sortingOrder = kOverOrder;
            }};
}

fe::Template StrippedMergeStrippedEffect() {
    // Reuses the package's explosion picture, swelling to 1.8 where the package's own burst stops
    // at 1.2.
    return Burst("stripped_merge_stripped_effect", "package_explosion", kMergeParticleSeconds, 1.8f, 20);
}

fe::Template PackageMergePackageAni() {
    return {"package_merge_package_ani", [](fe::GameObject& go) {
                auto& merge = go.AddComponent<PackageMergeAnimation>();
                merge.spr = Renderer(Child(go, "frames"), {}, kLayer, kOrder);
                // Takes pictures 0 to 9, which are the frames of colour 0, whatever colours the
                // two merging packages have.
                for (int f = 0; f < kPackageFxFrames; ++f)
                    merge.frames.push_back(Named(fmt::format("package_fx_{}", f)));
                // Derived from the total time, so the ten frames together fill
                // kPackageMergeSeconds even if either number changes.
                merge.frame_time = kPackageMergeSeconds / static_cast<float>(kPackageFxFrames);
            }};
}

// Hands the level its templates. These only hold builders, so no effect object is made here, but
// they must be set before the level starts its first show.
void SetShowEffectReferences(LevelManager& level) {
    level.stripesEffect = StripesEffect();
    level.largeStrippedEffect = LargeStrippedEffect();
    level.packageEffect = PackageEffect();
    level.bombEffect = BombEffect();
    level.marmaladeEffect = MarmaladeEffect();
    level.double_bomb_total_effect = DoubleBombTotalEffect();
    level.double_bomb_star_effect = DoubleBombStarEffect();
    level.specialMergeLightingEffect = SpecialMergeLightingEffect();
    level.stripped_merge_stripped_effect = StrippedMergeStrippedEffect();
    level.package_merge_package_ani = PackageMergePackageAni();
}

}  // namespace game::ShowEffects
