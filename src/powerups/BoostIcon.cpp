// BoostIcon: the tap on a boost or tool icon, its stock count, the buy marker and the lock.
#include "powerups/BoostIcon.h"

#include <string>

#include "board/LevelManager.h"
#include "companions/FriendBehaviour.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "flow/FlowServices.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "foundation/debug/DebugSettings.h"
#include "foundation/storage/DataStorageManager.h"
#include "powerups/BoostManager.h"

namespace game {
namespace {

constexpr int kNoStockOfItsOwn = 31;
constexpr int kPreStagePackages = 5;
constexpr int kPreStageStripes = 5;
constexpr int kPreStageColourBombs = 1;

bool LogOn() {
    return DebugSettings::Current().boost_item;
}

void SetShown(const fe::Ref<fe::GameObject>& object, const bool shown) {
    if (object) object->SetActive(shown);
}

// The companion drawn over the board's mask while a tool is aimed, and back.
void FigureOverMask(const bool over) {
    if (FriendBehaviour* figure = FlowServices::Current().chosenFigure()) {
        if (over)
            figure->SetLayerItemMask();
        else
            figure->SetLayerUIParticle();
    }
}

// The pre-stage count a ticked boost sets, and where it is kept.
int* PreStageCount(LevelManager& level, const BoostType type) {
    switch (type) {
        case BoostType::Packages:
            return &level.BoostPackage;
        case BoostType::Stripes:
            return &level.BoostStriped;
        case BoostType::Colorful_bomb:
            return &level.BoostColorfullBomb;
        default:
            return nullptr;
    }
}

int PreStageAmount(const BoostType type) {
    switch (type) {
        case BoostType::Packages:
            return kPreStagePackages;
        case BoostType::Stripes:
            return kPreStageStripes;
        default:
            return kPreStageColourBombs;
    }
}

}  // namespace

void BoostIcon::Start() {
    if (gameObject().name != "Main Camera") Update_UI_Quantity();
}

void BoostIcon::OnEnable() {
    if (gameObject().name == "Main Camera") return;
    const LevelManager* level = LevelManager::THIS().get();
    if (!level || level->GameStatus != GameState::Map) return;
    if (fe::Transform* tick = transform().Find("Indicator/Image/Check")) tick->gameObject().SetActive(false);
}

void BoostIcon::ActivateBoost() {
    if (LogOn()) fe::Log::Write("ActivateBoost() : " + std::string(BoostTypeName(type)));
    LevelManager* const level = LevelManager::THIS().get();
    if (!level || level->touching) return;
    // A second tap on the chosen tool drops it.
    if (level->ActivatedBoost() == this) {
        UnCheckBoost();
        return;
    }
    // A tap on a ticked pre-stage boost unticks it.
    if (check) {
        if (int* count = PreStageCount(*level, type)) {
            *count = 0;
            UnCheck();
        }
        return;
    }
    // Locked icons, and taps outside play and the map, do nothing; with no stock the shop opens.
    if (IsLocked()) return;
    if (level->GameStatus != GameState::Playing && level->GameStatus != GameState::Map) return;
    if (BoostCount() < 1) {
        // A kind without a stock of its own has no shop page either: it simply grants nothing.
        if (HasStockOfItsOwn(type)) OpenItemInfo(type);
        return;
    }
    // A pre-stage boost with stock is ticked for the next stage.
    if (int* count = PreStageCount(*level, type)) {
        *count = PreStageAmount(type);
        Check();
        return;
    }
    // A tool is chosen once the board is still: its description shows and the companion rises over the mask.
    if (level->dragBlocked) return;
    if (LogOn()) fe::Log::Write("BoostType : " + std::string(BoostTypeName(type)) + " will be trigger.");
    SetShown(item_skill_description_paper, true);
    SetShown(item_skill_description_content, true);
    level->ActivatedBoost(this);
    FigureOverMask(true);
    if (img_show)
        if (fe::Animation* animation = img_show->GetComponent<fe::Animation>()) animation->Play();
}

void BoostIcon::UnCheckBoost() {
    ReSetAnimatorPos();
    LevelManager* const level = LevelManager::THIS().get();
    if (level) {
        level->activatedBoost.reset();
        level->UnLockBoosts();
        level->SetAllSquaresMask(false);
        level->SetAllSquaresFocus(false);
    }
    FlowServices::Current().closeItemShop();
    FigureOverMask(false);
    BoostManager* tools = _LinkManager ? _LinkManager->BoostManager.get() : nullptr;
    if (!tools) tools = gameObject().scene().FindObjectOfType<BoostManager>();
    if (tools) tools->InitBoost();
}

void BoostIcon::LockBoost() {
    SetShown(locker, true);
    SetShown(indicator, false);
    ReSetAnimatorPos();
}

void BoostIcon::UnLockBoost() {
    SetShown(locker, false);
    SetShown(indicator, true);
}

void BoostIcon::Update_UI_Quantity() {
    ReSetAnimatorPos();
    DataStorageManager store;
    const int          stock = store.GetItemQuantity(StockItemOf(type));
    if (boostCount) boostCount->text = std::to_string(stock);
    ShowPlus(stock < 1);
}

void BoostIcon::ShowPlus(const bool show) {
    if (!indicator) return;
    if (fe::Transform* plus = indicator->transform().Find("Plus")) plus->gameObject().SetActive(show);
}

int BoostIcon::BoostCount() const {
    if (HasStockOfItsOwn(type)) return DataStorageManager().GetItemQuantity(StockItemOf(type));
    if (type == BoostType::Hand) return kNoStockOfItsOwn;
    fe::Log::Write("(ERROR) 不明的道具");
    return IsPreStageBoost(type) ? kNoStockOfItsOwn : 0;
}

bool BoostIcon::IsLocked() const {
    const fe::Transform* lock = transform().Find("Lock");
    return lock && lock->gameObject().activeSelf();
}

void BoostIcon::Check() {
    check = true;
    if (LogOn()) fe::Log::Write("BoostIcon : Check() => " + std::string(BoostTypeName(type)));
}

void BoostIcon::UnCheck() {
    check = false;
    if (LogOn()) fe::Log::Write("BoostIcon : UnCheck() => " + std::string(BoostTypeName(type)));
}

void BoostIcon::OpenItemInfo(const BoostType kind) {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->click_effect_01);
    FlowServices::Current().openItemShop(kind);
}

void BoostIcon::ReSetAnimatorPos() {
    if (!img_show) return;
    fe::Animation* animation = img_show->GetComponent<fe::Animation>();
    if (!animation) return;
    img_show->transform().localPosition = {0, 0, 0};
    animation->Stop();
}

void BoostIcon::InitBoost() {
    fe::Log::Write("(Waring) Init Boost ! ");
    const bool hidden = fe::Prefs::GetInt("tempVer") == 1;
    if (hidden) gameObject().SetActive(false);
    if (LevelManager* level = LevelManager::THIS().get())
        level->BoostColorfullBomb = level->BoostPackage = level->BoostStriped = 0;
    check = false;
    if (hidden) gameObject().SetActive(false);
}

}  // namespace game
