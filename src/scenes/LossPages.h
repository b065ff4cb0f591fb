// Builds the game scene's pages of a lost stage: the fail overlay, the loss offer and the retry page
// (placeholder art, Japanese texts in the CJK font).
#pragma once

#include <string_view>

#include "engine/core/Scene.h"

namespace game {

// Over the board and its display, below the life shop the retry page opens over itself.
inline constexpr int kLossPagesSortingOrder = 500;

namespace LossPages {
inline constexpr std::string_view kCanvas = "LossPagesCanvas";
inline constexpr std::string_view kFailStage = "LossPagesCanvas/FailStageAnimation";
inline constexpr std::string_view kPreFailed = "LossPagesCanvas/PreFailed";
inline constexpr std::string_view kRetry = "LossPagesCanvas/Retry";
}  // namespace LossPages

// The canvas "LossPagesCanvas" with the hidden overlay "FailStageAnimation", the hidden loss offer
// "PreFailed" (its body "prefail_page" with the buttons "Btn_BuyFail", "Btn_ShowAds", "Btn_GiveUp") and
// the hidden retry page "Retry" (its body "retry_page" with "Btn_Retry" and "Btn_GiveUp"). Call after
// the scene hub and the shop pages: it sets the hub's three references and the life shop's way back to
// Retry.
void BuildLossPages(fe::Scene& scene);

}  // namespace game
