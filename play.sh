#!/usr/bin/env bash
# Installs what is missing, builds the Release game and starts it.
# Game options pass through; see ./play.sh --help.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DRR_BUILD_TESTS=OFF
cmake --build build/release -j"$(nproc)"

game=build/release/rickshaw-rally

# Options that print and exit need no window, so they run as given.
needs_window=1
for arg in "$@"; do
  case "$arg" in
    --headless | --help | --list-scenes | --dump-profile) needs_window=0 ;;
  esac
done

if ((needs_window)) && [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "play: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running the headless demo race instead."
  exec "$game" --headless --demo "$@"
fi
exec "$game" "$@"
