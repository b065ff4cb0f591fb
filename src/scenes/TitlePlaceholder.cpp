// TitlePlaceholder: builds the title scene's stand-in and answers taps with tones.
#include "scenes/TitlePlaceholder.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "scenes/PlaceholderArt.h"

namespace game {
namespace {

// One world unit is 100 logical pixels: the 1920-pixel screen is 19.2 units tall.
constexpr float kCameraSize = 9.6f;
constexpr float kPieceSpacing = 1.55f;
// The scaled piece is 1.75 * 0.75 = 1.3125 units wide, which leaves about 0.24 between neighbours
// at a spacing of 1.55. A larger scale soon makes their tap areas overlap.
constexpr float kPieceScale = 0.75f;  // piece sprites are 1.75 units
constexpr float kFirstRowY = 3.4f;
constexpr float kBounceTime = 0.35f;

fe::TextMesh& AddText(fe::Scene& scene, const char* name, const std::string& text, fe::Vector3 at, int size,
                      fe::Color color, float outline) {
    fe::GameObject& object = scene.CreateObject(name);
    object.transform().localPosition = at;
    auto& mesh = object.AddComponent<fe::TextMesh>();
    mesh.text = text;
    mesh.fontSize = size;
    // Fits the scale of 100 pixels to a world unit, so font sizes here can be given in logical
    // pixels.
    mesh.characterSize = 0.01f;
    mesh.color = color;
    mesh.bold = true;
    mesh.outlineWidth = outline;
    mesh.outlineColor = fe::Color::Hex(0x3B1F0E);
    // Keeps texts in front of the pieces and the start button, which are drawn at order 1.
    mesh.sortingOrder = 10;
    return mesh;
}

}  // namespace

// Running bounces are advanced first, because the tap code below returns early in frames without a
// tap and would otherwise freeze them.
void TitlePlaceholder::Update() {
    const double now = fe::Time::unscaledTime();
    // The predicate also does the animating: it sets the scale of each bounce it looks at, then
    // reports whether that bounce is over and can be dropped.
    std::erase_if(bounces_, [now](const Bounce& b) {
        if (!b.piece) return true;
        const float t = static_cast<float>(now - b.startedAt) / kBounceTime;
        // The sine rises and falls once while (1 - t) damps it: at t = 0.5 the swell is 0.3 * 1 *
        // 0.5 = 0.15, so a piece at rest scale 0.75 shows at 0.8625. From t = 1 it is zero, so the
        // last write puts the exact rest scale back before the bounce is removed.
        const float swell = t >= 1 ? 0 : 0.3f * std::sin(t * fe::kPi) * (1 - t);
        b.piece->localScale = fe::Vector3(b.restScale * (1 + swell), b.restScale * (1 + swell), 1);
        return t >= 1;
    });

    if (!fe::Input::GetMouseButtonDown(0)) return;
    const fe::Camera* camera = fe::Camera::main();
    auto*             source = GetComponent<fe::AudioSource>();
    if (!camera || !source) return;
    const fe::Vector2 at = camera->ScreenToWorldPoint(fe::Input::mousePosition()).xy();
    for (fe::SpriteRenderer* piece : gameObject().scene().FindObjectsOfType<fe::SpriteRenderer>()) {
        // The board cells lie under the pieces at the same places and keep a sorting order below
        // 1, so this test stops them from taking the tap. The start button has order 1 and does
        // answer.
        if (piece->sortingOrder < 1 || !piece->bounds().Contains(at)) continue;
        // The sprite's name doubles as the clip's name, so a new piece needs a tone under the same
        // name.
        source->PlayOneShot(fe::AudioClip::Named(piece->sprite.name));
        // Each swells from its own rest size; a tap during a bounce starts it again from there.
        fe::Transform& tapped = piece->transform();
        float          rest = tapped.localScale.x;
        for (auto it = bounces_.begin(); it != bounces_.end(); ++it)
            if (it->piece.get() == &tapped) {
                // The current scale may be in mid-swell. Taking 0.8625 as the rest size instead of
                // 0.75 would leave the piece larger after every quick tap.
                rest = it->restScale;
                // Dropping the old bounce keeps one entry per piece, so two never write the same
                // scale. The erase invalidates the iterator, so the loop must end here.
                bounces_.erase(it);
                break;
            }
        bounces_.push_back({fe::Ref<fe::Transform>(tapped), rest, now});
        // Only the first piece hit answers, and the plain tap tone below is left for taps that hit
        // nothing.
        return;
    }
    source->PlayOneShot(fe::AudioClip::Named("tap"));
}

void BuildTitlePlaceholder(fe::Scene& scene) {
    fe::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0, 0, -10};
    auto& camera = cameraObject.AddComponent<fe::Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = fe::Color::Hex(0x1B2440);

    AddText(scene, "Title", "フェルモ", {0, 6.9f, 0}, 170, fe::Color::Hex(0xFFD54F), 8);
    AddText(scene, "Subtitle", "タップで音が鳴ります", {0, 5.5f, 0}, 46, fe::Color::Hex(0xE3F2FD), 0);

    const auto rows = PlaceholderPieceRows();
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // Centres each row on x = 0 whatever its length: five pieces run from -3.1 to 3.1,
            // four from -2.325 to 2.325.
            const float x =
                (static_cast<float>(c) - (static_cast<float>(rows[r].size()) - 1) / 2) * kPieceSpacing;
            const float y = kFirstRowY - static_cast<float>(r) * kPieceSpacing;

            fe::GameObject& cell = scene.CreateObject("Cell");
            cell.transform().localPosition = {x, y, 0};
            cell.transform().localScale = {kPieceSpacing, kPieceSpacing, 1};
            // The parity of row plus column alternates two cell pictures like a chessboard.
            cell.AddComponent<fe::SpriteRenderer>("cell_" + std::to_string((r + c) % 2));

            fe::GameObject& piece = scene.CreateObject(rows[r][c]);
            piece.transform().localPosition = {x, y, 0};
            piece.transform().localScale = {kPieceScale, kPieceScale, 1};
            auto& sprite = piece.AddComponent<fe::SpriteRenderer>(rows[r][c]);
            sprite.sortingOrder = 1;
        }

    fe::GameObject& button = scene.CreateObject("Start");
    button.transform().localPosition = {0, -6.9f, 0};
    button.transform().localScale = {1.2f, 1.2f, 1};
    button.AddComponent<fe::SpriteRenderer>("button").sortingOrder = 1;
    AddText(scene, "Start Label", "スタート", {0, -6.9f, 0}, 60, fe::Color::white(), 4);

    fe::GameObject& title = scene.CreateObject("Title Placeholder");
    // Update looks for the AudioSource on its own object, so both components must sit on this one;
    // without the source, taps are ignored.
    title.AddComponent<fe::AudioSource>();
    title.AddComponent<TitlePlaceholder>();
}

}  // namespace game
