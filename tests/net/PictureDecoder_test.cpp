/*
 * Takes small PNG bytes from memory or over HTTP from a loopback server and checks what the
 * decoder makes of them. A good picture goes through the download, the decoder and a texture,
 * where single pixels are compared. Bytes that are no usable picture must give an empty result and
 * a message naming the reason.
 */
#include "platform/net/PictureDecoder.h"

#include <gtest/gtest.h>

#include "platform/render/Texture.h"
#include "tests/net/NetFixture.h"
#include "tests/support/LoopbackHttpServer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {
// A 2 × 2 PNG, top row red and green, bottom row blue and half-transparent white.
std::string TestPng() {
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::string png;
    // The writer passes its output to the callback, which appends to the string behind the user
    // pointer. The last argument is the row stride: 2 pixels of 4 bytes make 8.
    stbi_write_png_to_func([](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), static_cast<size_t>(size)); },
                           &png, 2, 2, 4, pixels, 8);
    return png;
}

class Pictures : public NetTest {
protected:
    LoopbackHttpServer server;
};
}  // namespace

TEST_F(Pictures, ADownloadedPictureBecomesATextureTheRightWayUp) {
    server.Serve("/menu/ad.png", TestPng(), 200, "image/png");
    HttpRequest request;
    request.url = server.Url("/menu/ad.png");
    // Fetch takes its request by value, so this object keeps the limit for the second download,
    // where only the url changes.
    request.maxBodyBytes = HttpRequest::kPictureLimit;
    const HttpResponse response = Fetch(request);
    ASSERT_TRUE(response.ok) << response.error;

    std::string error;
    auto picture = PictureDecoder::Decode(response.body, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 2);
    EXPECT_EQ(picture->height, 2);
    Texture texture(picture->width, picture->height, "menuAdImg");
    ASSERT_TRUE(texture.SetRawPixels(std::move(picture->rgba)));
    // Texture row 0 is the bottom of the picture.
    EXPECT_EQ(texture.GetPixel(0, 0), Color(0, 0, 1, 1));
    // The last of the four source pixels is bottom right, so it lands at (1, 0). Its alpha byte
    // 128 reads back as about 0.502.
    EXPECT_EQ(texture.GetPixel(1, 0), Color(1, 1, 1, 128 / 255.0f));
    EXPECT_EQ(texture.GetPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(texture.GetPixel(1, 1), Color(0, 1, 0, 1));
    EXPECT_FALSE(texture.SetRawPixels(std::vector<std::uint8_t>(3)));  // wrong size: refused

    // A server that sends a page where a picture should be: the download works, the picture not.
    server.Serve("/menu/wrong.png", "<html><body>Moved</body></html>", 200, "image/png");
    request.url = server.Url("/menu/wrong.png");
    const HttpResponse page = Fetch(request);
    ASSERT_TRUE(page.ok) << page.error;
    EXPECT_FALSE(PictureDecoder::Decode(page.body, error));
    EXPECT_EQ(error, "not a PNG or JPEG picture");
}

TEST(PictureDecoder, ABodyThatIsNoPictureIsACleanFailure) {
    const std::string png = TestPng();
    // In a PNG the width is at byte 16 and the height at byte 20, both big-endian: 0x1388 is 5000.
    // Only these fields change, so the pixel data still describes 2 × 2.
    std::string huge = png;  // the header claims 5000 × 5000 pixels
    const unsigned char side[] = {0x00, 0x00, 0x13, 0x88};
    huge.replace(16, 4, reinterpret_cast<const char*>(side), 4);
    huge.replace(20, 4, reinterpret_cast<const char*>(side), 4);
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"an XML file", "<games><common mimg=\"a.png\"/></games>", "not a PNG or JPEG picture"},
        {"an empty body", "", "the file is empty"},
        {"a GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", "not a PNG or JPEG picture"},
        {"a cut-off PNG", png.substr(0, png.size() / 2), "the picture cannot be decoded"},
        {"a PNG claiming a huge picture", huge, "the picture is 5000 x 5000 pixels, more than 4096 on a side"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PictureDecoder::Decode(c.bytes, error)) << c.what;
        // rfind with position 0 matches only at the start, so a message may go on with further
        // detail.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
    }
}
