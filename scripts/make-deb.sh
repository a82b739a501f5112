#!/usr/bin/env bash
# Builds the Debian package the Debian way (debian/, dpkg-buildpackage -b -us -uc) from a copy of the source, so
# that nothing of the package's build lands in the tree; the .deb files, .buildinfo and .changes end up in the
# folder given (build-deb/ by `make deb`). JOBS (default 2) bounds the build's parallel jobs. With --source DIR it
# only makes that copy, in DIR: scripts/package-check.sh gives it to reprotest and autopkgtest.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
# The tree as it stands, less build folders, version control and what a package build run in place leaves.
copy_tree() {
  mkdir -p "$1"
  tar -C "$source" --exclude='./build*' --exclude=./.git --exclude='./obj-*' --exclude=./debian/.debhelper \
    --exclude=./debian/nibbex --exclude=./debian/files --exclude='./debian/*.substvars' \
    --exclude=./debian/debhelper-build-stamp -cf - . | tar -C "$1" -xf -
}
if [ "${1:-}" = --source ]; then
  copy_tree "$(realpath -m "${2:?usage: make-deb.sh --source DIR}")"
  exit 0
fi
out=$(realpath -m "${1:-$source/build-deb}")
version=$(sed -n 's/.*kVersion = "\(.*\)";.*/\1/p' "$source/common/version.h")
work=$out/src/nibbex-$version

rm -rf "$out/src" "$out"/nibbex*.deb "$out"/nibbex*.ddeb "$out"/nibbex_*.buildinfo "$out"/nibbex_*.changes
copy_tree "$work"
(cd "$work" && dpkg-buildpackage -b -us -uc -J"${JOBS:-2}")
find "$out/src" -maxdepth 1 -type f -name 'nibbex*' -exec mv -t "$out" {} +
rm -rf "$out/src"
echo "Built:"
ls -1 "$out"/nibbex*.deb
