// WebRequest against a loopback server: results, time-outs, refusals, field bytes and parallel requests.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "engine/core/Log.h"
#include "engine/headless/Harness.h"
#include "engine/net/WebRequest.h"

namespace {

using fe::WebForm;
using fe::WebRequest;
using fe::test::LoopbackServer;

// Pumps the way the frame loop does until every request is done; false if the bound ran out first.
bool PumpUntilDone(const std::vector<std::shared_ptr<WebRequest>>& requests,
                   std::chrono::milliseconds                       bound = std::chrono::seconds(10)) {
    // A steady clock keeps a change of system time from stretching or cutting the bound. The
    // deadline is tested after the poll, so requests that finish in the last pass still count as
    // done.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        WebRequest::PollAll();
        bool all = true;
        for (const auto& r : requests) all = all && r->IsDone();
        if (all) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        WebRequest::WaitForActivity(20);
    }
}

// Wraps a single request for the overload above, with its default bound of ten seconds.
bool PumpUntilDone(const std::shared_ptr<WebRequest>& request) {
    return PumpUntilDone(std::vector{request});
}

class WebRequestTest : public ::testing::Test {
  protected:
    // Stops the test here if the server did not bind or start; otherwise each request would fail
    // for a reason the test is not about.
    void SetUp() override { ASSERT_TRUE(server.Running()); }
    // Runs before the server member is destroyed, so a request left in flight by a failed ASSERT
    // is aborted first and does not carry over into the next test through WebRequest's static
    // state.
    void TearDown() override { WebRequest::Shutdown(); }

    LoopbackServer server;
};

TEST_F(WebRequestTest, ReportsEachKindOfOutcome) {
    struct Case {
        const char* what;
        std::string url;
        double      timeout;
        bool        networkError;
        bool        httpError;
        long        code;
        std::string text;
        std::string error;
    };
    const std::string closed = "http://127.0.0.1:" + std::to_string(fe::test::ClosedLoopbackPort()) + "/ok";
    // An answer with an error status sets only httpError and keeps its code; getting no complete
    // answer sets only networkError and leaves the code at 0. "/missing" has no handler, so the
    // HTTP library itself answers 404 with no body. "/slow" holds its reply for up to ten seconds,
    // so the 0.2 second time-out comes first.
    const Case        cases[] = {
               {"200 with a body", server.Url("/ok"), 15, false, false, 200, "hello 世界", ""},
               {"500", server.Url("/fail"), 15, false, true, 500, "boom", "HTTP 500"},
               {"204", server.Url("/empty"), 0, false, false, 204, "", ""},
               {"unknown path", server.Url("/missing"), 15, false, true, 404, "", "HTTP 404"},
               {"slower than the time-out", server.Url("/slow"), 0.2, true, false, 0, "", "Request timeout"},
               {"refused connection", closed, 15, true, false, 0, "", "Cannot connect to destination host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WebForm form;
        form.AddField("id", 1);
        const auto request = WebRequest::Post(c.url, form, c.timeout);
        ASSERT_TRUE(PumpUntilDone(request));
        EXPECT_EQ(request->isNetworkError(), c.networkError);
        EXPECT_EQ(request->isHttpError(), c.httpError);
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->text(), c.text);
        EXPECT_EQ(request->error(), c.error);
    }
    // Requests that failed must have left the count as well as those that succeeded.
    EXPECT_EQ(WebRequest::InFlightCount(), 0u);
}

