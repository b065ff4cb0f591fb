// BoostIcon: the stock count, the buy marker and the lock of a boost or tool icon.
#include "specials/BoostIcon.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {
namespace {

constexpr int kNoStockOfItsOwn = 31;

}  // namespace

void BoostIcon::Start() {
    if (gameObject().name != "Main Camera") Update_UI_Quantity();
}

// The buy marker is a child of the badge, so it disappears with it but keeps its own active flag;
// UnLockBoost brings it back as ShowPlus last set it.
void BoostIcon::LockBoost() {
    if (locker) locker->SetActive(true);
    if (indicator) indicator->SetActive(false);
    ReSetAnimatorPos();
}

void BoostIcon::UnLockBoost() {
    if (locker) locker->SetActive(false);
    if (indicator) indicator->SetActive(true);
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
    DataStorageManager store;
    switch (type) {
        case BoostType::Bomb:
        case BoostType::BombOrigin:
        case BoostType::StripesInGame:
        case BoostType::PackageInGame:
        case BoostType::KingButaInGame:
            return store.GetItemQuantity(StockItemOf(type));
        // Same answer as the default case, but the hand is an expected kind and so is not logged.
        case BoostType::Hand:
            return kNoStockOfItsOwn;
        default:
            fe::Log::Write("(ERROR) 不明的道具");
            return kNoStockOfItsOwn;
    }
}

// Looks up the child named "Lock", not the locker field; without that child the icon counts as
// unlocked.
bool BoostIcon::IsLocked() const {
    const fe::Transform* lock = transform().Find("Lock");
    return lock && lock->gameObject().activeSelf();
}

void BoostIcon::ReSetAnimatorPos() {
    if (img_show) img_show->transform().localPosition = {0, 0, 0};
}

}  // namespace game
