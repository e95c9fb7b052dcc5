#!/bin/sh
# Installs the Debian packages Kem needs to build and run (./run). The one list.
# scripts/packages.sh --test installs those and the test tools (./test);
# scripts/packages.sh --unpack-data DIR fetches the data-only packages into DIR instead;
# scripts/packages.sh --packaging installs the packaging tools instead.
set -eu

PACKAGES="
  build-essential cmake ninja-build pkg-config zlib1g-dev
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite qt6-translations-l10n libgl-dev
  fonts-dejavu-core xdg-utils
  wpolish
"

# The tests and benchmarks, the validators of the installed tree, a display for the
# screenshots, certificates for the TLS tests, and systemd's check of the server's unit.
TEST_PACKAGES="
  libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream shared-mime-info xvfb
  openssl systemd
"

# For the package and the server's container (scripts/package.sh, README): the package's
# check and the container tools, installed with --packaging. podman runs containers with
# crun; runc is there for hosts with mixed cgroup versions, which crun refuses.
PACKAGING_PACKAGES="lintian podman runc"

# Wanted for a data file only (the Polish morphological dictionary in a jar): fetched
# with apt-get download and unpacked, not installed, since installing pulls a Java
# runtime and about 140 packages with it.
DATA_PACKAGES="libmorfologik-stemming2-java"

if [ "${1:-}" = "--unpack-data" ]; then
  dir=$2
  mkdir -p "$dir"
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  (cd "$tmp" && apt-get download $DATA_PACKAGES)
  for deb in "$tmp"/*.deb; do dpkg-deb -x "$deb" "$dir"; done
  exit 0
fi

[ "${1:-}" = "--test" ] && PACKAGES="$PACKAGES $TEST_PACKAGES"
[ "${1:-}" = "--packaging" ] && PACKAGES=$PACKAGING_PACKAGES
missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Instaluję pakiety:$missing"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
