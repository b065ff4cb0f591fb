// How a piece looks: its colour draw, its sprite by kind and colour, the change of kind with its
// appear animation, and the idle breathing, blink and sparkles.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundBase.h"

namespace game {
namespace {

constexpr int kLastPieceColor = 5;

bool InColorRange(const int color) {
    return color >= 0 && color <= kLastPieceColor;
}

template <class T>
const T* At(const std::vector<T>& list, const int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)]
                                                               : nullptr;
}

// What a change into a kind shows, sounds and pays.
struct KindChange {
    bool      appears = false;              // fires "appear"
    AudioFile SoundBase::*sound = nullptr;  // played with the animation
    int                   score = 0;
};

KindChange ChangeOf(const ItemsTypes type, const LevelManager* level) {
    const auto score = [level](const fe::ObscuredInt LevelManager::*field) {
        return level ? int(level->*field) : 0;
    };
    switch (type) {
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
            return {true, &SoundBase::stripped_appear, score(&LevelManager::scoreForStripped)};
        case ItemsTypes::PACKAGE:
            return {true, &SoundBase::package_appear, score(&LevelManager::scoreForPackage)};
        case ItemsTypes::BOMB:
            return {true, &SoundBase::bomb_appear, score(&LevelManager::scoreForBomb)};
        case ItemsTypes::MARMALADE:
            return {true, &SoundBase::marmalade_appear, score(&LevelManager::scoreForMarmalade)};
        case ItemsTypes::INGREDIENT_01:
        case ItemsTypes::ROBOT:
        case ItemsTypes::INGREDIENT_02:
        case ItemsTypes::INFLUENZA:
        case ItemsTypes::OLD:
            return {true, nullptr, 0};
        default:
            return {};
    }
}

}  // namespace

// ---- sprites -------------------------------------------------------------------------------------

const ItemSprites& Item::Looks() const {
    static const ItemSprites kNone;
    return sprites ? *sprites : kNone;
}

void Item::ShowSprite(const fe::Sprite* sprite) {
    if (sprite && SprRenderer) SprRenderer->sprite = *sprite;
}

// The sprite of a kind in a colour; null for a kind without a look of its own, and, with a line
// in the log, for a colour the kind has no sprite for.
const fe::Sprite* Item::SpriteOfType(const ItemsTypes type, const int color, const bool closedEye) const {
    const ItemSprites& looks = Looks();
    const auto         striped = [&]() {
        return At(closedEye ? looks.stripedItems_closeEye : looks.stripedItems, color);
    };
    const fe::Sprite* found = nullptr;
    switch (type) {
        case ItemsTypes::NONE:
            found = At(closedEye ? looks.normal_origin_eye_close_items : looks.normal_origin_eye_open_items,
                       color);
            break;
        case ItemsTypes::VERTICAL_STRIPPED:
            found = striped() ? &striped()->vertical : nullptr;
            break;
        case ItemsTypes::HORIZONTAL_STRIPPED:
            found = striped() ? &striped()->horizontal : nullptr;
            break;
        case ItemsTypes::PACKAGE:
            found = At(closedEye ? looks.packageItems_closeEye : looks.packageItems, color);
            break;
        case ItemsTypes::MARMALADE:
            found = At(closedEye ? looks.marmaladeItems_closeEye : looks.marmaladeItems, color);
            break;
        case ItemsTypes::BOMB:
            return At(closedEye ? looks.bombItems_closeEye : looks.bombItems, 0);
        case ItemsTypes::INGREDIENT_01:
            return At(looks.ingredientItems, 0);
        case ItemsTypes::INGREDIENT_02:
            return At(looks.ingredientItems, 1);
        case ItemsTypes::ROBOT:
            return At(looks.robotItems, 0);
        case ItemsTypes::INFLUENZA:
            return At(looks.influenzaItems, 0);
        case ItemsTypes::OLD:
            return At(looks.oldItems, 0);
        default:
            return nullptr;
    }
    if (!found)
        fe::Log::Write("(ERROR) Item no sprite of " + ItemsTypesName(type) + " for COLOR " +
                       std::to_string(color));
    return found;
}

void Item::SetColor(const int col) {
    COLOR = col;
    ShowSprite(At(Looks().normal_origin_eye_open_items, col));
}

void Item::HideSprite() {
    for (const auto* renderer : {&SprRenderer, &merge_effect_01, &merge_effect_03, &merge_effect_04})
        if (*renderer) (*renderer)->SetEnabled(false);
}

void Item::RemoveChildrenNamed(const std::string_view name) {
    for (fe::Transform* child : transform().children())
        if (child->gameObject().name == name) fe::Destroy(child->gameObject());
}

