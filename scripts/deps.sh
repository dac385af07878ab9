#!/usr/bin/env bash
# Installs the system packages the player and its tests need (Debian 12).
# Idempotent: apt-get runs only when something is missing.
set -euo pipefail

packages=(
    cmake g++ make ninja-build lld pkg-config python3 python3-fonttools
    clang libclang-rt-14-dev
    qtbase5-dev qtbase5-dev-tools qttools5-dev-tools libqt5svg5-dev qtwebengine5-dev
    libqt5networkauth5-dev libqt5charts5-dev libqt5opengl5-dev
    libmpv-dev libavformat-dev libavcodec-dev libavutil-dev ffmpeg libssl-dev
    xvfb xauth xdotool libgl1-mesa-dri fonts-liberation2 imagemagick
)

# One query for all of them (a query per package takes seconds on a busy machine, and
# this runs before every start of the player); the lines are matched in the shell.
installed=$'\n'"$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)"$'\n'
missing=()
for p in "${packages[@]}"; do
    if [[ "$installed" != *$'\n'"$p install ok installed"$'\n'* ]]; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
