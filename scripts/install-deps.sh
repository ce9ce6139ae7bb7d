#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages the build, the tests and the programs need; only missing ones.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libfontconfig-dev
    libjpeg62-turbo-dev libxcb1-dev libxcb-damage0-dev libxcb-randr0-dev libqt6opengl6-dev
    clang libclang-rt-14-dev clang-format
    xvfb xauth xdotool xclip x11-utils imagemagick
    qt6-wayland weston libweston-10-dev qt6ct adwaita-qt6
    fonts-dejavu-core fonts-urw-base35
    curl
    dbus-daemon dbus-bin modemmanager modemmanager-dev
    qt6-translations-l10n libqt6svg6 librsvg2-bin openbox
    lintian desktop-file-utils appstream debhelper dpkg-dev fakeroot
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
