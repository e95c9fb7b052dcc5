#!/bin/sh
# test_install.sh BUILD_DIR VERSION: installs the build tree under a temporary DESTDIR
# and checks the tree a desktop expects: programs, desktop entry, icons, AppStream
# data, MIME type, man pages and documents, each passing its own validator; and the
# server's programs, unit and settings.
set -eu
build=$1; version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr > /dev/null
usr="$root/usr"
id=pl.kemgra.Kem
failed=0
fail() { echo "FAILED: $*"; failed=1; }

for file in games/kem games/kem-tool libexec/kem/make-game-list \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
    share/icons/hicolor/256x256/apps/$id.png \
    share/man/man6/kem.6.gz share/man/man6/kem-tool.6.gz share/man/pl/man6/kem.6.gz \
    share/doc/kem/README.md share/doc/kem/copyright share/doc/kem/changelog.gz; do
  [ -s "$usr/$file" ] || fail "missing $file"
done
[ -x "$usr/games/kem" ] || fail "games/kem is not executable"
[ ! -e "$usr/bin" ] || fail "programs in bin/: $(ls "$usr/bin")"
gzip -t "$usr/share/doc/kem/changelog.gz" || fail "changelog"
zcat "$usr/share/doc/kem/changelog.gz" | head -1 | grep -q "^kem ($version)" || fail "changelog: version"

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
out=$("$usr/games/kem" --version) || fail "kem --version exit status"
[ "$out" = "Kem $version" ] || fail "kem --version printed '$out'"

# Everything lies under the prefix, so installing needs no root.
[ "$(ls -A "$root")" = usr ] || fail "installed outside the prefix: $(ls -A "$root")"

# The server, where the build has one: its files, a unit systemd reads without a
# complaint, and the game list its first start makes.
if [ -x "$build/kem-serwer" ]; then
  for file in games/kem-serwer libexec/kem/kem-tool-client share/man/man6/kem-serwer.6.gz \
      lib/systemd/system/kem-serwer.service share/doc/kem/examples/Containerfile \
      share/doc/kem/examples/kem-serwer.default; do
    [ -s "$usr/$file" ] || fail "missing $file"
  done
  "$usr/games/kem-serwer" --help > /dev/null || fail "kem-serwer --help exit status"
  # kem-tool finds its network player where the package puts it.
  ! "$usr/games/kem-tool" client 2>&1 | grep -q "not found" || fail "kem-tool client: its program is not found"
  # The programs the unit runs are installed under the temporary root, not in /usr: systemd
  # may say only that, of programs the root has.
  systemd-analyze verify --man=no "$usr/lib/systemd/system/kem-serwer.service" > "$root/verify" 2>&1 || true
  while read -r line; do
    case $line in
      *"Command /"*" is not executable"*)
        command=${line#*Command }; command=${command%% is not*}
        [ -x "$root$command" ] || fail "the unit runs $command, which is not installed" ;;
      *) fail "unit: $line" ;;
    esac
  done < "$root/verify"
fi
# kem-tool finds the game database's program where the package puts it.
if [ -x "$build/kem-tool-stats" ]; then
  [ -s "$usr/libexec/kem/kem-tool-stats" ] || fail "missing libexec/kem/kem-tool-stats"
  out=$("$usr/games/kem-tool" stats --db "$root/gry.sqlite" --add "$root/brak.kemgra" 2>&1) && fail "kem-tool stats --add of no game"
  case $out in *"not found"*) fail "kem-tool stats: its program is not found" ;; esac
  "$usr/games/kem-tool" stats --db "$root/gry.sqlite" --json | grep -q '"games": 0' || fail "kem-tool stats --json"
fi

# The game list and its caches, made by the program the package runs; kept while its
# sources stay, made again when one changes.
printf 'pies\nkot\nżaba\nŻaba\nab1\n' > "$root/slowa.txt"
list="$root/lista/slowa-win.txt"
mkdir "$root/lista"
make_list() { "$usr/libexec/kem/make-game-list" "$list" "$root/brak.jar" "$root/slowa.txt" > /dev/null; }
make_list || fail "make-game-list exit status"
[ "$(cat "$list" 2>/dev/null)" = "$(printf 'kot\npies\n\277aba')" ] || fail "game list: $(cat "$list")"
[ -s "$list.kemwords" ] && [ -s "$list.kemgraph" ] || fail "game list caches"
grep -q "^Kem $version" "$list.zrodla" || fail "game list sources: $(cat "$list.zrodla")"
echo kot > "$list"
make_list
[ "$(cat "$list")" = kot ] || fail "a game list whose sources stayed was made again"
printf 'kot\nmysz\n' > "$root/slowa.txt"
make_list
[ "$(cat "$list")" = "$(printf 'kot\nmysz')" ] || fail "a changed word list was not made again: $(cat "$list")"

exit $failed
