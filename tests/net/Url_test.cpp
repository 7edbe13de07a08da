/*
 * Checks how a base address and a reference combine, which schemes are accepted and which hosts
 * count as this machine. The resolving cases run from a table with one remote and one local base,
 * since the same reference can be allowed from one and refused from the other. A refusal is an
 * empty result together with a filled error text.
 */
#include "platform/net/Url.h"

#include <gtest/gtest.h>

TEST(Url, ResolvesAddressesFoundInAFileAndFollowsLocalOnesOnlyFromALocalBase) {
    const std::string http = "http://127.0.0.1:8080/ads2018/allcomman.xml";
    const std::string file = "file:///opt/game/content/remote/ads2018/allcomman.xml";
    struct Case {
        std::string base, reference;
        std::string resolved;  // empty: refused
    };
    // A plain name replaces the last segment of the base path, a leading slash replaces the whole
    // path, and two slashes replace the host and port as well, keeping just the scheme. The
    // upper-case FILE row shows that the refusal does not depend on letter case.
    const Case cases[] = {
        {http, "pics/mg1.png", "http://127.0.0.1:8080/ads2018/pics/mg1.png"},
        {http, "/menu/ad.png", "http://127.0.0.1:8080/menu/ad.png"},
        {http, "../up.png", "http://127.0.0.1:8080/up.png"},
        {http, "https://127.0.0.1/pic.png", "https://127.0.0.1/pic.png"},
        {http, "//127.0.0.2/pic.png", "http://127.0.0.2/pic.png"},
        {http, "file:///etc/passwd", ""},
        {http, "FILE:///etc/passwd", ""},
        {http, "ftp://127.0.0.1/pic.png", ""},
        {http, "javascript:alert(1)", ""},
        {http, "", ""},
        {file, "pics/mg1.png", "file:///opt/game/content/remote/ads2018/pics/mg1.png"},
        {file, "file:///opt/game/content/remote/menu.png", "file:///opt/game/content/remote/menu.png"},
        {file, "http://127.0.0.1/pic.png", "http://127.0.0.1/pic.png"},
        {"not an address", "pics/mg1.png", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto resolved = Url::Resolve(c.base, c.reference, error);
        if (c.resolved.empty()) {
            EXPECT_FALSE(resolved) << c.base << " + " << c.reference << " gave " << resolved.value_or("");
            EXPECT_NE(error, "") << c.reference;
        } else {
            // A wrongly refused address turns into a text that cannot equal the expected one, so
            // the failure output shows the reason.
            EXPECT_EQ(resolved.value_or("(refused: " + error + ")"), c.resolved) << c.base << " + " << c.reference;
        }
    }
    std::string error;
    Url::Resolve(http, "file:///etc/passwd", error);
    EXPECT_EQ(error, "the local address 'file:///etc/passwd' is refused: it came from the remote file " + http);
}

TEST(Url, TellsSchemesAndThisMachinesAddressesApart) {
    EXPECT_EQ(Url::Scheme("HTTPS://127.0.0.1/x"), "https");
    EXPECT_EQ(Url::Scheme("pics/a.png"), std::nullopt);
    EXPECT_TRUE(Url::IsSupported("file:///tmp/a.xml"));
    EXPECT_FALSE(Url::IsSupported("ftp://127.0.0.1/a.xml"));
    EXPECT_FALSE(Url::IsSupported("none"));
    for (const char* local : {"http://localhost:1/", "http://127.0.0.1/", "http://127.10.0.3:80/x", "https://[::1]:9/",
                              "http://LOCALHOST/"})
        EXPECT_TRUE(Url::IsLoopback(local)) << local;
    for (const char* other : {"http://128.0.0.1/", "http://10.0.0.1/", "http://0.0.0.0/", "file:///tmp/x",
                              "http://127.0.0.1.nip.test/", "none"})
        EXPECT_FALSE(Url::IsLoopback(other)) << other;
}
