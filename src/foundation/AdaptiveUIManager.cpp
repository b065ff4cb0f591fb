// Screen adaptation: the camera and top-panel tables by board size and aspect band, and the view switch.
#include "foundation/AdaptiveUIManager.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "board/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/storage/PlainPrefsKeys.h"

namespace game {
namespace {

using Bands = std::array<float, 5>;  // A to E

// The lower edge of bands B to E; a value on an edge belongs to the higher band.
constexpr std::array<float, 4> kBandFloors = {1.77f, 2.06f, 2.11f, 2.16f};

// Camera size by columns (and, for 6 and 7 columns, rows up to 7 or 8 and more).
constexpr Bands kSize5 = {4.7f, 4.75f, 4.8f, 5.0f, 5.0f};
constexpr Bands kSize6Short = {5.5f, 5.6f, 5.65f, 5.7f, 6.45f};
constexpr Bands kSize6Tall = {6.8f, 7.0f, 7.4f, 7.6f, 7.9f};
constexpr Bands kSize7Short = {6.3f, 6.4f, 7.5f, 7.8f, 8.1f};
constexpr Bands kSize7Tall = {6.8f, 7.4f, 7.9f, 8.1f, 8.4f};
constexpr Bands kSize8 = {7.0f, 7.1f, 7.4f, 7.8f, 8.2f};
constexpr Bands kSizeOther = {7.05f, 7.25f, 7.7f, 8.0f, 8.4f};
// A board of exactly 7 rows still counts as short; from 8 rows on the Tall tables apply, and only
// 6 and 7 columns make that distinction.
constexpr int   kShortRows = 7;

// Camera position (x, y) by columns.
using Positions = std::array<fe::Vector2, 5>;
constexpr Positions kPos5 = {
    {{-0.18f, 0.65f}, {-0.18f, 0.7f}, {-0.18f, 0.75f}, {-0.18f, 0.8f}, {-0.18f, 0.85f}}};
constexpr Positions kPos6 = {
    {{-0.18f, 0.6f}, {-0.15f, 0.6f}, {-0.15f, 0.5f}, {-0.15f, 0.4f}, {-0.15f, 0.3f}}};
constexpr Positions kPos7 = {{{-0.1f, 0.35f}, {-0.1f, 0.3f}, {-0.1f, 0.25f}, {-0.1f, 0.2f}, {-0.1f, 0.2f}}};
constexpr Positions kPos8 = {
    {{-0.05f, 0.85f}, {-0.05f, 0.75f}, {-0.05f, 0.6f}, {-0.05f, 0.5f}, {-0.05f, 0.4f}}};
constexpr Positions kPosOther = {{{0, 0.7f}, {0, 0.6f}, {0, 0.5f}, {0, 0.4f}, {0, 0.1f}}};

// The top panel's upper edge offset by band.
constexpr Bands kTopPanelOffset = {60, 50, 25, 10, 5};

// A stage number 0 is laid out as this board.
constexpr int kFallbackCols = 5;
// SizesFor and PositionsFor ignore the row count at 5 columns, so changing this number alone moves
// nothing.
constexpr int kFallbackRows = 6;

constexpr std::string_view kCanvasGlobal = "CanvasGlobal";
// Looked up as a child of the level root, while the global canvas is looked up by name with
// GameObject::Find; renaming either object in the scene means changing its name here too.
constexpr std::string_view kLevelCanvas = "Canvas";

// The enum's values 0 to 4 are the positions in every five-entry table above, so a band added or
// reordered in AspectBand needs the same change in each table and in kBandFloors.
std::size_t Index(AspectBand band) {
    return static_cast<std::size_t>(band);
}

const Bands& SizesFor(int maxCols, int maxRows) {
    switch (maxCols) {
        case 5:
            return kSize5;
        case 6:
            return maxRows <= kShortRows ? kSize6Short : kSize6Tall;
        case 7:
            return maxRows <= kShortRows ? kSize7Short : kSize7Tall;
        case 8:
            return kSize8;
        default:
            return kSizeOther;
    }
}

// Unlike the size, the position depends on columns alone, so a short and a tall board of 6 columns
// sit at the same offset.
const Positions& PositionsFor(int maxCols) {
    switch (maxCols) {
        case 5:
            return kPos5;
        case 6:
            return kPos6;
        case 7:
            return kPos7;
        case 8:
            return kPos8;
        default:
            return kPosOther;
    }
}

std::string Describe(fe::Vector3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

void SetActive(fe::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

float AdaptiveUIManager::Aspect(float screen_hight, float screen_width) {
    // A width of 0 gives ratio 0 instead of a division by zero, and BandOf then places it in band
    // A.
    const double ratio = screen_width != 0 ? static_cast<double>(screen_hight / screen_width) : 0.0;
    // Rounding decides the band near an edge: 1920 by 1080 is 1.777..., times 100 rounds to 178,
    // so 1.78 reaches the 1.77 floor and lands in B. The cast back to float lets a result such as
    // 1.77 compare equal to the float floors.
    return static_cast<float>(std::nearbyint(ratio * 100) /
                              100);  // the default rounding mode: halves to even
}

AspectBand AdaptiveUIManager::BandOf(float aspect) {
    int band = 0;
    // Counting the floors reached gives the band index only because kBandFloors is in ascending
    // order: 2.1 passes 1.77 and 2.06 but not 2.11, so the count is 2, band C.
    for (const float floor : kBandFloors) band += aspect >= floor ? 1 : 0;
    return static_cast<AspectBand>(band);
}

// The aspect must already be rounded by Aspect. A raw 1.768 would be read as band A here, while
// GetUIAnchoredPosition, which rounds for itself, would use band B for the same screen.
float AdaptiveUIManager::GetCameraSize(int maxCols, int maxRows, float aspect) const {
    const float size = SizesFor(maxCols, maxRows)[Index(BandOf(aspect))];
    if (adaptiveUI)
        fe::Log::Write(
            fmt::format("GetCameraSize() => {} : maxCols = {},aspect = {}", size, maxCols, aspect));
    return size;
}

fe::Vector3 AdaptiveUIManager::GetCameraPosOffset(int maxCols, int /*maxRows*/, float aspect) const {
    const fe::Vector2 at = PositionsFor(maxCols)[Index(BandOf(aspect))];
    // The tables hold x and y only; z is the same kCameraZ for every board.
    const fe::Vector3 position{at.x, at.y, kCameraZ};
    if (adaptiveUI)
        fe::Log::Write(fmt::format("GetCameraPosOffset() => {} : maxCols = {},aspect = {}",
                                   Describe(position), maxCols, aspect));
    return position;
}

// Takes the raw screen measures rather than an aspect and does its own rounding, so it picks the
// same band as the two getters above when they are given Aspect's result.
float AdaptiveUIManager::GetUIAnchoredPosition(float screen_hight, float screen_width) const {
    return kTopPanelOffset[Index(BandOf(Aspect(screen_hight, screen_width)))];
}

// Switches the object's raycaster off and on again. It ends up enabled whatever its state was
// before, and an object that is null or has no raycaster is left alone.
void AdaptiveUIManager::RestartRaycaster(fe::GameObject* object) {
    if (!object) return;
    if (auto* raycaster = object->GetComponent<fe::GraphicRaycaster>()) {
        raycaster->SetEnabled(false);
        raycaster->SetEnabled(true);
    }
}

// Both views share the screen reading and the global canvas restart, then part: the map returns
// early with a fixed size, and a stage goes on to the tables. The level manager and its objects
// may be absent; each use checks for them.
void AdaptiveUIManager::SetAdaptiveUI(int maxCols, int maxRows, int scene_index, fe::Camera& camera) {
    const auto height = static_cast<float>(fe::Screen::height());
    const auto width = static_cast<float>(fe::Screen::width());
    camera.orthographicSize = kCameraSizeBeforeFit;
    const float aspect = Aspect(height, width);
    RestartRaycaster(fe::GameObject::Find(kCanvasGlobal));
    LevelManager* const level = LevelManager::THIS().get();
    fe::GameObject*     levelRoot = level ? level->Level.get() : nullptr;

    if (scene_index == 0) {
        // The map has one size for all screen shapes, and this branch leaves the camera's position
        // as it was.
        camera.orthographicSize = kMapCameraSize;
        if (mapIconTeleport) mapIconTeleport(false);
        if (levelsMap) {
            // The child count is checked first because the map may have no children yet; the first
            // child is switched on before the map object itself.
            if (levelsMap->transform().childCount() > 0)
                levelsMap->transform().GetChild(0)->gameObject().SetActive(true);
            levelsMap->SetActive(true);
        }
        SetActive(levelRoot, false);
        if (level) SetActive(level->GameField.get(), false);
        return;
    }

    const int openLevel = fe::Prefs::GetInt(plain_keys::OpenLevel);
    if (adaptiveUI)
        fe::Log::Write(
            fmt::format("SetAdaptiveUI => 進入關卡 : aspect = {}(MaxCols = {} , MaxRows = {} ) , "
                        "PlayerPref.OpenLevel = {}",
                        aspect, maxCols, maxRows, openLevel));
    // Only the local copies change, and they must change before the lookups below so that size and
    // position describe the same board. At aspect 1.78 stage 0 therefore gets size 4.75 and
    // position (-0.18, 0.7, -10).
    if (openLevel == 0) {
        fe::Log::Write("(Waring)例外狀況處理：第0關,強制修改MaxCols = 5,MaxRows = 6");
        maxCols = kFallbackCols;
        maxRows = kFallbackRows;
    }
    // Reset on each switch to a stage; the map branch leaves it alone.
    if (level) level->latstMatchColor = -1;
    camera.orthographicSize = GetCameraSize(maxCols, maxRows, aspect);
    const float topOffset = GetUIAnchoredPosition(height, width);
    if (adaptiveUI) fe::Log::Write(fmt::format("UIAnchoredPosition : {}", topOffset));
    // Only the y of the offset is replaced; x is read back and kept, so a horizontal inset set in
    // the scene survives.
    if (upperside_UI) upperside_UI->SetOffsetMax({upperside_UI->offsetMax().x, topOffset});
    if (levelRoot) {
        if (fe::Transform* canvas = levelRoot->transform().Find(kLevelCanvas))
            RestartRaycaster(&canvas->gameObject());
    }
    if (mapIconTeleport) mapIconTeleport(true);
    SetActive(levelsMap.get(), false);
    SetActive(levelRoot, true);
    // Uses maxCols after the stage 0 replacement, as the size above does.
    camera.transform().SetPosition(GetCameraPosOffset(maxCols, maxRows, aspect));
}

}  // namespace game
