#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# build-packages.sh [jobs]: builds the Debian packages from a copy of the checkout's sources
# (every file git does not ignore, as it is now) in build/pkgsrc/ and leaves them in
# build/packages/. With REVISION=<commit> set, the sources are that commit's instead.
# Nothing is written outside build/. The copy keeps its build folder between runs, and a file
# is copied again only when its content changed, so a second run rebuilds only what changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-$(nproc)}
cd "$root"

pkgsrc="$root/build/pkgsrc"
stage="$pkgsrc/stage"
out="$root/build/packages"
rm -rf "$stage"
mkdir -p "$stage"
if [ -n "${REVISION:-}" ]; then
    git archive "$REVISION" | tar -xf - -C "$stage"
else
    git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
        [ -f "$file" ] && printf '%s\0' "$file"
    done | tar --null -T - -cf - | tar -xf - -C "$stage"
fi

version=$(dpkg-parsechangelog -l "$stage/debian/changelog" -S Version)
source=$(dpkg-parsechangelog -l "$stage/debian/changelog" -S Source)
tree="$pkgsrc/$source-$version"
builddir=obj-narzedzia

# Bring the tree in line with the stage, leaving unchanged files (and their times) alone.
mkdir -p "$tree"
(cd "$stage" && find . -type f -print0) | while IFS= read -r -d '' file; do
    if ! cmp -s "$stage/$file" "$tree/$file"; then
        mkdir -p "$(dirname "$tree/$file")"
        cp -p "$stage/$file" "$tree/$file"
        touch "$tree/$file"
    fi
done
(cd "$tree" && find . -path "./$builddir" -prune -o -type f -print0) |
    while IFS= read -r -d '' file; do
        [ -e "$stage/$file" ] || rm -f "$tree/$file"
    done
rm -rf "$stage"
find "$pkgsrc" -maxdepth 1 -type f -delete

(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -b -us -uc -nc)

# The debug symbols go a folder down, so that `apt-get install ./build/packages/*.deb` takes
# the programs only.
rm -rf "$out"
mkdir -p "$out/debug"
mv "$pkgsrc"/*-dbgsym_*.*deb "$pkgsrc"/*.buildinfo "$pkgsrc"/*.changes "$out/debug/" 2>/dev/null || true
mv "$pkgsrc"/*.deb "$out/"
ls -l "$out"