void Item::BecomeIngredient(const ItemsTypes type) {
    COLOR = InstanceColor();
    currentType = type;
    ShowSprite(SpriteOfType(type, COLOR, false));
    const std::string prefix = type == ItemsTypes::INGREDIENT_01 ? "ingredient01_" : "ingredient02_";
    gameObject().name = prefix + std::to_string(COLOR);
    RemoveChildrenNamed("5sec");  // an ingredient carries no time bonus
}

// ---- colour draw ---------------------------------------------------------------------------------

void Item::GenColor(const bool exceptColor, bool /*onlyNONEType*/) {
    // A colour of the stage and its plain look.
    int                 drawn = COLOR;
    const LevelManager* level = LevelManager::THIS().get();
    if (level && !level->color_list.empty()) {
        const int n =
            std::min(level->colorLimit - (exceptColor ? 1 : 0), static_cast<int>(level->color_list.size()));
        drawn = level->color_list[static_cast<std::size_t>(fe::Random::Logic().Range(0, n))];
        ShowSprite(SpriteOfType(ItemsTypes::NONE, drawn, false));
    } else {
        fe::Log::Write("(ERROR) Item GenColor without the stage's colours");
    }

    // The kind the piece is about to become: a special keeps the colour it was given.
    switch (nextType) {
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
        case ItemsTypes::PACKAGE:
        case ItemsTypes::BOMB:
        case ItemsTypes::MARMALADE:
            ShowSprite(SpriteOfType(nextType, COLOR, false));
            break;
        case ItemsTypes::INGREDIENT_01:
        case ItemsTypes::INGREDIENT_02:
            BecomeIngredient(nextType);
            break;
        default:
            COLOR = drawn;
            break;
    }

    // The kind it is.
    switch (currentType) {
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
        case ItemsTypes::PACKAGE:
        case ItemsTypes::BOMB:
        case ItemsTypes::MARMALADE:
            ShowSprite(SpriteOfType(currentType, COLOR, false));
            break;
        default:
            break;
    }

    // Colourless kinds match nothing: their colour is the object's own number.
    if (currentType == ItemsTypes::BOMB || nextType == ItemsTypes::BOMB || HoldsInstanceColor(currentType)) {
        COLOR = InstanceColor();
        const auto named = [this](std::string_view prefix) {
            ShowSprite(SpriteOfType(currentType, COLOR, false));
            gameObject().name = std::string(prefix) + std::to_string(COLOR);
        };
        switch (currentType) {
            case ItemsTypes::INGREDIENT_01:
            case ItemsTypes::INGREDIENT_02:
                BecomeIngredient(currentType);
                break;
            case ItemsTypes::ROBOT:
                named("ROBOT_");
                break;
            case ItemsTypes::OLD:
                named("OLD_");
                break;
            case ItemsTypes::INFLUENZA:
                named("Influenza_");
                break;
            default:
                break;
        }
    }

    // A figure per colour in place of the sprite.
    if (!prefabs.empty()) {
        HideSprite();
        for (fe::Transform* child : transform().children())
            if (child->gameObject().name != "Sprite") fe::Destroy(child->gameObject());
        if (const fe::Template* figure = At(prefabs, COLOR)) {
            fe::GameObject& made = fe::InstantiateLocal(*figure, transform());
            made.transform().localPosition = fe::Vector3::zero();
        }
    }
}

// ---- change of kind ------------------------------------------------------------------------------

void Item::ChangeType(const bool showAni, const bool add_score) {
    changeRoutine_ = StartCoroutine(ChangeTypeRoutine(showAni, add_score));
}

// The colour a change into type shows: the piece's own, or for a piece frozen under ice the
// colour it will get back. False when a coloured kind meets a colourless number: that change is
// refused with its line in the log rather than giving the piece colour 0.
bool Item::LookColorFor(const ItemsTypes type, int& lookColor) {
    lookColor = COLOR;
    if (type == ItemsTypes::NONE || HoldsInstanceColor(type) || InColorRange(COLOR)) return true;
    const Square* frozen = square.get();
    if (frozen && frozen->can_NOT_match_with_other && InColorRange(frozen->temp_color)) {
        lookColor = frozen->temp_color;
        return true;
    }
    fe::Log::Write("可能是LimitMatch更改顏色造成的Bug?");
    nextType = ItemsTypes::NONE;
    debugType = currentType;  // the piece stays what it is
    return false;
}

