#!/bin/sh
# Builds the Debian package from a Release build laid out under /usr, and checks it
# with lintian:
#   scripts/package.sh            -> build-pkg/kem_VERSION_ARCH.deb
# Install it with `sudo apt install ./build-pkg/kem_*.deb`.
set -eu
cd "$(dirname "$0")/.."
scripts/packages.sh
scripts/packages.sh --packaging
scripts/build.sh build-pkg Release -DKEM_TESTS=OFF -DKEM_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr
cd build-pkg
rm -f kem_*.deb
cpack -G DEB > cpack.log || { cat cpack.log; exit 1; }
lintian --info kem_*.deb || true
ls "$PWD"/kem_*.deb
