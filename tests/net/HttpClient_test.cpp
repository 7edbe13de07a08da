/*
 * Drives an engine's HTTP client against a loopback server and local files, and checks that every
 * outcome reaches the caller through a callback made while frames run. A test queues a request,
 * steps the engine until the callback has stored its result in locals, then compares that result
 * with what the server was told to answer and what it recorded. The other half is silence:
 * cancelled requests, requests whose owner is destroyed and an engine torn down in mid-transfer
 * must produce no callback.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "tests/net/NetFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {
using namespace std::chrono_literals;

class Http : public NetTest {
protected:
    // The engine sits in the base class, so it is built before this server and destroyed after it:
    // a request still open when a test ends loses its server first.
    LoopbackHttpServer server;
};

// The process id in the name keeps test runs that share the temporary directory apart. The unnamed
// stream closes at the end of its statement, so the contents are written out before the path is
// returned. The caller removes the file.
std::filesystem::path TempFile(const std::string& name, const std::string& contents) {
    const auto path = std::filesystem::temp_directory_path() / ("rr-net-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}
}  // namespace

TEST_F(Http, DeliversTheBodyStatusAndFinalAddressOnTheMainThreadFromTheFrameLoop) {
    server.Serve("/ads2018/allcomman.xml", "<GameData/>", 200, "text/xml");
    server.Redirect("/moved.xml", "/ads2018/allcomman.xml");
    HttpRequest request;
    request.url = server.Url("/moved.xml");
    int calls = 0;
    std::thread::id calledOn;
    HttpResponse got;
    engine.http().Get(request, [&](const HttpResponse& r) {
        ++calls;
        calledOn = std::this_thread::get_id();
        got = r;
    });
    EXPECT_EQ(calls, 0);  // never from inside Get
    EXPECT_EQ(engine.http().pendingCount(), 1u);
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    // The first wait stops at the first callback, so these extra frames give a repeated one the
    // chance to show up in the count.
    RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(got.ok) << got.error;
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "<GameData/>");
    EXPECT_EQ(got.finalUrl, server.Url("/ads2018/allcomman.xml"));
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(engine.http().pendingCount(), 0u);
}

TEST_F(Http, EachWayAFetchGoesWrongIsAFailureWithAReason) {
    server.NeverAnswer("/silent");
    server.ResetMidBody("/reset", 100000, 1000);
    server.Huge("/huge-declared", 100u * 1024 * 1024, true);
    server.Huge("/huge-streamed", 100u * 1024 * 1024, false);
    server.Redirect("/loop", "/loop");
    server.Redirect("/to-file", "file:///etc/hostname");
    const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/x.xml";
    struct Case {
        const char* what;
        std::string url;
        std::string errorHas;
        long status;
    };
    // The status is that of the last answer whose headers arrived, even though the fetch failed:
    // 200 when the body breaks off or grows too large, 302 when the redirect itself is refused, 0
    // when no HTTP answer came at all. Fragments such as "onnect" and "eset" leave out the first
    // letter, so its case does not matter.
    const Case cases[] = {
        {"connection refused", refused, "onnect", 0},
        {"never answers", server.Url("/silent"), "timed out", 0},
        {"reset mid-body", server.Url("/reset"), "eset", 200},
        {"not found", server.Url("/missing.xml"), "HTTP 404", 404},
        {"100 MB body, declared", server.Url("/huge-declared"), "larger than the limit of 262144 bytes", 200},
        {"100 MB body, streamed", server.Url("/huge-streamed"), "larger than the limit of 262144 bytes", 200},
        {"redirect loop", server.Url("/loop"), "redirects", 302},
        {"redirect to a local file", server.Url("/to-file"), "file", 302},
        {"a scheme the game does not fetch", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x", "ftp", 0},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = c.url;
        // Keeps the silent server from holding the test up for the default timeout. The streamed
        // body gets longer because it announces no length: the client has to count bytes as they
        // arrive until they pass 262144, and the 100 MB on offer is 400 times that.
        request.totalTimeout = 400ms;
        if (std::string(c.what) == "100 MB body, streamed") request.totalTimeout = 10s;  // the cap, not the clock, ends it
        const HttpResponse r = Fetch(request);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << c.what << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.what;
        // The cap also holds for what a failed response carries: a body cut off for its size must
        // not hand over more than the limit.
        EXPECT_LE(r.body.size(), HttpRequest::kTextLimit) << c.what;
    }
    EXPECT_EQ(server.RequestsFor("/loop"), 6);  // the first and five redirects
}

TEST_F(Http, PostsTheBodyAndCountsOnlyA2xxAnswerAsSuccess) {
    server.Serve("/push", "{\"id\":\"1\"}", 200, "application/json");
    server.Serve("/broken", "oops", 500);
    server.Redirect("/moved", "/push");
    struct Case {
        const char* what;
        std::string url;
        bool ok;
        std::string errorHas;
    };
    // Unlike Get, a POST stops at the first redirect, so the 302 itself is the result and counts
    // as a failure.
    const Case cases[] = {
        {"accepted", server.Url("/push"), true, ""},
        {"server error", server.Url("/broken"), false, "HTTP 500"},
        {"a redirect is not followed", server.Url("/moved"), false, "HTTP 302"},
        {"never to a file", "file:///tmp/rr-post-target", false, "file"},
    };
    const std::string body = R"({"contents":{"en":"Hello"}})";
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = c.url;
        HttpResponse got;
        bool done = false;
        engine.http().Post(request, body, "application/json", [&](const HttpResponse& r) {
            got = r;
            done = true;
        });
        ASSERT_TRUE(RunUntil([&] { return done; })) << c.what;
        EXPECT_EQ(got.ok, c.ok) << c.what << ": " << got.error;
        EXPECT_NE(got.error.find(c.errorHas), std::string::npos) << c.what << ": " << got.error;
    }
    // Comparing the whole list checks number and content together: a resend, or a POST carried on
    // from /moved, would add a second entry.
    EXPECT_EQ(server.PostedTo("/push"), std::vector<std::string>{body}) << "once: the redirect was not followed";
    EXPECT_EQ(server.PostedTo("/broken"), std::vector<std::string>{body});
    EXPECT_FALSE(std::filesystem::exists("/tmp/rr-post-target"));
}

TEST_F(Http, ReadsFileAddressesUnderTheSameSizeCap) {
    const auto path = TempFile("common.xml", "<GameData><Coins RateCoins=\"50\"/></GameData>");
    const std::string url = "file://" + path.string();
    const HttpResponse whole = Fetch(url);
    EXPECT_TRUE(whole.ok) << whole.error;
    // No HTTP exchange takes place for a file, so success here is told by ok and not by a 2xx
    // status.
    EXPECT_EQ(whole.status, 0);
    EXPECT_EQ(whole.body, "<GameData><Coins RateCoins=\"50\"/></GameData>");
    EXPECT_EQ(whole.finalUrl, url);

    HttpRequest small;
    small.url = url;
    // The file holds 44 bytes, so a limit of 10 has to turn a readable file into a failure.
    small.maxBodyBytes = 10;
    const HttpResponse capped = Fetch(small);
    EXPECT_FALSE(capped.ok);
    EXPECT_EQ(capped.error, "the body is larger than the limit of 10 bytes");

    const HttpResponse missing = Fetch(url + ".missing");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error, "");
    std::filesystem::remove(path);
}

TEST_F(Http, CancelledRequestsAndRequestsOfDestroyedOwnersNeverCallBack) {
    server.Serve("/a.xml", "<a/>");
    server.NeverAnswer("/silent");
    Object* asker = engine.runtime().scenes().activeScene().CreateObject("Asker");
    // The control request goes to the same address as the owned one but has no owner. Its single
    // callback shows that the server answers and frames deliver, so a zero in the other counter
    // means suppression and not a dead connection.
    int called = 0, controls = 0;
    HttpRequest silent;
    silent.url = server.Url("/silent");
    const auto cancelled = engine.http().Get(silent, [&](const HttpResponse&) { ++called; });
    HttpRequest plain;
    plain.url = server.Url("/a.xml");
    engine.http().Get(plain, [&](const HttpResponse&) { ++called; }, asker);
    engine.http().Get(plain, [&](const HttpResponse&) { ++controls; });
    // No frame has run since the requests were queued, so the owner goes before any answer could
    // be delivered.
    Object::Destroy(asker);
    engine.http().Cancel(cancelled);
    engine.http().Cancel(cancelled);  // twice, or an unknown id: nothing happens
    engine.http().Cancel(987654);
    ASSERT_TRUE(RunUntil([&] { return engine.http().pendingCount() == 0; }));
    // Both requests for /a.xml must reach the server, the owned one included: destroying the owner
    // drops the callback, not the fetch.
    ASSERT_TRUE(RunUntil([&] { return server.RequestsFor("/a.xml") == 2; }));
    RunFrames(5);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(controls, 1);
}

// Without the fixture: the engine under test is the only one.
TEST(HttpShutdown, DoesNotWaitForAServerThatNeverAnswers) {
    LoopbackHttpServer server;
    server.NeverAnswer("/silent");
    auto engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>(), nullptr);
    HttpRequest request;
    request.url = server.Url("/silent");  // the default 15 s total timeout
    bool called = false;
    engine->http().Get(request, [&](const HttpResponse&) { called = true; });
    const auto until = std::chrono::steady_clock::now() + 10s;
    // The engine is not stepped here, so the request has to reach the server without the help of
    // frames. Waiting for it makes sure that the shutdown below meets a transfer under way and not
    // one still queued.
    while (server.RequestsFor("/silent") == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(server.RequestsFor("/silent"), 1);
    const auto start = std::chrono::steady_clock::now();
    // Only the destructor is timed. The server was declared first and is still there, silent, so
    // the connection does not end from its side.
    engine.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);  // far below the request's own 15 s
    EXPECT_FALSE(called);
}

TEST_F(Http, ReachabilityOfEachKindOfConfigurationBase) {
    const std::string closed = std::to_string(LoopbackHttpServer::ClosedPort());
    const std::string open = std::to_string(server.port());
    struct Case {
        std::string base;
        bool reachable;
    };
    // 0.0.0.0 reaches this machine without counting as a loopback name: it takes the probe's path
    // (resolve and connect) while never leaving the machine.
    const Case cases[] = {
        {"none", false},
        {"not an address", false},
        {"ftp://127.0.0.1:" + open + "/", false},
        {"file:///no/such/folder/", true},
        {"http://127.0.0.1:" + closed + "/", true},
        {"http://localhost:" + closed + "/", true},
        {"http://[::1]:" + closed + "/", true},
        {"http://0.0.0.0:" + open + "/", true},
        {"http://0.0.0.0:" + closed + "/", false},
    };
    for (const Case& c : cases) {
        int answers = 0;
        // Starts as the opposite of the expected answer, so only the callback can make the
        // comparison below hold.
        bool reachable = !c.reachable;
        engine.http().CheckReachable(c.base, [&](bool r) {
            ++answers;
            reachable = r;
        });
        EXPECT_EQ(answers, 0) << c.base;  // the answer comes from the frame loop
        ASSERT_TRUE(RunUntil([&] { return answers > 0; })) << c.base;
        EXPECT_EQ(reachable, c.reachable) << c.base;
    }
}
