#!/usr/bin/env bash
# install_test.sh BUILD_DIR VERSION SIZE...
# Installs the build into a temporary prefix and checks what a desktop finds there: the menu
# entry and the AppStream description validate, the icon is in the theme at every SIZE and of
# that size, and the installed program answers its command line without a display.
set -euo pipefail
build=$1 version=$2
shift 2
sizes=("$@")

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null

app_id=org.dedozo.Dedozo
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
program=$prefix/bin/dedozo

[ -x "$program" ] || fail "no program at bin/dedozo"
[ -f "$desktop" ] || fail "no menu entry at share/applications/$app_id.desktop"
[ -f "$metainfo" ] || fail "no AppStream file at share/metainfo/$app_id.metainfo.xml"

if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the menu entry"
  grep -qx 'Exec=dedozo' "$desktop" || fail "the menu entry does not start dedozo"
  grep -qx 'Icon=dedozo' "$desktop" || fail "the menu entry does not name the icon dedozo"
  grep -q '^Categories=.*Game;' "$desktop" || fail "the menu entry is not in the Game category"
  grep -q '^Name\[zh_CN\]=' "$desktop" || fail "the menu entry has no Chinese name"
fi
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" >"$prefix/appstream.log" 2>&1 ||
    { cat "$prefix/appstream.log" >&2; fail "appstreamcli refuses the AppStream file"; }
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream release is not $version"
  grep -q '<image>[^<]*/docs/screenshot.png</image>' "$metainfo" || fail "the AppStream file has no screenshot"
fi

for size in "${sizes[@]}"; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/dedozo.png
  if [ ! -f "$icon" ]; then
    fail "no icon at ${size}x${size}"
    continue
  fi
  description=$(file -b "$icon")
  case "$description" in
    "PNG image data, $size x $size, 8-bit/color RGBA"*) ;;
    *) fail "icon ${size}x${size} is: $description" ;;
  esac
done
found_sizes=$(find "$prefix/share/icons/hicolor" -name dedozo.png | wc -l)
[ "$found_sizes" -eq "${#sizes[@]}" ] || fail "$found_sizes icons installed, expected ${#sizes[@]}"

if [ -x "$program" ]; then
  # No display: the answers must not need one.
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version) || fail "--version failed"
  [ "$out" = "dedozo $version" ] || fail "--version printed '$out'"
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help | grep -q -- '--scale N' || fail "--help shows no usage"
  set +e
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --no-such-option 2>&1 >/dev/null)
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "an unknown option exits with $status, not 2"
  case "$err" in
    *"unknown option '--no-such-option'"*"usage: dedozo"*) ;;
    *) fail "an unknown option printed on standard error: $err" ;;
  esac
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installed files are complete and valid"
