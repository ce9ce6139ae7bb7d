#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# build-packages.sh [jobs]: builds the Debian packages from a copy of the checkout's sources
# (every file git does not ignore) in build/pkgsrc/ and leaves them in build/packages/. Nothing is written outside build/.
# The copy keeps its build folder between runs, so a second run rebuilds only what changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-$(nproc)}
cd "$root"

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
source=$(dpkg-parsechangelog -l debian/changelog -S Source)
pkgsrc="$root/build/pkgsrc"
tree="$pkgsrc/$source-$version"
out="$root/build/packages"

# A fresh copy of the sources beside the kept build folder; tar keeps their times, so
# unchanged sources are not compiled again.
mkdir -p "$tree"
find "$tree" -mindepth 1 -maxdepth 1 ! -name obj-narzedzia -exec rm -rf {} +
find "$pkgsrc" -maxdepth 1 -type f -delete
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
    [ -f "$file" ] && printf '%s\0' "$file"
done | tar --null -T - -cf - | tar -xf - -C "$tree"

(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -b -us -uc -nc)

rm -rf "$out"
mkdir -p "$out"
mv "$pkgsrc"/*.deb "$out/"
mv "$pkgsrc"/*.ddeb "$pkgsrc"/*.buildinfo "$pkgsrc"/*.changes "$out/" 2>/dev/null || true
ls -l "$out"
