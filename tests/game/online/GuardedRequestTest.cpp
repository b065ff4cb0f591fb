// Guarded requests against the real server: every fault kind fails its own test (transport, status or
// shape) with code 100 and the sender's retry on OK; two failures at once are both retried; a form that
// would send the missing-uuid marker is never sent.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "foundation/Common.h"
#include "online/ErrorCodeCommon.h"
#include "online/ErrorMsg.h"

namespace game::test {
namespace {

using gameserver::FaultKind;
using protocol::Script;

constexpr const char* kTransportLine = "ERROR request.isNetworkError || request.isHttpError";
constexpr const char* kStatusLine = "ERROR responseCode != 200";
constexpr const char* kShapeLine = "(ERROR) result = ";
constexpr const char* kOkButton = "ErrorMsg/Popup/Btn_OK";

class GuardedRequestTest : public OnlineTest {
  protected:
    void ExpectShowing100() {
        EXPECT_TRUE(Popup().IsShowing());
        EXPECT_EQ(Popup().txt_title->text, "通信に失敗しました");
        EXPECT_EQ(Popup().txt_content1->text, "電波の良いところで");
        EXPECT_EQ(Popup().txt_content2->text, "再度お試し下さい");
    }
};

TEST_F(GuardedRequestTest, EachFaultFailsItsTestAndOkSendsAgain) {
    // A short time-out keeps the late reply's case fast; the setting is what the 15 s default feeds.
    CommonSettings::Current().requestTimeoutSec = 0.4;
    const struct {
        const char* what;
        FaultKind   kind;
        double      seconds;
        bool        logTransport;
        const char* line;  // the one failure line written; null: none
    } cases[] = {
        {"500", FaultKind::Status500, 0, true, kTransportLine},
        {"500, a sender that keeps the transport line quiet", FaultKind::Status500, 0, false, nullptr},
        {"204", FaultKind::Status204, 0, true, kStatusLine},
        {"dropped connection", FaultKind::Drop, 0, true, kTransportLine},
        {"late past the time-out", FaultKind::Delay, 1.0, true, kTransportLine},
        {"truncated", FaultKind::Truncate, 0, true, kShapeLine},
        {"garbage", FaultKind::Garbage, 0, true, kShapeLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fe::Log::ClearCapture();
        ProbeSender& probe = MakeProbe(Common::URL_GET_DAILY_CONTENT, 8);
        probe.logTransport = c.logTransport;
        Fault(Script::GetDailyContent, c.kind, c.seconds);
        probe.Send();
        ASSERT_TRUE(Pump([&] { return Popup().IsShowing(); }));
        ExpectShowing100();
        EXPECT_EQ(probe.answered, 0);
        for (const char* line : {kTransportLine, kStatusLine, kShapeLine})
            EXPECT_EQ(LogCount(line), c.line && std::string_view(line) == c.line ? 1u : 0u) << line;

        // The fault held for one request: OK's retry sends again and gets the day's content.
        ASSERT_TRUE(h.TapObject(kOkButton));
        EXPECT_FALSE(Popup().IsShowing());
        EXPECT_EQ(Popup().txt_title->text, "");
        ASSERT_TRUE(Pump([&] { return probe.answered == 1; }));
        EXPECT_EQ(probe.sent, 2);
        EXPECT_EQ(probe.reply.size(), 8u);
        EXPECT_FALSE(Popup().IsShowing());
        EXPECT_FALSE(Popup().event_action);
        Settle();  // the late reply's held request ends before the next case
    }
}

TEST_F(GuardedRequestTest, ALateReplyWithinTheTimeOutIsRead) {
    CommonSettings::Current().requestTimeoutSec = 2;
    ProbeSender& probe = MakeProbe(Common::URL_GET_DAILY_CONTENT, 8);
    Fault(Script::GetDailyContent, FaultKind::Delay, 0.3);
    probe.Send();
    ASSERT_TRUE(Pump([&] { return probe.answered == 1; }));
    EXPECT_FALSE(Popup().IsShowing());
}

TEST_F(GuardedRequestTest, TwoFailuresAtOnceAreBothSentAgainByOneOk) {
    ProbeSender& daily = MakeProbe(Common::URL_GET_DAILY_CONTENT, 8);
    ProbeSender& setting = MakeProbe(Common::URL_GET_PLAYERSETTING_VERIFICATION, 2);
    setting.firstNumber = 1;  // "success,3"
    Fault(Script::GetDailyContent, FaultKind::Status500);
    Fault(Script::GetPlayerSettingVerification, FaultKind::Status204);
    daily.Send();
    setting.Send();
    ASSERT_TRUE(Pump([] { return fe::WebRequest::InFlightCount() == 0; }));
    h.Step(2);
    ASSERT_TRUE(Popup().IsShowing());
    EXPECT_EQ(Popup().action.size(), 2u);

    ASSERT_TRUE(h.TapObject(kOkButton));
    ASSERT_TRUE(Pump([&] { return daily.answered == 1 && setting.answered == 1; }));
    EXPECT_EQ(daily.sent, 2);
    EXPECT_EQ(setting.sent, 2);
    EXPECT_FALSE(Popup().IsShowing());

    // Nothing is left pending: the next OK, after a failure without a retry, only closes the popup.
    Popup().SetError(100);
    ASSERT_TRUE(h.TapObject(kOkButton));
    h.Step(2);
    EXPECT_EQ(daily.sent, 2);
    EXPECT_EQ(setting.sent, 2);
}

TEST_F(GuardedRequestTest, AFailureWhileThePopupShowsAddsItsRetryToTheOneShowing) {
    ProbeSender& first = MakeProbe(Common::URL_GET_DAILY_CONTENT, 8);
    ProbeSender& second = MakeProbe(Common::URL_GET_DAILY_CONTENT, 8);
    Fault(Script::GetDailyContent, FaultKind::Garbage, 0, 2);
    first.Send();
    ASSERT_TRUE(Pump([&] { return Popup().IsShowing(); }));
    second.Send();
    ASSERT_TRUE(Pump([&] { return Popup().action.size() == 2; }));
    ASSERT_TRUE(h.TapObject(kOkButton));
    ASSERT_TRUE(Pump([&] { return first.answered == 1 && second.answered == 1; }));
}

TEST_F(GuardedRequestTest, TheMissingUuidMarkerIsNeverSentAsAnIdentity) {
    fe::WebForm form;
    form.AddField("id", 1);
    form.AddField("uuid", IDataStorageManager::kUserUUIDNoKey);
    form.AddField("os", 2);
    const auto guarded =
        ServerRequest::Guarded(Common::URL_GET_DATE_VERIFICATION, form, RequestGuard::Show(Hub().ErrorMsg));
    const auto push = ServerRequest::Push(Common::URL_USERS_DATE_UPLOAD, form);
    EXPECT_EQ(fe::WebRequest::InFlightCount(), 0u);
    EXPECT_TRUE(guarded->IsDone());
    EXPECT_FALSE(guarded->Passed());
    EXPECT_FALSE(push->Passed());
    EXPECT_TRUE(Popup().IsShowing()) << "a guarded sender's failure still shows, so its chain is not stuck";
    EXPECT_EQ(LogCount("not sent: no uuid is stored"), 2u);
    EXPECT_TRUE(ServerLog().empty());
}

}  // namespace
}  // namespace game::test
