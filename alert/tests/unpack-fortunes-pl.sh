#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# unpack-fortunes-pl.sh <folder>: Debian's fortunes-pl package unpacked into <folder> (its
# files under usr/share/games/fortunes/pl), downloaded once. When the package can't be had (no
# network, no apt) the folder stays absent and the tests that need it skip.
set -u
folder=$1
[ -d "$folder/usr/share/games/fortunes/pl" ] && exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! (cd "$work" && apt-get download fortunes-pl >download.log 2>&1); then
    echo "fortunes-pl not downloaded; its tests will skip: $(tail -n 1 "$work/download.log")"
    exit 0
fi
dpkg-deb -x "$work"/fortunes-pl_*.deb "$work/unpacked" || exit 1
rm -rf "$folder"
mv "$work/unpacked" "$folder"
