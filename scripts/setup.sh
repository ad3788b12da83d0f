#!/usr/bin/env bash
# Installs what building, testing, fuzzing and running Vellumo need on Debian 12:
# the Debian packages (skipped when already installed) and, when the
# project has an npm lock file, the shipped font and icon packages.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake ninja-build g++ ccache pkg-config make
    qt6-base-dev qt6-svg-dev qt6-image-formats-plugins libgl-dev libxkbcommon-dev
    nlohmann-json3-dev libgtest-dev libbenchmark-dev libdeflate-dev
    xvfb xauth xdotool python3
    fonts-noto-color-emoji fonts-droid-fallback
    # Captions in every store language's script: what the caption families
    # lack, these draw, each script with a bold face.
    fonts-noto-core fonts-noto-cjk
    clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ! command -v npm >/dev/null 2>&1; then
    missing+=(nodejs npm)
fi

if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}" >&2
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Caption fonts and icons ship from npm packages pinned by the lock file.
if [ -f package-lock.json ]; then
    stamp=node_modules/.package-lock.json
    if [ ! -f "$stamp" ] || [ package-lock.json -nt "$stamp" ]; then
        echo "setup: installing npm assets" >&2
        npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
    fi
fi
