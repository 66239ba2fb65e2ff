#!/usr/bin/env bash
# package_test.sh BUILD_DIR VERSION
# Makes the Debian package of the build as it stands (cpack reuses the built program, so this
# costs an install and a compression, not a build) and checks it: its name, that its
# dependencies name the libraries the program loads and the fonts, and that the program it
# unpacks prints its version.
set -euo pipefail
build=$1 version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
deb=$work/dedozo_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work" >&2; echo "FAIL: no $(basename "$deb")" >&2; exit 1; }

info=$(dpkg-deb --info "$deb")
depends=$(printf '%s\n' "$info" | sed -n 's/^ Depends: //p')
[ -n "$depends" ] || fail "the package has no Depends line"
depends_on() {
  case ", $depends" in
    *", $1"[\ ,]* | *", $1") ;;
    *) fail "Depends lacks $1: $depends" ;;
  esac
}
printf '%s\n' "$info" | grep -q "^ Version: $version\$" || fail "the package version is not $version"

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/dedozo
# Every library the program names (its NEEDED entries; the rest come with those) is from a
# package it depends on ...
for soname in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  library=$(ldd "$program" | awk -v name="$soname" '$1 == name && $3 ~ /^\// { print $3 }')
  [ -n "$library" ] || { fail "$soname is not found"; continue; }
  owner=$(dpkg -S "$(readlink -f "$library")" 2>/dev/null || dpkg -S "$library" 2>/dev/null || true)
  [ -n "$owner" ] || { fail "no package owns $library"; continue; }
  depends_on "${owner%%:*}"
done
# ... among them those of the screen, the text and the game-over picture; and the fonts, which
# no tool can find.
for package in libsdl2-2.0-0 libfreetype6 libfontconfig1 libjpeg62-turbo fonts-liberation fonts-wine fonts-wqy-microhei; do
  depends_on "$package"
done
[ -f "$work/root/usr/share/applications/org.dedozo.Dedozo.desktop" ] || fail "no menu entry in the package"
[ -f "$work/root/usr/share/icons/hicolor/256x256/apps/dedozo.png" ] || fail "no icon in the package"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version) || fail "the unpacked program failed"
[ "$out" = "dedozo $version" ] || fail "the unpacked program printed '$out'"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package $(basename "$deb") depends on: $depends"