TEST_F(WebRequestTest, ASilentOrTricklingServerFailsWithoutATimeOutWhileALiveOneAnswers) {
    struct Case {
        const char* what;
        std::string path;
        bool        networkError;
    };
    // "/drip" sends a byte every 250 ms, about four a second, so a check for complete silence over
    // a second would not catch it; such a slow reply has to count as stalled too.
    const Case cases[] = {
        {"a server that never answers", "/slow", true},
        {"a server that trickles its reply", "/drip", true},
        {"a live server", "/ok", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto started = std::chrono::steady_clock::now();
        // The time-out is 0, so the two failures have to come from the limits in the last
        // argument.
        const auto request = WebRequest::Post(server.Url(c.path), WebForm{}, 0, {1, 1});
        // Eight seconds is less than the ten after which "/slow" answers and "/drip" ends by
        // themselves, so a request that merely waits them out fails here.
        ASSERT_TRUE(PumpUntilDone({request}, std::chrono::seconds(8)));
        EXPECT_EQ(request->isNetworkError(), c.networkError);
        if (c.networkError) {
            EXPECT_EQ(request->error(), "Request timeout");
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        } else {
            EXPECT_EQ(request->responseCode(), 200);
        }
    }
}

TEST_F(WebRequestTest, JapaneseFieldsArriveIntactAndInOrder) {
    WebForm form;
    form.AddField("id", 12345);
    form.AddField("uuid", "dev_abcd_17_XyZ");
    form.AddField("ownername", "ブタ太郎");
    form.AddField("note", "出荷トラック & クロス土管 = 100%+");
    form.AddField("empty", "");
    // A second id, at the far end of the form: both must arrive, each in its own place, so the
    // fields cannot be kept as a map by name.
    form.AddField("id", -1);
    // Emptied before the Post, so that the log checks at the end see only what this request wrote.
    fe::Log::ClearCapture();
    const auto request = WebRequest::Post(server.Url("/echo"), form, 15);
    ASSERT_TRUE(PumpUntilDone(request));
    ASSERT_EQ(request->responseCode(), 200);

    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"id", "12345"},
        {"uuid", "dev_abcd_17_XyZ"},
        {"ownername", "ブタ太郎"},
        {"note", "出荷トラック & クロス土管 = 100%+"},
        {"empty", ""},
        {"id", "-1"}};
    EXPECT_EQ(fe::test::DecodeForm(received[0].body), expected);
    // "/echo" sends back the bytes it received, so this checks the reply's path as the line above
    // checks the request's.
    EXPECT_EQ(request->text(), received[0].body);
    // The body is never written to the log.
    EXPECT_FALSE(fe::Log::Contains("dev_abcd"));
    EXPECT_FALSE(fe::Log::Contains("ownername"));
}

TEST_F(WebRequestTest, ManyRequestsInFlightEachGetTheirOwnReply) {
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 8; ++i) {
        WebForm form;
        form.AddField("n", i);
        requests.push_back(WebRequest::Post(server.Url("/echo"), form, 15));
    }
    // Nothing has polled since the first Post, so all eight still count as in flight.
    EXPECT_EQ(WebRequest::InFlightCount(), 8u);
    ASSERT_TRUE(PumpUntilDone(requests));
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(requests[i]->isNetworkError());
        // Each body carries its own number, so a reply handed to the wrong request shows:
        // requests[3] must read "n=3".
        EXPECT_EQ(requests[i]->text(), "n=" + std::to_string(i));
    }
    EXPECT_EQ(server.Received().size(), 8u);
}

