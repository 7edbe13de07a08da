// The common configuration file as the boot applies it: arbitrary bytes must leave the advert
// manager with sane values (at most six page switches), never crash, hang or touch bad memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ServicesFuzz.h"
#include "platform/net/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ServicesFuzz services;
    std::string error;
    const auto document = XmlDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!document) return 0;
    services.reader->MainNode = document->Root("GameData");
    services.reader->ReadAllCommonXmlData();
    if (services.ads->AdIndexAtRAdsList >= static_cast<int>(services.ads->RotationAdsList.size())) std::abort();
    return 0;
}
