// The lives timer: lives spent and regained on the virtual clock, support time counting down, a time away
// settled by the server's dates, and a failed date check that leaves pause and resume working.
#include <gtest/gtest.h>

#include <chrono>

#include "TitleFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/ErrorMsg.h"
#include "online/LifeTimer.h"

namespace game::test {
namespace {

using gameserver::FaultKind;
using protocol::Script;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using Clock = LifeTimer::Clock;

// ---- the reckoning of a time away ----------------------------------------------------------------

struct ReckonCase {
    const char* what;
    LifeCount   stored;
    seconds     localAgo;   // the local previous date, this long before now (negative: after now)
    seconds     serverAgo;  // the server's previous date
    bool        full;
    LifeCount   count;  // when not full
    seconds     away;
    bool        fromLocal;
};

TEST(LifeTimerReckon, TimeAwayGivesLivesByTheHalfHourAndRefillsFromThreeHours) {
    const Clock::time_point now = Clock::time_point(hours(480000));
    const ReckonCase        cases[] = {
               {"2h59m from nothing", {0, 0, 0}, hours(10), minutes(179), false, {5, 29, 0}, minutes(179), false},
               {"exactly 3h", {0, 0, 0}, hours(10), hours(3), true, {5, 0, 0}, hours(3), false},
               {"seconds short of a minute",
                {0, 0, 10},
                hours(10),
                minutes(29) + seconds(40),
                false,
                {0, 29, 50},
                minutes(29) + seconds(40),
                false},
               {"seconds carry a minute",
                {0, 0, 20},
                hours(10),
                minutes(29) + seconds(40),
                false,
                {1, 0, 0},
                minutes(29) + seconds(40),
                false},
               {"exactly 30m", {2, 0, 0}, hours(10), minutes(30), false, {3, 0, 0}, minutes(30), false},
               {"the later local date decides",
                {1, 5, 0},
                minutes(20),
                hours(2),
                false,
                {1, 25, 0},
                minutes(20),
                true},
               {"a tie goes to the server",
                {1, 0, 0},
                minutes(40),
                minutes(40),
                false,
                {2, 10, 0},
                minutes(40),
                false},
               {"only the server's is past",
                {0, 0, 0},
                -hours(1),
                minutes(45),
                false,
                {1, 15, 0},
                minutes(45),
                false},
               {"both after now count a day", {0, 0, 0}, -hours(1), -minutes(5), true, {5, 0, 0}, hours(24), false},
    };
    for (const ReckonCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TimeAway got = LifeTimer::Reckon(c.stored, now - c.localAgo, now - c.serverAgo, now);
        EXPECT_EQ(got.full, c.full);
        EXPECT_EQ(got.away, c.away);
        EXPECT_EQ(got.fromLocal, c.fromLocal);
        if (!c.full) {
            EXPECT_EQ(got.count, c.count);
        }
    }
}

// ---- the timer in the title -------------------------------------------------------------------------

class LifeTimerTest : public TitleTest {
  protected:
    // One frame a real second, so that half an hour passes in 1800 frames.
    void SecondFrames() { fe::Time::SetTargetFrameRate(1); }
};

TEST_F(LifeTimerTest, ASpentLifeComesBackAfterThirtyMinutesAndSupportTimeRunsOut) {
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    DataStorageManager store;
    store.SetSupportChanceVIPTime(100);
    LifeTimer& timer = Timer();
    ASSERT_EQ(timer.Count().lifes, 5);
    timer.SpendLife();
    timer.SpendLife();
    EXPECT_EQ(store.GetLifeTimerLifes(), 3);
    SecondFrames();
    h->RunForRealtime(60);
    const LifeCount minuteOn = timer.Count();
    EXPECT_EQ(minuteOn.lifes, 3);
    EXPECT_NEAR(minuteOn.minutes * 60 + minuteOn.seconds, 60, 2);
    EXPECT_EQ(store.GetSupportChanceVIPTime(), 40);
    h->RunForRealtime(29 * 60 - 5);
    EXPECT_EQ(timer.Count().lifes, 3);
    EXPECT_EQ(store.GetSupportChanceVIPTime(), 0);
    h->RunForRealtime(10);
    EXPECT_EQ(timer.Count().lifes, 4);
    h->RunForRealtime(30 * 60);
    EXPECT_EQ(timer.Count().lifes, 5);
    // A full count reaches the store at once.
    EXPECT_EQ(store.GetLifeTimerLifes(), 5);
    EXPECT_EQ(store.GetLifeTimerMinutes(), 0);
}

TEST_F(LifeTimerTest, TheLivesDisplayCountsDownToTheNextLife) {
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    fe::GameObject&  holder = fe::SceneManager::GetActiveScene().CreateObject("Lives");
    LIFESAddCounter& display = holder.AddComponent<LIFESAddCounter>();
    display.txt_timer = holder.AddComponent<fe::Text>();
    display._LinkManager = *fe::SceneManager::GetActiveScene().FindObjectOfType<LinkManager>();
    display.Refresh();
    EXPECT_EQ(display.txt_timer->text, "Max");
    Timer().SpendLife();
    display.Refresh();
    EXPECT_EQ(display.txt_timer->text, "29:59");
    SecondFrames();
    h->RunForRealtime(61);
    EXPECT_EQ(display.txt_timer->text.substr(0, 3), "28:");
    // While a date check is out the count is not known.
    Timer().counting = true;
    display.Refresh();
    EXPECT_EQ(display.txt_timer->text, "--:--");
    Timer().counting = false;
}

TEST_F(LifeTimerTest, ATimeAwayIsSettledByTheServersDatesNotTheDeviceClock) {
    RegisterDevice();
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    for (int i = 0; i < 5; ++i) Timer().SpendLife();
    // Paused with a device clock five hours behind: the date saved on the device is far back.
    Timer().localClock = [] { return Clock::now() - hours(5); };
    h->Pause(true);
    ASSERT_TRUE(Pump([] { return fe::WebRequest::InFlightCount() == 0; }));
    EndRun();

    // Forty minutes later by the server: one life, ten minutes toward the next — not a refill.
    now += 40 * 60;
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    EXPECT_EQ(Timer().Count().lifes, 1);
    EXPECT_EQ(Timer().Count().minutes, 10);
    DataStorageManager store;
    EXPECT_EQ(store.GetLifeTimerLifes(), 1);
    h->Pause(true);
    ASSERT_TRUE(Pump([] { return fe::WebRequest::InFlightCount() == 0; }));
    EndRun();

    // Three hours later: every life back.
    now += 3 * 3600;
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    EXPECT_EQ(Timer().Count().lifes, 5);
}

TEST_F(LifeTimerTest, AFailedDateCheckStillLetsPauseSaveAndResumeCheckAgain) {
    RegisterDevice();
    Fault(Script::GetDateVerification, FaultKind::Status500);
    StartRun();
    ASSERT_FALSE(UntilSettledOrPopup());
    ASSERT_TRUE(Pump([this] { return !Timer().counting; }));
    Timer().SpendLife();
    // A pause saves the count and the date; the resume asks the server again and settles.
    DataStorageManager store;
    Timer().localClock = [] { return Clock::time_point(hours(480000)); };
    h->Pause(true);
    EXPECT_EQ(store.GetLocalPreviousDate(), Clock::time_point(hours(480000)));
    h->Pause(false);
    EXPECT_TRUE(Timer().counting);
    ASSERT_TRUE(Pump([this] { return !Timer().counting; }));
    // The retry left on the popup finds the check done and the count settled; OK closes it.
    Popup().Btn_OK();
    ASSERT_TRUE(Pump([this] { return Settled(); }));
    EXPECT_EQ(store.GetLifeTimerLifes(), 4);
}

}  // namespace
}  // namespace game::test
