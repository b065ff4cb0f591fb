// BoostManager: the in-stage tool controller. A touched square previews what the chosen tool would
// hit (the board masked but for exactly those squares); Use spends one of the tool's stock and sets
// its effect object going on the square, Cancel drops the choice.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "powerups/BoostType.h"

namespace game {

class BoostIcon;
class Item;
class LevelManager;
class LinkManager;
class Square;

class BoostManager : public fe::Behaviour {
  public:
    // The effect objects by resource path, one per tool.
    static constexpr const char* kStripesEffectPath = "Prefabs/Effects/bomb_stripedInGame";
    static constexpr const char* kPackageEffectPath = "Prefabs/Effects/bomb_packageInGame";
    static constexpr const char* kKingButaEffectPath = "Prefabs/Effects/bomb_KingbutaInGame";
    static constexpr const char* kTruckEffectPath = "Prefabs/Effects/bomb(Origin_Debug)";

    // ---- set in the scene --------------------------------------------------------------------------
    fe::Ref<LinkManager>                 _LinkManager;
    fe::Ref<fe::GameObject>              item_skill_description_paper;
    std::vector<fe::Ref<fe::GameObject>> item_skill_description_contents;  // one per tool
    std::vector<fe::Ref<BoostIcon>>      boostIcons;
    fe::Ref<fe::GameObject>              btn_cancel, btn_use;

    // ---- the tool being aimed --------------------------------------------------------------------
    BoostType       boostType = BoostType::None;
    fe::Ref<Square> hitting_square;
    fe::Ref<Item>   hitting_item;  // the piece on the square at the preview

    // The Use and Cancel buttons shown, the board masked but for what the tool would hit there.
    void SetBoostInfo(BoostType type, Square& square, Item* item);
    // Confirms the preview: swaps blocked, the effect object made, one of the stock spent. Nothing
    // aimed, nothing happens; a stock spent meanwhile drops the choice and opens the tool's shop page.
    void Btn_Use();
    void Btn_Cancel();
    // Drops the choice and deselects every tool icon.
    void Cancel();
    void InitBoost();
    void DisableItemSkillDescription();

    // The squares the tool hits aimed at square holding item: the same squares its effect hits, so
    // the preview shows exactly them.
    static std::vector<Square*> SquaresHitBy(const LevelManager& level, BoostType type, const Square& square,
                                             const Item* item);

  private:
    void Reset();
};

}  // namespace game
