#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed game from another folder,
# headless, as a packager's user would; checks the desktop entry, the metadata, the man page and
# the icons with their validators. Usage: install_test.sh CMAKE BUILD_DIR VERSION APP_ID
set -euo pipefail
cmake=$1 build=$2 version=$3 app_id=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

cd "$work"  # anywhere but the build tree
game() { env -u DISPLAY -u WAYLAND_DISPLAY -u TINDLEBOX_ASSETS "$prefix/bin/tindlebox" --prefs "$work/prefs.sqlite" "$@"; }
# A later --prefs wins over the first one.
fail() { echo "install test: $*" >&2; exit 1; }

[[ $(game --version) == "tindlebox $version" ]] || fail "--version says $(game --version)"
game --screenshot shot.png --frames 3 2>/dev/null
[[ $(head -c 8 shot.png | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "no PNG written"
echo dump | game --headless 2>/dev/null | grep -q '"game":"dad11"' || fail "the installed game shows no board"
# The installed assets are the ones in use: without their catalog there is no game to show.
mv "$prefix/share/tindlebox/assets/Games/Catalog.json" "$work/"
echo dump | game --headless --prefs "$work/fresh.sqlite" 2>/dev/null | grep -q '"columns":0' ||
  fail "the game did not use its installed assets"
mv "$work/Catalog.json" "$prefix/share/tindlebox/assets/Games/"

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
report=$(appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml") ||
  fail "the metadata does not validate: $report"
grep -qE '^[EWIP]:' <<<"$report" && fail "the metadata validates with remarks: $report"
gzip -t "$prefix/share/man/man6/tindlebox.6.gz"
for size in 16 24 32 48 64 128 256 512; do
  [[ -s $prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png ]] || fail "no ${size}px icon"
done
echo "installed and ran from $prefix"
