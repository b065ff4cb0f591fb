// The game scene's online pages: the daily bonus, the mail box and the ranking page, on the scene's
// page canvas "CanvasGlobal", each hidden until it is opened.
#pragma once

#include <string_view>

#include "engine/core/Scene.h"

namespace game {

namespace OnlinePages {

inline constexpr std::string_view kCanvas = "CanvasGlobal";
inline constexpr std::string_view kDailyBonus = "CanvasGlobal/DailyBonus";
inline constexpr std::string_view kMailBox = "CanvasGlobal/MailManager";
inline constexpr std::string_view kRanking = "CanvasGlobal/Ranking";
// Row slots of the ranking page and rows of the mail box (the most rows a page of it can show).
inline constexpr int kRankingSlots = 30;
inline constexpr int kMailRows = 8;

}  // namespace OnlinePages

// Builds the three pages on the canvas "CanvasGlobal" (made when the scene has none yet), and sets them
// on the scene's hub and the hub on them. Call it once the hub is built.
void BuildOnlinePages(fe::Scene& scene);

}  // namespace game
