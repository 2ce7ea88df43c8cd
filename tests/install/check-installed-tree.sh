#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user or a packager gets there:
# every file in its place, the validators, the MIME type as the desktop compiles it, the icon
# sizes, man pages that render cleanly, and both programs answering --help and --version with
# no display at all.
# Usage: check-installed-tree.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
staging=$(mktemp -d)
user=$(mktemp -d)
trap 'rm -rf "$staging" "$user"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# As a packager stages it: only the project's own files, no database of the desktop.
DESTDIR=$staging cmake --install "$build" --prefix /usr >/dev/null
prefix=$staging/usr

expected=(
  bin/macularium
  bin/macularium-cli
  share/applications/org.macularium.Macularium.desktop
  share/doc/macularium/changelog.gz
  share/doc/macularium/copyright
  share/doc/macularium/html/dialogy.html
  share/doc/macularium/html/klavesnice.html
  share/doc/macularium/html/kresba.html
  share/doc/macularium/html/napoveda.html
  share/doc/macularium/html/obsah.html
  share/doc/macularium/html/soubory.html
  share/doc/macularium/html/vyhodnoceni.html
  share/icons/hicolor/128x128/apps/org.macularium.Macularium.png
  share/icons/hicolor/256x256/apps/org.macularium.Macularium.png
  share/icons/hicolor/48x48/apps/org.macularium.Macularium.png
  share/icons/hicolor/64x64/apps/org.macularium.Macularium.png
  share/icons/hicolor/scalable/apps/org.macularium.Macularium.svg
  share/macularium/obsrvs.dat
  share/man/man1/macularium-cli.1.gz
  share/man/man1/macularium.1.gz
  share/metainfo/org.macularium.Macularium.metainfo.xml
  share/mime/packages/macularium.xml
)
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
if [ "$actual" != "$wanted" ]; then
  diff <(echo "$wanted") <(echo "$actual") >&2 || true
  fail "the installed files differ from the list (< expected, > installed)"
fi
for program in macularium macularium-cli; do
  [ -x "$prefix/bin/$program" ] || fail "$program is not executable"
done

desktop-file-validate "$prefix/share/applications/org.macularium.Macularium.desktop" \
  | grep -v 'contains more than one main category' | grep . && fail "desktop entry" || true
appstreamcli validate --no-net "$prefix/share/metainfo/org.macularium.Macularium.metainfo.xml" \
  >/dev/null || fail "AppStream metainfo"
grep -qx 'License: GPL-3.0-or-later\|SPDX-License-Identifier: GPL-3.0-or-later' \
  "$prefix/share/doc/macularium/copyright" || fail "no SPDX line in the copyright file"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
  "$prefix/share/metainfo/org.macularium.Macularium.metainfo.xml" || fail "metainfo licence"
desktop="$prefix/share/applications/org.macularium.Macularium.desktop"
for line in 'Exec=macularium %F' 'Categories=Education;Science;Astronomy;' \
  'MimeType=application/x-macularium-zor;' 'StartupWMClass=macularium' \
  'Icon=org.macularium.Macularium'; do
  grep -qxF "$line" "$desktop" || fail "desktop entry lacks $line"
done
grep -q '^Name\[cs\]=' "$desktop" && grep -q '^Comment\[cs\]=' "$desktop" \
  || fail "desktop entry lacks the Czech name or comment"

# The MIME database as the desktop builds it: the glob in any case and both signatures.
mime=$(mktemp -d)
cp -r "$prefix/share/mime" "$mime/"
XDG_DATA_DIRS=$mime update-mime-database "$mime/mime" 2>&1 | grep . && fail "update-mime-database complained" || true
grep -q '^50:application/x-macularium-zor:\*\.zor$' "$mime/mime/globs2" \
  || fail "no case-insensitive *.zor glob"
grep -qa 'ZOR5' "$mime/mime/magic" && grep -qa 'ZOR4' "$mime/mime/magic" \
  || fail "the signatures are not in the magic"
rm -rf "$mime"

# Straight into a user's prefix: that prefix's MIME and desktop databases know the .zor files.
cmake --install "$build" --prefix "$user" >/dev/null
grep -q '^50:application/x-macularium-zor:\*\.zor$' "$user/share/mime/globs2" \
  || fail "the user's MIME database was not updated"
grep -qx 'application/x-macularium-zor=org.macularium.Macularium.desktop;' \
  "$user/share/applications/mimeinfo.cache" || fail "the user's desktop database was not updated"

# PNG width and height are big-endian words at bytes 16 and 20.
for size in 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/org.macularium.Macularium.png"
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
  width=$(( (w0 << 24) | (w1 << 16) | (w2 << 8) | w3 ))
  height=$(( (h0 << 24) | (h1 << 16) | (h2 << 8) | h3 ))
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "icon $size is ${width}x${height}"
done

for page in "$prefix"/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
  zgrep -q '^\.SH NAME' "$page" || fail "$page has no NAME"
done

# Help and version without a display: nothing may try to reach one.
version=$(sed -n 's/^project(Macularium VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
for program in macularium macularium-cli; do
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --help)
  [[ "$help" == "Použití: $program "* ]] || fail "$program --help: $help"
  shown=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --version)
  [ "$shown" = "$program $version" ] || fail "$program --version: $shown"
done

# Installed again over a list of the user's own (what ~/.local/share/macularium holds when the
# prefix is ~/.local), the list stays.
list="$prefix/share/macularium/obsrvs.dat"
grep -q '"Novák" "Ondřejov"' "$list" || fail "the sample observers list is not UTF-8 Czech"
echo '"Šťastná" "Žďár"' >"$list"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ "$(cat "$list")" = '"Šťastná" "Žďár"' ] || fail "an install replaced the user's observers list"

# The installed tool works on a data file.
"$prefix/bin/macularium-cli" report "$source/tests/data/sample.zor" | grep -q . \
  || fail "the installed macularium-cli reports nothing"
echo "installed tree: ${#expected[@]} files as expected"
