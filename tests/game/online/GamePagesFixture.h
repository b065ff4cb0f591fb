// The game scene's online pages against a real ferrumo-server: a device registered on a first run, then
// a run that logs in (applying the data-version updates) and plays into the game scene.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "TitleFixture.h"
#include "core/Database.h"

namespace game {
class LinkManager;
}  // namespace game

namespace game::test {

class GamePagesTest : public TitleTest {
  protected:
    // The server's day is one whose daily reward is 50 coins (the first of its list).
    GamePagesTest();

    // Registers the device (on the first call), then starts the game again and plays into the game scene,
    // settled.
    void         EnterGame();
    LinkManager& Hub();
    // No request in flight and a few frames for the routines to take their replies.
    void Settle();
    // Runs scaled time, long enough for the pages' slides and fades.
    void RunFor(double seconds);
    // Taps a UI object by path under the page canvas, such as "DailyBonus/login_bonus_total_page/...".
    bool Tap(std::string_view pathUnderCanvas);

    // Another player's best score on a stage, written into the server's database; the earlier
    // achievedAt ranks first among equal scores.
    void AddRankedPlayer(std::string_view name, int stage, int score, std::int64_t achievedAt);
    // The device's own account's best score.
    void         SetOwnScore(int stage, int score, std::int64_t achievedAt);
    std::int64_t ServerCoins(int account) const;

  private:
    void RunSql(std::string_view sql, const std::function<void(gameserver::Statement&)>& bind);
    int  addedPlayers_ = 0;
    bool registered_ = false;
};

}  // namespace game::test
