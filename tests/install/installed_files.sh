# What `make install` brings: an install into a scratch DESTDIR under a prefix of its own, its files against the
# table below (nothing missing, nothing else), the launcher, the metadata and the manual pages each passed by its
# own checker with warnings counted as failures, the icons at the sizes their folders name, one version
# everywhere, and the installed game finding its pictures there and its records in the player's home.
# Arguments: the build folder, the source folder.
set -euo pipefail
build=$1 source=$2
root=$(mktemp -d /tmp/nibbex-install-XXXXXX)
trap 'rm -rf "$root"' EXIT
prefix=/opt/nibbex-test  # any prefix: the game finds its folders from its own file
DESTDIR=$root/dest cmake --install "$build" --prefix "$prefix" >/dev/null
tree=$root/dest$prefix
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# ---- the files: every row names at least one installed file, every installed file falls under a row ----------
id=internal.nibbex.Nibbex
icon_sizes=(16 32 48 64 128 256)
table=(
  bin/nibbex
  bin/nibbex-mazecheck
  "share/nibbex/images/*.png"
  "share/nibbex/sounds/*.wav"
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/man/man6/nibbex.6
  share/man/man6/nibbex-mazecheck.6
)
for size in "${icon_sizes[@]}"; do table+=("share/icons/hicolor/${size}x$size/apps/nibbex.png"); done
installed=$(cd "$tree" && find . -type f -o -type l | sed 's|^\./||' | sort)
for row in "${table[@]}"; do
  found=0
  while IFS= read -r file; do
    # shellcheck disable=SC2053  # the row is a glob pattern
    [[ $file == $row ]] && found=1 && break
  done <<<"$installed"
  [ "$found" = 1 ] || fail "nothing installed as $row"
done
while IFS= read -r file; do
  matched=0
  for row in "${table[@]}"; do
    # shellcheck disable=SC2053
    [[ $file == $row ]] && matched=1 && break
  done
  [ "$matched" = 1 ] || fail "$file is installed but not in the table"
done <<<"$installed"
for kind in images sounds; do  # every picture and sound of the build, and nothing else under share/nibbex
  diff <(cd "$build/game/$kind" && ls) <(cd "$tree/share/nibbex/$kind" && ls) >/dev/null ||
    fail "share/nibbex/$kind does not hold the build's $kind"
done
[ -x "$tree/bin/nibbex" ] && [ -x "$tree/bin/nibbex-mazecheck" ] || fail "a program is not executable"
echo "installed files: $(wc -l <<<"$installed"), as the table has them"

# ---- each file by its checker: a warning is a failure ---------------------------------------------------------
out=$(desktop-file-validate "$tree/share/applications/$id.desktop" 2>&1) && [ -z "$out" ] ||
  fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net "$tree/share/metainfo/$id.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate: $out"
# Free software under the MIT licence, and no address the project does not have: a placeholder under `example`
# would show in a software centre as a broken link.
grep -q '<project_license>MIT</project_license>' "$tree/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata does not give the game's licence, MIT"
out=$(grep -n 'example' "$tree/share/metainfo/$id.metainfo.xml" "$tree/share/applications/$id.desktop") &&
  fail "a placeholder address: $out"
grep -q '^Exec=nibbex --window$' "$tree/share/applications/$id.desktop" || fail "the launcher does not ask for a window"
grep -q '^Categories=Game;ArcadeGame;$' "$tree/share/applications/$id.desktop" || fail "the launcher is not an arcade game"
for page in nibbex nibbex-mazecheck; do
  out=$(groff -ww -z -man -Tutf8 "$tree/share/man/man6/$page.6" 2>&1) && [ -z "$out" ] || fail "groff on $page.6: $out"
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$tree/share/man/man6/$page.6" 2>&1 >/dev/null) &&
    [ -z "$out" ] || fail "man --warnings on $page.6: $out"
done
# The game's manual page names what the game reads: each of its options, its keys, its files, its variables.
for word in --fullscreen --window --scale --record --playdemo --timedemo --export-records --import-records --help \
  --version F11 Escape preferences.ini \
  map21 XDG_DATA_HOME HOME DISPLAY SDL12COMPAT_SCALE_METHOD; do
  man -l "$tree/share/man/man6/nibbex.6" 2>/dev/null | grep -q -- "$word" || fail "the manual page does not name $word"
done
for size in "${icon_sizes[@]}"; do
  got=$(identify -format '%wx%h %[channels]' "$tree/share/icons/hicolor/${size}x$size/apps/nibbex.png")
  [[ $got == "${size}x$size srgba"* ]] || fail "the ${size}x$size icon is $got"
done

# ---- one version: the game's, the metadata's latest release, both manual pages, the package's changelog --------
version=$("$tree/bin/nibbex" --version | sed 's/^Nibbex //')
[ "$("$tree/bin/nibbex-mazecheck" --version | awk '{ print $NF }')" = "$version" ] || fail "nibbex-mazecheck's version"
grep -q "<release version=\"$version\"" "$tree/share/metainfo/$id.metainfo.xml" || fail "the metadata's release is not $version"
for page in nibbex nibbex-mazecheck; do
  grep -q "^\.TH .* \"Nibbex $version\"" "$tree/share/man/man6/$page.6" || fail "$page.6 is not of version $version"
done
head -n 1 "$source/debian/changelog" | grep -q "^nibbex ($version) " || fail "debian/changelog does not start at $version"

# ---- the installed game: its pictures in the share folder, its records in the player's home -------------------
help=$(env -u XDG_DATA_HOME HOME="$root/home" "$tree/bin/nibbex" --help)
grep -qF "Pictures are read from $tree/share/nibbex/images and sounds from $tree/share/nibbex/sounds." <<<"$help" ||
  fail "--help does not name the installed pictures: $help"
grep -qF "are kept in $root/home/.local/share/nibbex/preferences.ini (the folder is made on the first save)." \
  <<<"$help" || fail "--help does not name the player's folder: $help"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "the install brings every file of the table, each valid, of version $version"
