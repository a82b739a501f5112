# `make deb` as a test: the package built the Debian way (scripts/make-deb.sh) into OUT, its files against a small
# table of Debian's folders for games, and lintian on it, which must report no error and no warning. Exits 77
# (skipped) where the Debian packaging tools are not installed. Arguments: the source folder, OUT.
set -euo pipefail
source=$1 out=$2
for tool in dpkg-buildpackage dh lintian; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
mkdir -p "$out"
JOBS=${JOBS:-2} bash "$source/scripts/make-deb.sh" "$out" >"$out/build.log" 2>&1 ||
  { tail -n 40 "$out/build.log" >&2; echo "FAIL: the package did not build (all of it in $out/build.log)" >&2; exit 1; }
deb=$(ls "$out"/nibbex_*.deb)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The programs in /usr/games, their pictures and sounds in /usr/share/games/nibbex, the rest where the desktop
# looks for it; every one a pattern at least one of the package's files must match.
contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|')
for pattern in /usr/games/nibbex /usr/games/nibbex-mazecheck "/usr/share/games/nibbex/images/*.png" \
  "/usr/share/games/nibbex/sounds/*.wav" "/usr/share/applications/*.desktop" "/usr/share/metainfo/*.metainfo.xml" \
  /usr/share/icons/hicolor/256x256/apps/nibbex.png /usr/share/man/man6/nibbex.6.gz \
  /usr/share/man/man6/nibbex-mazecheck.6.gz /usr/share/doc/nibbex/copyright; do
  found=0
  while IFS= read -r file; do
    # shellcheck disable=SC2053  # a glob pattern
    [[ $file == $pattern ]] && found=1 && break
  done <<<"$contents"
  [ "$found" = 1 ] || fail "the package holds nothing as $pattern"
done
grep -q '^/usr/bin/\|^/usr/local/' <<<"$contents" && fail "the package installs outside Debian's folders for games"
# SDL 1.2's compatibility layer by its own name: the dependency worked out from the library's symbols names the
# classic SDL 1.2 (libsdl1.2debian), which apt would install on a system that has neither.
depends=$(dpkg-deb -f "$deb" Depends)
tr ',' '\n' <<<"$depends" | grep -qE '^ *libsdl1\.2-compat-shim( \(>= [0-9.]+\))? *$' ||
  fail "the dependencies leave apt free to choose the classic SDL 1.2: $depends"

# Free for any distribution to carry and anyone to build on: the MIT licence (Expat, as Debian names it) on
# every file.
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/nibbex/copyright)
grep -qx 'License: Expat' <<<"$copyright" && ! grep -qiE 'rights (are )?reserved|^License: [^E]' <<<"$copyright" ||
  fail "the package is not under the MIT licence alone: $copyright"

# Lintian's every tag at warning level or above fails; what it says is shown in full.
lintian --info --fail-on error,warning "$deb" >"$out/lintian.txt" 2>&1 || { cat "$out/lintian.txt" >&2; fail "lintian"; }

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$deb"): built, in Debian's folders for games, lintian clean"
