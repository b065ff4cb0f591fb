// The lifecycle manager: each return to the foreground connects the attribution service, and purchases,
// custom events and the conversion value are reported to it without their receipts in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/platform/Platform.h"
#include "foundation/LifeCycleManager.h"

namespace game {
namespace {

// Members are built in declaration order: the harness first, then the fakes, then the manager in
// the active scene. Moving h below the others would ask for a scene before the harness exists.
class LifeCycle : public ::testing::Test {
  protected:
    fe::Harness          h;
    // Refers to the installed fake itself, so a test reads back what the manager reported through
    // the platform.
    fe::FakeAttribution& attribution = fe::Platform::InstallFakes().attribution;
    LifeCycleManager&    manager =
        fe::SceneManager::GetActiveScene().CreateObject("LifeCycleManager").AddComponent<LifeCycleManager>();

    // Runs before the members are destroyed, so the fakes go while the harness still stands.
    void TearDown() override { fe::Platform::Reset(); }
};

TEST_F(LifeCycle, EveryResumeConnectsOnceAndAPauseNever) {
    EXPECT_EQ(LifeCycleManager::GetInstance(), &manager);
    h.Step();
    h.Pause(true);
    // Neither the first frame nor going to the background has connected; only the return at
    // Pause(false) does.
    EXPECT_TRUE(attribution.connections.empty());
    h.Pause(false);
    EXPECT_EQ(attribution.connections, std::vector<std::string>{std::string(Common::kDefaultAttributionKey)});
    h.Pause(true);
    h.Pause(false);
    EXPECT_EQ(attribution.connections.size(), 2u);
    EXPECT_EQ(Common::kDefaultAttributionKey.size(), 32u);
}

// The two stores fill different fields of one record: Android gives data and a signature and
// leaves transactionId empty, iOS gives a transaction id and a receipt and leaves signature empty.
TEST_F(LifeCycle, PurchasesAreRecordedAndTheirReceiptsStayOutOfTheLog) {
    manager.CompletedAndroidPurchase("vorlane_point_150", "JPY", 1, 610.0, "{\"orderId\":\"GPA.1\"}", "c2ln");
    manager.CompletedIosPurchase("vorlane_set_170", "USD", 1, 1.99, "tx-42", "receipt-data");
    ASSERT_EQ(attribution.purchases.size(), 2u);
    const fe::AttributionPurchase& android = attribution.purchases[0];
    EXPECT_EQ(android.productId, "vorlane_point_150");
    EXPECT_EQ(android.purchaseData, "{\"orderId\":\"GPA.1\"}");
    EXPECT_EQ(android.signature, "c2ln");
    EXPECT_EQ(android.transactionId, "");
    const fe::AttributionPurchase& ios = attribution.purchases[1];
    EXPECT_EQ(ios.transactionId, "tx-42");
    EXPECT_EQ(ios.purchaseData, "receipt-data");
    EXPECT_EQ(ios.signature, "");
    // The logged call ends at the price, and 610.0 is written as 610.
    EXPECT_TRUE(fe::Log::Contains("CompletedAndroidPurchase(vorlane_point_150,JPY,1,610)"));
    EXPECT_TRUE(fe::Log::Contains("CompletedIosPurchase(vorlane_set_170,USD,1,1.99)"));
    for (const char* secret : {"GPA.1", "c2ln", "receipt-data"})
        EXPECT_FALSE(fe::Log::Contains(secret)) << secret;
}

// Events and values are parallel lists: an event without a value still adds an empty string, so
// index i means the same event in both.
TEST_F(LifeCycle, EventsCarryTheirValueOnlyWhenThereIsOne) {
    manager.SendAttributionEvent("stage_clear", "12");
    manager.SendAttributionEvent("tutorial_done", "");
    manager.SetEventLog("first_purchase");
    EXPECT_EQ(attribution.events,
              (std::vector<std::string>{"stage_clear", "tutorial_done", "first_purchase"}));
    EXPECT_EQ(attribution.eventValues, (std::vector<std::string>{"12", "", ""}));
    manager.UpdateAttributionConversionValue();
    EXPECT_EQ(attribution.conversionValues, std::vector<int>{1});
    EXPECT_TRUE(fe::Log::Contains("Send ConversionValue"));
}

}  // namespace
}  // namespace game
