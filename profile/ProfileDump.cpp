/*
 * Turns a profile store into one JSON text with a pass over the stored entries, then a pass over
 * the table of fixed keys for those the store lacks. Both passes build their rows with the same
 * helper, so stored and absent keys have the same shape. The store is only read.
 */
#include "profile/ProfileDump.h"

#include <nlohmann/json.hpp>

#include "profile/ProfileKeys.h"

namespace {
// Floats are kept as 32-bit numbers so they print as stored (0.1, not 0.10000000149011612).
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

const char* TypeName(KeyValueStore::Type type) {
    switch (type) {
        case KeyValueStore::Type::Int: return "int";
        case KeyValueStore::Type::Float: return "float";
        case KeyValueStore::Type::Text: return "text";
    }
    return "";
}

Json ToJson(const KeyValueStore::Value& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

Json KeyJson(std::string_view key, KeyValueStore::Type type, Json value) {
    return Json{{"key", key}, {"type", TypeName(type)}, {"value", std::move(value)}};
}
}  // namespace

std::string DumpProfileJson(const KeyValueStore& store) {
    Json keys = Json::array();
    for (const KeyValueStore::Entry& entry : store.Entries())
        keys.push_back(KeyJson(entry.key, entry.type, ToJson(entry.value)));

    Json absent = Json::array();
    // A fixed key without a default is written with a null value, which keeps "no default" apart
    // from a real default such as 0 or "false".
    for (const ProfileKeys::KnownKey& known : ProfileKeys::Known())
        if (!store.HasKey(known.key))
            absent.push_back(KeyJson(known.key, known.type, known.absent ? ToJson(*known.absent) : Json()));

    const Json dump = {{"profile", store.persistent() ? store.path().string() : std::string(":memory:")},
                       {"keys", std::move(keys)},
                       {"absent", std::move(absent)}};
    // Texts are the player's own (names); bytes that are not UTF-8 are replaced, not a failure.
    return dump.dump(2, ' ', false, nlohmann::detail::error_handler_t::replace) + "\n";
}
