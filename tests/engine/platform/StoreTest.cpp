// Store stand-ins: scripted failures and completions with receipts, one purchase at a time, pending
// purchases delivered again until confirmed, the desktop store's default answers and its panel.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/headless/Harness.h"
#include "engine/platform/Platform.h"

namespace {

using fe::Platform;
using fe::PurchaseFailureReason;
using fe::PurchaseProcessingResult;
using fe::PurchaseStart;
using fe::StoreOutcome;

constexpr const char* kCoins30 = "vorlane_point_30";
constexpr const char* kCoins150 = "vorlane_point_150";

// What the store reported, in the order it reported it.
struct Reports {
    int                                                        initialized = 0;
    std::vector<fe::InitializationFailureReason>               initFailures;
    std::vector<fe::StorePurchase>                             purchases;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
    // What processPurchase returns to the store. It is read at the moment of delivery, so a test
    // can change it after Initialize: Complete finishes the purchase, Pending keeps it in the
    // store for later delivery.
    PurchaseProcessingResult                                   answer = PurchaseProcessingResult::Complete;

    // The callbacks write through this, so the Reports must not move while a store holds the
    // listener; the tests reset it by assigning in place.
    fe::StoreListener Listener() {
        fe::StoreListener l;
        l.onInitialized = [this] { ++initialized; };
        l.onInitializeFailed = [this](fe::InitializationFailureReason r) { initFailures.push_back(r); };
        l.processPurchase = [this](const fe::StorePurchase& p) {
            // The purchase is copied, so tests can look at it after the callback has returned.
            purchases.push_back(p);
            return answer;
        };
        l.onPurchaseFailed = [this](const fe::StoreProduct& p, PurchaseFailureReason r) {
            failures.emplace_back(p.id, r);
        };
        return l;
    }
};

class StoreTest : public ::testing::Test {
  protected:
    void TearDown() override { Platform::Reset(); }

    // Initialize only queues its result, and the Update delivers it along with any purchase still
    // pending. Calling this again on the same store therefore plays the part of a later launch. A
    // failed ASSERT leaves this helper only, not the test.
    void Open(fe::IStore& store) {
        store.Initialize({kCoins30, kCoins150}, reports.Listener());
        Platform::Update();
        ASSERT_TRUE(store.IsInitialized());
    }

