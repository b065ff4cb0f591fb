// Builds the hint script's object and the no-more-moves panel with its placeholder look.
#include "scenes/GameSceneHints.h"

#include <memory>
#include <optional>

#include "board/AI.h"
#include "board/LevelManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace game::GameScene {
namespace {

constexpr int         kPanelCanvasOrder = 40;  // over the board and its heads-up display
constexpr fe::Vector2 kPanelSize{820, 300};
constexpr int         kPanelFontSize = 72;

// The panel pops up, stays, and shrinks away; its end hides it.
std::shared_ptr<const fe::AnimationClip> PanelClip() {
    // The clip's length comes from the header constant, and the curve's last two keys are measured
    // back from it. It must stay above 0.5 s, or the key at kEnd - 0.2 would no longer come after
    // the one at 0.3.
    constexpr float kEnd = kNoMoreMatchesSeconds;
    auto            clip = std::make_shared<fe::AnimationClip>("NoMoreMatches", kEnd);
    // With kEnd at 1.6 the scale overshoots to 1.1 at 0.2 s, settles at 1 by 0.3 s, holds until
    // 1.4 s and reaches 0 at 1.6 s.
    clip->SetCurve(fe::AnimProperty::Scale, {{0, 0}, {0.2f, 1.1f}, {0.3f, 1}, {kEnd - 0.2f, 1}, {kEnd, 0}});
    // The name must match the one bound in BuildNoMoreMatchesPanel, or the panel stays active at
    // size zero.
    clip->AddEvent(kEnd, "OnFinished");
    return clip;
}

void BuildNoMoreMatchesPanel(fe::Scene& scene, LevelManager& level) {
    // Without a Level object the canvas gets a null parent.
    fe::Transform* const root = level.Level ? &level.Level->transform() : nullptr;
    fe::Canvas&          canvas = fe::ui::MakeCanvas(scene, "NoMoreMatchesCanvas", kPanelCanvasOrder, root);
    fe::RectTransform&   rect = fe::ui::MakeRect(canvas.transform(), "NoMoreMatches", {0, 0}, kPanelSize);
    fe::GameObject&      panel = rect.gameObject();
    panel.AddComponent<fe::Image>().sprite = fe::Sprite::Named("panel");

    fe::RectTransform& label = fe::ui::MakeRect(panel.transform(), "label", {0, 0}, kPanelSize);
    auto&              text = label.gameObject().AddComponent<fe::Text>();
    text.text = "No more moves";
    text.fontSize = kPanelFontSize;
    text.fontStyle = fe::FontStyle::Bold;
    text.alignment = fe::TextAnchor::MiddleCenter;
    text.supportRichText = false;

    auto& pop = panel.AddComponent<fe::Animation>();
    pop.AddClip(PanelClip(), "NoMoreMatches");
    // The handler runs long after this function returns, so it holds a Ref and tests it before
    // use.
    pop.BindEvent("OnFinished", [shown = fe::Ref<fe::GameObject>(panel)](std::optional<int>) {
        if (shown) shown->SetActive(false);
    });
    panel.SetActive(false);
    level.noMoreMatches_UI = panel;
}

}  // namespace

void BuildHints(fe::Scene& scene, LevelManager& level) {
    // WireBoardServices looks this object up by type and sets the hint hooks only if it finds one,
    // so build it first.
    scene.CreateObject("AI").AddComponent<AI>();
    BuildNoMoreMatchesPanel(scene, level);
}

}  // namespace game::GameScene
