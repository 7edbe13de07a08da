#pragma once
#include <string>

#include "platform/store/KeyValueStore.h"

// The whole profile as pretty-printed JSON, for `--dump-profile`:
//   {"profile": "<database path, or :memory:>",
//    "keys":   [{"key": ..., "type": "int" | "float" | "text", "value": ...}, ...],
//    "absent": [{"key": ..., "type": ..., "value": <what readers use, or null>}, ...]}
// "keys" lists every stored key, sorted; "absent" the game's fixed keys not stored yet.
std::string DumpProfileJson(const KeyValueStore& store);
