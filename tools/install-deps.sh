#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, test and run.
# Does nothing (and touches no network) when they are all present already.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libepoxy-dev libbullet-dev libopenal-dev libsqlite3-dev
  libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth mesa-utils libgl1-mesa-dri
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != installed ]]; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

install_command=(apt-get install -y --no-install-recommends "${missing[@]}")

if ((EUID == 0)); then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "install-deps: missing Debian packages: ${missing[*]}; install them as root with: apt-get update && ${install_command[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install_command[@]}"
