#!/bin/sh
# test_install.sh BUILD_DIR VERSION: installs the build tree under a temporary DESTDIR
# and checks the tree a desktop expects: programs, desktop entry, icons, AppStream
# data, MIME type, man pages and documents, each passing its own validator.
set -eu
build=$1; version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr > /dev/null
usr="$root/usr"
id=pl.kemgra.Kem
failed=0
fail() { echo "FAILED: $*"; failed=1; }

for file in bin/kem bin/kem-tool \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
    share/icons/hicolor/256x256/apps/$id.png \
    share/man/man6/kem.6.gz share/man/man6/kem-tool.6.gz share/man/pl/man6/kem.6.gz \
    share/doc/kem/README.md share/doc/kem/LICENSE share/doc/kem/copyright; do
  [ -s "$usr/$file" ] || fail "missing $file"
done
[ -x "$usr/bin/kem" ] || fail "bin/kem is not executable"

desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop entry"
grep -q '^Categories=Game;BoardGame;$' "$usr/share/applications/$id.desktop" || fail "categories"
grep -q '^Name\[pl\]=' "$usr/share/applications/$id.desktop" || fail "Polish name"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" || fail "AppStream data"
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$id.metainfo.xml" || fail "release $version"

# The MIME database compiler refuses a broken package file.
update-mime-database "$usr/share/mime" || fail "MIME package"
grep -q '\*\.kemgra' "$usr/share/mime/globs2" 2>/dev/null || fail "game file glob"
for page in "$usr"/share/man/man6/*.gz "$usr"/share/man/pl/man6/*.gz; do
  gzip -t "$page" || fail "$page"
  zgrep -q "Kem $version" "$page" || fail "$page: version"
done

# The installed program answers without a display.
out=$("$usr/bin/kem" --version) || fail "kem --version exit status"
[ "$out" = "Kem $version" ] || fail "kem --version printed '$out'"

exit $failed
