#!/usr/bin/env bash
# Builds the Debian package of Tavolin from this tree with Debian's own tools
# (dpkg-buildpackage, debhelper): build/deb/tavolin_VERSION_ARCH.deb. The tree is copied to
# build/deb/ first, since dpkg-buildpackage builds inside the source and writes its results
# beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

version=$(dpkg-parsechangelog --show-field Version)
out=build/deb
source_copy="$out/tavolin-$version"
rm -rf "$out"
mkdir -p "$source_copy"
tar --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$source_copy"
# CMake takes the compiler launcher from the environment, so a rebuild reuses what the cache
# keeps without the package's own rules knowing about it. debhelper gives the build a home of
# its own, so the cache is named outright, or each build would start an empty one there.
if command -v ccache > /dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache
    CCACHE_DIR=$(ccache --get-config cache_dir)
    export CCACHE_DIR
fi
(cd "$source_copy" && dpkg-buildpackage -b -uc -us --jobs-try=auto)
rm -rf "$source_copy"
ls "$out"/tavolin_"$version"_*.deb
