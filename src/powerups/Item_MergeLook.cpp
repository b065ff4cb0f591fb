// The merge look of a piece in a combination show: its kind's bright sprite in front of the board's
// pieces, a glow under it and two flashes over it, which the show's merge flash then brightens.
#include <utility>

#include "board/Item.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

constexpr int kMergeSortingOrder = 10;

// The bright sprite, then the glow and the outer flash (which share the outside sprite) and the
// full flash.
void ShowMergeLook(Item& piece, const fe::Sprite& positive, const fe::Sprite& outside,
                   const fe::Sprite& total) {
    if (fe::SpriteRenderer* own = piece.SprRenderer.get()) {
        own->sprite = positive;
        own->sortingOrder = kMergeSortingOrder;
    }
    for (const Item::MergeFlash flash : {Item::MergeFlash::Under01, Item::MergeFlash::Over03})
        if (fe::SpriteRenderer* sprite = piece.MergeEffect(flash)) sprite->sprite = outside;
    if (fe::SpriteRenderer* sprite = piece.MergeEffect(Item::MergeFlash::Over04)) sprite->sprite = total;
    piece.EnableSpecialMergeEffect(true);
}

}  // namespace

void Item::EnableSpecialMergeEffect(const bool is_enable) {
    const int order = SprRenderer ? SprRenderer->sortingOrder : kMergeSortingOrder;
    // Hiding makes nothing: a piece that never showed its flashes has none.
    const auto flash = [&](MergeFlash which, const fe::Ref<fe::SpriteRenderer>& made) {
        return is_enable ? MergeEffect(which) : made.get();
    };
    const std::pair<fe::SpriteRenderer*, int> effects[] = {{flash(MergeFlash::Under01, merge_effect_01), -1},
                                                           {flash(MergeFlash::Over03, merge_effect_03), 1},
                                                           {flash(MergeFlash::Over04, merge_effect_04), 2}};
    for (const auto& [sprite, step] : effects)
        if (sprite) {
            sprite->sortingOrder = order + step;
            sprite->SetEnabled(is_enable);
        }
}

void Item::SetStrippedPositiveSpr() {
    const ItemSprites& looks = Looks();
    ShowMergeLook(*this, looks.stripped_positive_spr, looks.stripped_merge_effect_outside,
                  looks.stripped_merge_effect_total);
}

void Item::SetPackagePositiveSpr() {
    const ItemSprites& looks = Looks();
    ShowMergeLook(*this, looks.package_positive_spr, looks.package_merge_effect_outside,
                  looks.package_merge_effect_total);
}

void Item::SetMarmaladePositiveSpr() {
    const ItemSprites& looks = Looks();
    ShowMergeLook(*this, looks.marmalade_positive_spr, looks.marmalade_merge_effect_outside,
                  looks.marmalade_merge_effect_total);
}

void Item::SetBombPositiveSpr() {
    const ItemSprites& looks = Looks();
    ShowMergeLook(*this, looks.bomb_positive_spr, looks.bomb_merge_effect_outside,
                  looks.bomb_merge_effect_total);
}

}  // namespace game