    Reports reports;
};

TEST_F(StoreTest, ScriptedFailureThenCompletedPurchaseWithReceipt) {
    fe::FakeStore& store = Platform::InstallFakes().store;
    store.SetPrice(kCoins30, 120.0, "JPY");
    Open(store);
    EXPECT_EQ(reports.initialized, 1);

    // A queued answer serves one purchase. The second purchase of the same product below has none
    // queued and completes by default.
    store.QueueAnswer(StoreOutcome::Fail, PurchaseFailureReason::PaymentDeclined);
    EXPECT_EQ(Platform::Store().InitiatePurchase(kCoins30), PurchaseStart::Started);
    // One purchase at a time: the first has no answer until the next Update, so even another
    // product is refused, and this is told by the return value alone.
    EXPECT_EQ(Platform::Store().InitiatePurchase(kCoins150), PurchaseStart::PurchaseInProgress);
    EXPECT_TRUE(reports.failures.empty()) << "reports never arrive inside the call that caused them";
    Platform::Update();
    ASSERT_EQ(reports.failures.size(), 1u);
    EXPECT_EQ(reports.failures[0],
              std::make_pair(std::string(kCoins30), PurchaseFailureReason::PaymentDeclined));
    EXPECT_TRUE(reports.purchases.empty());

    ASSERT_EQ(Platform::Store().InitiatePurchase(kCoins30), PurchaseStart::Started);
    Platform::Update();
    ASSERT_EQ(reports.purchases.size(), 1u);
    // The reference points into the vector and stays valid because no further purchase is recorded
    // in this test.
    const fe::StorePurchase& bought = reports.purchases[0];
    EXPECT_EQ(bought.product.id, kCoins30);
    EXPECT_DOUBLE_EQ(bought.product.price, 120.0);
    EXPECT_EQ(bought.product.currencyCode, "JPY");
    EXPECT_EQ(bought.transactionId.size(), 32u);

    // The receipt is JSON nested in strings: the outer object holds Payload as a string, and that
    // object holds json as another string, which carries the productId. Each layer needs its own
    // parse.
    const auto receipt = nlohmann::json::parse(bought.receipt);
    ASSERT_TRUE(receipt.is_object());
    EXPECT_EQ(receipt.at("Store"), "FakeStore");
    EXPECT_EQ(receipt.at("TransactionID"), bought.transactionId);
    const auto payload = nlohmann::json::parse(receipt.at("Payload").get<std::string>());
    EXPECT_TRUE(payload.at("signature").is_string());
    const auto data = nlohmann::json::parse(payload.at("json").get<std::string>());
    EXPECT_EQ(data.at("productId"), kCoins30);
    // The listener answered Complete, so nothing is left to confirm.
    EXPECT_EQ(Platform::Store().PendingPurchaseCount(), 0u);

    // Only purchases that really started are listed: the declined one and the completed one, but
    // not the refused kCoins150.
    EXPECT_EQ(store.started, (std::vector<std::string>{kCoins30, kCoins30}));
}

TEST_F(StoreTest, RefusesWhatCannotStartAndReportsFailedInitialisation) {
    fe::FakeStore& store = Platform::InstallFakes().store;
    EXPECT_EQ(store.InitiatePurchase(kCoins30), PurchaseStart::NotInitialized);

    // The forced failure stays set until it is cleared with nullopt.
    store.FailInitialization(fe::InitializationFailureReason::AppNotKnown);
    store.Initialize({kCoins30}, reports.Listener());
    Platform::Update();
    EXPECT_FALSE(store.IsInitialized());
    // With the forced failure removed, the next one comes from the empty product list and so has
    // its own reason.
    store.FailInitialization(std::nullopt);
    store.Initialize({}, reports.Listener());
    Platform::Update();
    EXPECT_EQ(reports.initFailures, (std::vector{fe::InitializationFailureReason::AppNotKnown,
                                                 fe::InitializationFailureReason::NoProductsAvailable}));

    // Two failed attempts do not spoil the store: the same object can still be initialised.
    Open(store);
    // An unknown product is turned down by the return value. No report follows on the next Update,
    // and the attempt is not listed as started.
    EXPECT_EQ(store.InitiatePurchase("vorlane_point_99999"), PurchaseStart::UnknownProduct);
    Platform::Update();
    EXPECT_TRUE(reports.failures.empty());
    EXPECT_TRUE(reports.purchases.empty());
    EXPECT_TRUE(store.started.empty());
}

// A purchase the listener leaves pending (not yet credited by the server) comes back after every
// initialisation until it is confirmed.
TEST_F(StoreTest, PendingPurchaseIsDeliveredAgainUntilConfirmed) {
    fe::FakeStore& store = Platform::InstallFakes().store;
    Open(store);
    // Set before the purchase is delivered, and left in place, so the second delivery is answered
    // Pending as well and the purchase stays open until it is confirmed by hand.
    reports.answer = PurchaseProcessingResult::Pending;
    ASSERT_EQ(store.InitiatePurchase(kCoins150), PurchaseStart::Started);
    Platform::Update();
    ASSERT_EQ(reports.purchases.size(), 1u);
    // Copied, because the next delivery makes the vector grow and a reference into it could
    // dangle.
    const std::string transaction = reports.purchases[0].transactionId;
    EXPECT_EQ(store.PendingPurchaseCount(), 1u);

    Open(store);
    ASSERT_EQ(reports.purchases.size(), 2u);
    // The same transaction comes back, not a new one. Recorded purchases go from 1 to 2 here and
    // stay at 2 after the confirmation, although the store is opened once more.
    EXPECT_EQ(reports.purchases[1].transactionId, transaction);
    EXPECT_EQ(reports.purchases[1].receipt, reports.purchases[0].receipt);

    store.ConfirmPendingPurchase(transaction);
    EXPECT_EQ(store.PendingPurchaseCount(), 0u);
    Open(store);
    EXPECT_EQ(reports.purchases.size(), 2u);
}

TEST_F(StoreTest, FakeHandsOutAScriptedReceiptAsGiven) {
    fe::FakeStore& store = Platform::InstallFakes().store;
    Open(store);
    // The text reaches the listener without being parsed or wrapped, which lets a test feed broken
    // receipts to the code that reads them.
    store.SetNextReceipt("not json");
    ASSERT_EQ(store.InitiatePurchase(kCoins30), PurchaseStart::Started);
    Platform::Update();
    ASSERT_EQ(reports.purchases.size(), 1u);
    EXPECT_EQ(reports.purchases[0].receipt, "not json");
}

TEST_F(StoreTest, DesktopStoreAnswersWithTheDefaultAndNeverLogsTheReceipt) {
    const struct {
        StoreOutcome                         outcome;
        // Empty means that the purchase completes; otherwise it is the reason the listener must be
        // given.
        std::optional<PurchaseFailureReason> failure;
    } cases[] = {
        {StoreOutcome::Ok, std::nullopt},
        {StoreOutcome::Fail, PurchaseFailureReason::PaymentDeclined},
        {StoreOutcome::Cancel, PurchaseFailureReason::UserCancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        reports = Reports{};
        // Without this, the log line of the previous case would satisfy the check on the purchase
        // line below.
        fe::Log::ClearCapture();
        Platform::InstallDesktop({.dataDir = {}, .windowed = false, .storeDefault = c.outcome});
        Open(Platform::Store());
        ASSERT_EQ(Platform::Store().InitiatePurchase(kCoins30), PurchaseStart::Started);
        Platform::Update();
        EXPECT_EQ(reports.purchases.size(), c.failure ? 0u : 1u);
        EXPECT_EQ(reports.failures.size(), c.failure ? 1u : 0u);
        // The size check above does not stop the test, so this guard keeps a missing report from
        // being read out of an empty vector.
        if (c.failure && !reports.failures.empty()) {
            EXPECT_EQ(reports.failures[0].second, *c.failure);
        }
        EXPECT_TRUE(fe::Log::Contains("test store: purchase vorlane_point_30"));
        // Only the Ok case has a purchase to go through; its transaction id must not turn up in
        // the captured log.
        for (const fe::StorePurchase& p : reports.purchases) EXPECT_FALSE(fe::Log::Contains(p.transactionId));
    }
}

TEST_F(StoreTest, DesktopPanelHoldsThePurchaseUntilItChooses) {
    Platform::InstallDesktop({});
    fe::DesktopStore* const panel = Platform::StorePanel();
    ASSERT_NE(panel, nullptr);
    // From here on purchases wait for Choose and no longer take the default answer.
    panel->SetPanelAttached(true);
    Open(*panel);
    EXPECT_FALSE(panel->Choose(StoreOutcome::Ok)) << "nothing waits yet";

    ASSERT_EQ(panel->InitiatePurchase(kCoins150), PurchaseStart::Started);
    // Several frames pass to show that the request does not answer itself with time.
    for (int frame = 0; frame < 3; ++frame) Platform::Update();
    ASSERT_TRUE(panel->PendingRequest().has_value());
    EXPECT_EQ(panel->PendingRequest()->id, kCoins150);
    EXPECT_TRUE(reports.failures.empty());

    // The request is cleared at once, while the failure report still waits for the next Update.
    EXPECT_TRUE(panel->Choose(StoreOutcome::Cancel));
    EXPECT_FALSE(panel->PendingRequest().has_value());
    Platform::Update();
    ASSERT_EQ(reports.failures.size(), 1u);
    EXPECT_EQ(reports.failures[0].second, PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(panel->InitiatePurchase(kCoins150), PurchaseStart::Started) << "the store is free again";
}

TEST_F(StoreTest, ReportsArriveAtTheStartOfTheNextFrameInsideAnApp) {
    fe::Harness    harness;
    fe::FakeStore& store = Platform::InstallFakes().store;
    store.Initialize({kCoins30}, reports.Listener());
    // The harness step delivers the queued reports itself; no test code calls Platform::Update
    // here.
    harness.Step();
    EXPECT_EQ(reports.initialized, 1);
    ASSERT_EQ(store.InitiatePurchase(kCoins30), PurchaseStart::Started);
    harness.Step();
    EXPECT_EQ(reports.purchases.size(), 1u);
}

TEST(PlatformSettings, ParseTheStoreAndVideoDefaults) {
    EXPECT_EQ(fe::ParseStoreOutcome("ok"), StoreOutcome::Ok);
    EXPECT_EQ(fe::ParseStoreOutcome("fail"), StoreOutcome::Fail);
    EXPECT_EQ(fe::ParseStoreOutcome("cancel"), StoreOutcome::Cancel);
    EXPECT_EQ(fe::ParseVideoOutcome("reward"), fe::VideoOutcome::Reward);
    EXPECT_EQ(fe::ParseVideoOutcome("skip"), fe::VideoOutcome::Skip);
    EXPECT_EQ(fe::ParseVideoOutcome("none"), fe::VideoOutcome::None);
    // Matching is exact: capitals or a trailing space are enough for both parsers to return no
    // value instead of a default.
    for (const char* bad : {"", "OK", "yes", "reward "}) {
        EXPECT_FALSE(fe::ParseStoreOutcome(bad)) << bad;
        EXPECT_FALSE(fe::ParseVideoOutcome(bad)) << bad;
    }
}

}  // namespace