fe::Routine Item::ChangeTypeRoutine(const bool showAni, const bool add_score) {
    // A refused change shows, sounds and pays nothing.
    int lookColor = COLOR;
    if (!LookColorFor(nextType, lookColor)) co_return;

    // Animation, sound, score and colour of the new kind.
    const LevelManager* level = LevelManager::THIS().get();
    const KindChange    change = ChangeOf(nextType, level);
    if (!showAni) {
        appeared = true;
    } else if (change.appears) {
        if (anim)
            anim->SetTrigger("appear");
        else
            appeared = true;  // nothing would ever end the wait
        SoundBase* sound = SoundBase::Instance().get();
        if (change.sound && sound) sound->PlaySound(sound->*change.sound);
    }
    if (add_score && change.score > 0 && BoardServices::Current().PopupScore)
        BoardServices::Current().PopupScore(change.score, transform().position(), COLOR);
    if (HoldsInstanceColor(nextType)) COLOR = InstanceColor();

    // Wait for the appear animation; a kind without one has nothing to wait for.
    while (change.appears && !appeared) co_await fe::WaitForFixedUpdate();

    // The colour may have changed meanwhile (the ice broke): look again.
    if (nextType == ItemsTypes::NONE || !LookColorFor(nextType, lookColor)) co_return;

    // The new look, then the kind with its record.
    ShowSprite(SpriteOfType(nextType, lookColor, false));
    debugType = currentType = nextType;
    nextType = ItemsTypes::NONE;
}

// ---- idle, blink, sparkles -----------------------------------------------------------------------

void Item::StartIdleAnim() {
    // One breathing at a time: a second one would speed it up and shift its rest scale.
    if (idleRoutine_.running()) return;
    idleRoutine_ = StartCoroutine(AnimIdleStart(), kIdleRoutine);
}

fe::Routine Item::AnimIdleStart() {
    const float d1 = xScale - 0.05f;
    const float d2 = xScale;
    const float s = fe::Random::Presentation().Range(0.02f, 0.07f);
    bool        shrinking = true;
    for (;;) {
        co_await fe::WaitForFixedUpdate();
        const float step = s * fe::Time::fixedDeltaTime();
        if (shrinking) {
            xScale -= step;
            yScale += step;
            shrinking = xScale > d1;
        } else {
            xScale += step;
            yScale -= step;
            shrinking = xScale >= d2;
        }
        transform().localScale = {xScale, yScale, 1};
    }
}

void Item::BlinkAnimation() {
    switch (currentType) {
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
        case ItemsTypes::PACKAGE:
        case ItemsTypes::MARMALADE:
            if (InColorRange(COLOR)) StartCoroutine(BlinkRoutine());
            break;
        case ItemsTypes::BOMB:
            StartCoroutine(BlinkRoutine());
            break;
        default:
            break;
    }
}

fe::Routine Item::BlinkRoutine() {
    // Copies, so the routine keeps its two looks whatever happens to the sprite table meanwhile.
    const int         color = COLOR;
    const fe::Sprite* closedAt = SpriteOfType(currentType, color, true);
    const fe::Sprite* openAt = SpriteOfType(currentType, color, false);
    if (!closedAt || !openAt) co_return;
    const fe::Sprite closed = *closedAt;
    const fe::Sprite open = *openAt;
    for (int i = 0; i < 4; ++i) {
        if (COLOR != color) co_return;
        ShowSprite(i % 2 == 0 ? &closed : &open);
        if (i < 3) co_await fe::WaitForSeconds(0.1f);
    }
}

void Item::GenRandomSprite() {
    StartCoroutine(GenRandomSpriteRoutine());
}

fe::Routine Item::GenRandomSpriteRoutine() {
    co_await fe::WaitForFixedUpdate();
    const std::vector<fe::Sprite>& plain = Looks().normal_origin_eye_open_items;
    ShowSprite(At(plain, fe::Random::Presentation().Range(0, static_cast<int>(plain.size()))));
}

void Item::EnableBlingEffectByCurrentType() {
    if (!square || square->type != SquareTypes::EMPTY) return;
    fe::Log::Write("(" + std::to_string(square->row) + "," + std::to_string(square->col) +
                   "):EnableBlingEffectByCurrentType() => " + ItemsTypesName(currentType));
    Bling shown = Bling::Stripped;
    switch (currentType) {
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
            shown = Bling::Stripped;
            break;
        case ItemsTypes::PACKAGE:
            shown = Bling::Package;
            break;
        case ItemsTypes::BOMB:
            shown = Bling::Bomb;
            break;
        case ItemsTypes::MARMALADE:
            shown = Bling::Marmalade;
            break;
        default:
            return;
    }
    if (fe::GameObject* all = BlingEffects()) all->SetActive(true);
    for (const Bling kind : {Bling::Stripped, Bling::Package, Bling::Marmalade, Bling::Bomb})
        if (fe::GameObject* effect = BlingEffect(kind)) effect->SetActive(kind == shown);
}

}  // namespace game
