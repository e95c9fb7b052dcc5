#!/bin/sh
# Builds the Debian package from a Release build laid out under /usr, and checks it
# with lintian:
#   scripts/package.sh            -> build-pkg/kem_VERSION_ARCH.deb
# Install it with `sudo apt install ./build-pkg/kem_*.deb`.
set -eu
cd "$(dirname "$0")/.."
scripts/packages.sh
scripts/packages.sh --packaging
# Built with the flags Debian builds its packages with (stack protector, fortified
# calls, full RELRO), and no compiler notes in the programs. CMake reads the flags at
# its first configure only.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS -fno-ident"
scripts/build.sh build-pkg Release -DKEM_TESTS=OFF -DKEM_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr
cd build-pkg
rm -f kem_*.deb
cpack -G DEB > cpack.log || { cat cpack.log; exit 1; }
# Errors and warnings fail the package; what lintian only mentions is shown.
lintian -E -I --pedantic --fail-on error,warning kem_*.deb
ls "$PWD"/kem_*.deb
