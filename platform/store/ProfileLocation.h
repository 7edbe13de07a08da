#pragma once
#include <filesystem>

// Where the player's profile lives when the command line names no directory:
// $XDG_DATA_HOME/rickshaw-rally, else $HOME/.local/share/rickshaw-rally, else ./profile.
// An empty or relative $XDG_DATA_HOME is ignored, as the XDG base directory rules require.
std::filesystem::path DefaultProfileDirectory();
