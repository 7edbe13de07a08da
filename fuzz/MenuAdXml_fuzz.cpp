// The menu-advert file as the boot applies it: arbitrary bytes must never crash, hang or touch
// bad memory, and no address from it may lead to a local file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ServicesFuzz.h"
#include "platform/net/Url.h"
#include "platform/net/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ServicesFuzz services;
    std::string error;
    const auto document = XmlDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!document) return 0;
    services.ads->MenuAdImgLink.clear();
    services.reader->MainMenuAdNode = document->Root("games");
    services.reader->ReadMenuAdXmlData();
    if (Url::Scheme(services.ads->MenuAdImgLink) == std::optional<std::string>("file")) std::abort();
    return 0;
}