// Sending only ever happens inside PollAll, so a request that is already done when Post returns has sent
// nothing; the server's count confirms it.
TEST_F(WebRequestTest, RefusesInsecureAndForeignTargetsWithoutSending) {
    const std::string port = std::to_string(server.Port());
    // The loopback test has to compare the whole host: two names here only begin like loopback
    // ones, and [::2] differs from [::1] in one digit. A loopback host does not excuse another
    // scheme, as the ftp row shows, and an address with no scheme counts as malformed rather than
    // as plain HTTP.
    const struct {
        std::string url;
        const char* error;
    } cases[] = {
        {"http://example.com/release/login.php", "Insecure connection not allowed"},
        {"http://10.0.0.1:" + port + "/ok", "Insecure connection not allowed"},
        {"http://localhost.example.com:" + port + "/ok", "Insecure connection not allowed"},
        {"http://127.0.0.1.example.com:" + port + "/ok", "Insecure connection not allowed"},
        {"http://[::2]:" + port + "/ok", "Insecure connection not allowed"},
        {"http://0.0.0.0:" + port + "/ok", "Insecure connection not allowed"},
        {"ftp://127.0.0.1:" + port + "/ok", "Unsupported protocol"},
        {"file:///etc/hostname", "Unsupported protocol"},
        {"127.0.0.1:" + port + "/ok", "Malformed URL"},
        {"", "Malformed URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto request = WebRequest::Post(c.url, WebForm{}, 15);
        ASSERT_TRUE(request->IsDone());
        EXPECT_TRUE(request->isNetworkError());
        EXPECT_EQ(request->responseCode(), 0);
        EXPECT_EQ(request->error(), c.error);
    }
    EXPECT_EQ(WebRequest::InFlightCount(), 0u);
    // Gives anything queued by mistake a chance to start before the server's list is checked.
    WebRequest::PollAll();
    EXPECT_TRUE(server.Received().empty());
}

TEST_F(WebRequestTest, PlainHttpReachesEveryLoopbackSpelling) {
    const std::string port = std::to_string(server.Port());
    // The last spelling checks that neither the scheme nor the host is compared by case.
    for (const std::string& url : {"http://127.0.0.1:" + port + "/ok", "http://localhost:" + port + "/ok",
                                   "HTTP://LocalHost:" + port + "/ok"}) {
        SCOPED_TRACE(url);
        const auto request = WebRequest::Post(url, WebForm{}, 15);
        ASSERT_TRUE(PumpUntilDone(request));
        EXPECT_EQ(request->responseCode(), 200);
    }
    // [::1] is allowed too; nothing listens there, so it fails to connect rather than being refused.
    const auto v6 = WebRequest::Post("http://[::1]:" + port + "/ok", WebForm{}, 15);
    ASSERT_TRUE(PumpUntilDone(v6));
    // Rules out only the refusal; any other way of failing to connect passes.
    EXPECT_NE(v6->error(), "Insecure connection not allowed");
}

// The handshake fails before any HTTP is sent, so the form with its uuid never reaches a handler
// and the server's list stays empty.
TEST(WebRequestTls, RefusesASelfSignedCertificate) {
    const LoopbackServer tls(LoopbackServer::Kind::SelfSignedTls);
    ASSERT_TRUE(tls.Running());
    WebForm form;
    form.AddField("uuid", "secret");
    const auto request = WebRequest::Post(tls.Url("/ok"), form, 15);
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->error(), "Certificate verification failed");
    EXPECT_TRUE(tls.Received().empty());
    // This test has no fixture, so no TearDown does this for it.
    WebRequest::Shutdown();
}

TEST_F(WebRequestTest, ShutdownAbortsWhatIsInFlightAndPostWorksAfterwards) {
    const auto held = WebRequest::Post(server.Url("/slow"), WebForm{});
    WebRequest::Post(server.Url("/slow"), WebForm{});  // handle dropped: the engine still owns it
    // A few polls get both requests under way. "/slow" holds its replies far longer than this loop
    // lasts, so neither can finish in it.
    for (int i = 0; i < 5; ++i) {
        WebRequest::PollAll();
        WebRequest::WaitForActivity(5);
    }
    EXPECT_FALSE(held->IsDone());
    // Two, not one: dropping the handle does not cancel a request.
    EXPECT_EQ(WebRequest::InFlightCount(), 2u);

    WebRequest::Shutdown();
    // Shutdown finishes the requests it aborts, so code that still holds a handle sees IsDone and
    // an error instead of waiting forever.
    EXPECT_TRUE(held->IsDone());
    EXPECT_TRUE(held->isNetworkError());
    EXPECT_EQ(held->error(), "Request aborted");
    EXPECT_EQ(WebRequest::InFlightCount(), 0u);

    // Shutdown is not final: the next Post has to bring back whatever it needs.
    const auto next = WebRequest::Post(server.Url("/ok"), WebForm{}, 15);
    ASSERT_TRUE(PumpUntilDone(next));
    EXPECT_EQ(next->responseCode(), 200);
}

// Inside a running App nobody calls PollAll: the first Post joins the frame, and ending the App aborts
// what is still in flight.
TEST_F(WebRequestTest, AnAppPollsItsRequestsAndAbortsThemWhenItEnds) {
    // Declared outside the block so that the handle outlives the Harness and can be examined after
    // the App has ended.
    std::shared_ptr<WebRequest> slow;
    {
        fe::Harness harness;
        const auto  request = WebRequest::Post(server.Url("/ok"), WebForm{}, 15);
        slow = WebRequest::Post(server.Url("/slow"), WebForm{});
        // The condition waits but never polls, so the request can finish only if the frames poll
        // it.
        EXPECT_TRUE(harness.RunUntil([&] {
            WebRequest::WaitForActivity(5);
            return request->IsDone();
        }));
        EXPECT_EQ(request->text(), "hello 世界");
        EXPECT_FALSE(slow->IsDone());
    }
    // Checked before TearDown calls Shutdown, so the abort must come from the end of the App.
    EXPECT_TRUE(slow->IsDone());
    EXPECT_EQ(slow->error(), "Request aborted");
}

}  // namespace
