// Holds the code to the layer order: platform/ below every game folder, the game folders in the
// order the build lists them, each including only platform/ and the folders before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/store/TempDirectory.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) out.push_back(item);
    return out;
}

// One include against the order: where it is and what it names.
struct Violation {
    std::string file;  // relative to the source root
    int line;
    std::string included;
    std::string why;
};

// Every `#include "folder/..."` in the sources under root whose folder stands above the including
// file's folder. platform/ counts as below everything; folders outside the order (tests, bench,
// tools) are not checked, and system or library headers (<...>) are not project headers.
std::vector<Violation> LayerViolations(const fs::path& root, const std::vector<std::string>& layers) {
    std::map<std::string, int> rank{{"platform", -1}};
    for (size_t i = 0; i < layers.size(); ++i) rank[layers[i]] = static_cast<int>(i);

    std::vector<Violation> out;
    for (const auto& [folder, own] : rank) {
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream file(entry.path());
            int lineNo = 0;
            for (std::string line; std::getline(file, line);) {
                ++lineNo;
                const size_t hash = line.find_first_not_of(" \t");
                if (hash == std::string::npos || line.compare(hash, 1, "#") != 0) continue;
                const size_t word = line.find_first_not_of(" \t", hash + 1);
                if (word == std::string::npos || line.compare(word, 7, "include") != 0) continue;
                const size_t open = line.find('"', word);
                const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
                if (close == std::string::npos) continue;
                const std::string included = line.substr(open + 1, close - open - 1);
                const size_t slash = included.find('/');
                if (slash == std::string::npos) continue;
                const auto target = rank.find(included.substr(0, slash));
                if (target == rank.end() || target->second <= own) continue;
                out.push_back({fs::relative(entry.path(), root).string(), lineNo, included,
                               own < 0 ? "platform/ knows nothing of the game"
                                       : folder + "/ comes before " + target->first + "/"});
            }
        }
    }
    return out;
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

}  // namespace

TEST(IncludeOrder, EveryFolderIncludesOnlyThePlatformAndTheFoldersBeforeIt) {
    const std::vector<std::string> layers = Split(RR_GAME_LAYERS);
    ASSERT_FALSE(layers.empty());
    for (const Violation& v : LayerViolations(RR_SOURCE_DIR, layers))
        ADD_FAILURE() << v.file << ":" << v.line << ": includes \"" << v.included << "\": " << v.why;
}

// The checker itself, on a small tree: it names each reverse include by file and line and lets
// every downward one pass.
TEST(IncludeOrder, TheCheckNamesEachIncludeAgainstTheOrder) {
    TempDirectory tree;
    const fs::path root = tree.path();
    Write(root / "platform/core/A.h", "#pragma once\n#include \"platform/core/B.h\"\n#include \"race/R.h\"\n");
    Write(root / "profile/P.cpp", "#include <vector>\n#include \"common/C.h\"\n");
    Write(root / "common/C.h", "#include \"profile/P.h\"\n#include \"platform/core/A.h\"\n");
    Write(root / "race/R.cpp", "// #include \"scenes/S.h\" in a comment is no include\n  #  include \"race_ui/U.h\"\n");
    Write(root / "scenes/S.cpp", "#include \"race/R.h\"\n#include \"race_ui/U.h\"\n#include \"tests/T.h\"\n");

    const std::vector<Violation> found = LayerViolations(root, {"profile", "common", "race", "race_ui", "scenes"});
    std::vector<std::string> seen;
    for (const Violation& v : found) seen.push_back(v.file + ":" + std::to_string(v.line) + " " + v.included);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"platform/core/A.h:3 race/R.h", "profile/P.cpp:2 common/C.h",
                                              "race/R.cpp:2 race_ui/U.h"}));
}
