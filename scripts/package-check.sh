#!/usr/bin/env bash
# `make package-check`: the checks a Debian maintainer runs on the package, and does the package, installed with apt
# on a machine that has nothing but Debian 12 and a desktop's X server, give a player the game as tested? Needs
# root (debootstrap, chroots, mounts), Debian's package mirror and a few minutes; not part of `make test`. In turn:
#  - the package built from the tree as it stands (scripts/make-deb.sh), and lintian on it: no error, no warning;
#  - reprotest: the package built twice from copies of the tree, the second time with its build path, time,
#    locale, time zone, umask, file order, host name, kernel, processor count and environment varied, must come out
#    bit for bit the same (diffoscope shows any difference);
#  - the previous version's package, built from this repository's history: the commit before the one that brought
#    debian/changelog's current version, checked out in a scratch clone under a temp folder and built by its own
#    scripts/make-deb.sh (kept in build-fresh/previous/ for that commit); piuparts on a fresh Debian 12 then installs
#    and purges the package, and installs the previous version with apt, upgrades it to this one and purges it,
#    with no file left behind and no error from the maintainer scripts;
#  - on a fresh root of scripts/fresh-root.sh (build-fresh/package-root) with Xvfb and an ordinary user, in a chroot:
#    `apt-get install ./nibbex_*.deb` must bring SDL 1.2's compatibility layer and not the classic library; the game
#    started by the user with --window on a 1024 x 768 desktop must open a window scaled by the largest whole factor
#    that fits, keep its records in the user's ~/.local/share/nibbex/ and name that folder in --help; the launcher,
#    icons, AppStream file and manual page must be there; and `apt-get purge --autoremove nibbex` must leave no file
#    outside /var, /tmp, /home and /run that was not there before the install;
#  - autopkgtest on another fresh root, in a chroot (the `null` testbed: the fresh root is the machine under test):
#    the tests of debian/tests/control on the installed game, headless.
# Every check runs whatever the checks before it found (only a package, this one or the previous, that does not
# build stops it there); the report ends with one line, "package check passed" or "package check FAILED" and the
# checks that failed.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
work=$src/${FRESH_BUILD:-build-fresh}
root=$work/package-root
source "$src/scripts/fresh-root.sh"
begin_check package-check "$@"
bash "$src/scripts/install-deps.sh" piuparts autopkgtest reprotest diffoscope-minimal faketime disorderfs
failed=()
# The scratch clone of the previous version goes on every way out, as the mounts do.
scratch=
trap 'unmount_all; [ -z "$scratch" ] || rm -rf "$scratch"' EXIT
# Says whether the check named $1 passed ($2 is its status), and keeps the name of a failed one.
verdict() {
  if [ "$2" -eq 0 ]; then stamp "$1: passed"; else stamp "$1: FAILED"; failed+=("$1"); fi
}

# ---- the package, and lintian on it ---------------------------------------------------------------------------
stamp "building the package"
JOBS=${JOBS:-2} bash scripts/make-deb.sh "$work/deb" >"$work/package-build.log" 2>&1 ||
  { tail -n 30 "$work/package-build.log" >&2; exit 1; }
deb=$(ls "$work"/deb/nibbex_*.deb)
version=$(dpkg-deb -f "$deb" Version)
status=0
lintian --info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || cat "$work/lintian.log"
verdict "lintian on $(basename "$deb")" "$status"

# ---- two builds, bit for bit the same ---------------------------------------------------------------------------
# Every variation reprotest knows but user_group, which needs a second build account and sudo on the machine that
# runs the check. A difference is shown by diffoscope, its report kept in build-fresh/reprotest/store/.
stamp "reprotest: the package built twice, the second time in a varied build environment"
rm -rf "$work/reprotest"
bash scripts/make-deb.sh --source "$work/reprotest/nibbex-$version"
status=0
(cd "$work/reprotest" && reprotest --vary=-user_group --min-cpus="${JOBS:-2}" --store-dir "$work/reprotest/store" \
  "nibbex-$version" -- null) >"$work/reprotest.log" 2>&1 || status=$?
grep -q '^Reproduction successful' "$work/reprotest.log" || [ "$status" -ne 0 ] || status=1
if [ "$status" -eq 0 ]; then
  sed -n '/^Reproduction successful/,/^However/p' "$work/reprotest.log" | sed '/^However/d; /^=/d; s/^/  /'
else
  tail -n 40 "$work/reprotest.log"
fi
verdict "reprotest: $(basename "$deb") built bit for bit the same twice (log: $work/reprotest.log)" "$status"

# ---- the previous version's package, from the history ------------------------------------------------------------
# The commit that brought the current version into debian/changelog; the one before it holds the previous version.
# A version written in the tree and not yet committed has HEAD before it.
bump=$(git -C "$src" log -n 1 --format=%H -S"nibbex ($version)" -- debian/changelog)
if [ -n "$bump" ]; then
  previous_commit=$(git -C "$src" rev-parse "$bump^")
else
  previous_commit=$(git -C "$src" rev-parse HEAD)
fi
previous=$work/previous
if [ "$(cat "$previous/commit" 2>/dev/null)" != "$previous_commit" ] || ! compgen -G "$previous/nibbex_*.deb" >/dev/null
then
  stamp "building the previous version's package from commit ${previous_commit:0:12} in a scratch clone"
  rm -rf "$previous"
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/nibbex-previous.XXXXXX")
  git clone --quiet --shared --no-checkout "$src" "$scratch/src"
  git -C "$scratch/src" checkout --quiet --detach "$previous_commit"
  (cd "$scratch/src" && JOBS=${JOBS:-2} bash scripts/make-deb.sh "$scratch/deb") >"$work/previous-build.log" 2>&1 ||
    { tail -n 30 "$work/previous-build.log" >&2; exit 1; }
  mkdir -p "$previous"
  mv "$scratch"/deb/nibbex_*.deb "$previous/"
  rm -rf "$scratch"
  scratch=
  # A flat apt repository of the one package, which piuparts's chroot sees at the same path.
  (cd "$previous" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null)
  echo "$previous_commit" >"$previous/commit"
fi
previous_deb=$(ls "$previous"/nibbex_*.deb)
previous_version=$(dpkg-deb -f "$previous_deb" Version)
dpkg --compare-versions "$previous_version" lt "$version" ||
  { echo "the previous version $previous_version is not older than $version" >&2; exit 1; }
stamp "the previous version: $previous_version, from commit ${previous_commit:0:12}"

# ---- piuparts: install and purge, upgrade from the previous version and purge -----------------------------------
make_base
# piuparts unpacks a gzipped tarball: the same minimal Debian 12 as base.tar.
if [ ! -s "$work/base.tgz" ] || [ "$work/base.tar" -nt "$work/base.tgz" ]; then
  gzip -1 -c "$work/base.tar" >"$work/base.tgz.new" && mv "$work/base.tgz.new" "$work/base.tgz"
fi
stamp "piuparts: $(basename "$deb") installed and purged, and $previous_version upgraded to it and purged"
status=0
rm -f "$work/piuparts.log"  # piuparts adds to a log it finds
piuparts --basetgz "$work/base.tgz" --distribution "$suite" --mirror "$mirror main" --bindmount "$previous" \
  --extra-repo "deb [trusted=yes] file://$previous ./" --log-file "$work/piuparts.log" "$deb" >/dev/null 2>&1 ||
  status=$?
# piuparts skips the upgrade test, and passes, when apt knows no earlier nibbex: both tests must have run.
{ grep -q 'PASS: Installation and purging test' "$work/piuparts.log" &&
  grep -q 'PASS: Installation, upgrade and purging tests' "$work/piuparts.log" &&
  grep -qF "Unpacking nibbex ($version) over ($previous_version)" "$work/piuparts.log"; } || [ "$status" -ne 0 ] ||
  status=1
# What piuparts found (nothing, when it stopped before its tests: the status says so, not grep's).
{ grep -E 'INFO: (PASS|FAIL)|ERROR:|Unpacking nibbex' "$work/piuparts.log" || true; } |
  sed 's/^[0-9ms.]* *\(INFO: \)*//; s/^ */  /'
[ "$status" -eq 0 ] || tail -n 40 "$work/piuparts.log" || true
verdict "piuparts: installed and purged, upgraded from $previous_version (log: $work/piuparts.log)" "$status"

# ---- a fresh system to install it on ------------------------------------------------------------------------------
unpack_root
cp "$deb" "$root/tmp/"

# The steps inside the chroot. CHECK lines say what was found; any failure makes the status 1.
cat >"$root/tmp/package-steps.sh" <<'EOF'
set -uo pipefail
export DEBIAN_FRONTEND=noninteractive
failures=0
fail() { echo "CHECK FAILED: $*"; failures=$((failures + 1)); }
ok() { echo "CHECK ok: $*"; }
deb=$(ls /tmp/nibbex_*.deb)
player=player home=/home/player

# What a desktop brings before any game: its X server (Xvfb stands in) and the tool that measures a window, and
# a user who plays.
apt-get update -qq || exit 1
apt-get install -y -qq --no-install-recommends xvfb x11-utils >/tmp/desktop-install.log 2>&1 ||
  { tail -n 20 /tmp/desktop-install.log; exit 1; }
useradd --create-home --shell /bin/bash "$player" || exit 1
# Every file, folder and link outside the folders a package may leave things in, and every file's checksum, before
# the game comes.
files() {
  local outside=(\( -path /var -o -path /tmp -o -path /home -o -path /run -o -path /proc -o -path /sys -o -path /dev
    \) -prune -o)
  find / -xdev "${outside[@]}" -printf '%y %p\n' | sort
  find / -xdev "${outside[@]}" -type f -print0 | xargs -0 md5sum | sort -k 2
}
files >/tmp/files-before
accounts() { cut -d: -f1 /etc/passwd /etc/group | sort -u; }
accounts >/tmp/accounts-before

# ---- apt installs the package: SDL 1.2's compatibility layer, never the classic library -----------------------
apt-get install -y -q "$deb" >/tmp/package-install.log 2>&1 || { tail -n 30 /tmp/package-install.log; exit 1; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
installed libsdl1.2-compat-shim && ok "apt installed libsdl1.2-compat-shim" ||
  fail "apt did not install SDL 1.2's compatibility layer (libsdl1.2-compat-shim)"
installed libsdl1.2debian && fail "apt installed the classic SDL 1.2 (libsdl1.2debian)" ||
  ok "the classic SDL 1.2 (libsdl1.2debian) is not installed"
echo "CHECK installed with the game: $(grep -c '^Setting up' /tmp/package-install.log) packages"

# ---- what the package brings for the desktop -------------------------------------------------------------------
for file in /usr/games/nibbex /usr/games/nibbex-mazecheck /usr/share/applications/internal.nibbex.Nibbex.desktop \
  /usr/share/metainfo/internal.nibbex.Nibbex.metainfo.xml /usr/share/icons/hicolor/48x48/apps/nibbex.png \
  /usr/share/icons/hicolor/256x256/apps/nibbex.png /usr/share/man/man6/nibbex.6.gz \
  /usr/share/man/man6/nibbex-mazecheck.6.gz /usr/share/doc/nibbex/copyright; do
  [ -s "$file" ] && ok "$file" || fail "$file is missing"
done

# ---- the game, started by the player on a desktop larger than the game -----------------------------------------
as_player() { runuser -u "$player" -- env -i HOME="$home" PATH=/usr/games:/usr/bin:/bin LANG=C.UTF-8 "$@"; }
help=$(as_player /usr/games/nibbex --help)
grep -qF "are kept in $home/.local/share/nibbex/preferences.ini" <<<"$help" &&
  ok "--help names $home/.local/share/nibbex/" || fail "--help does not name the player's folder: $help"
runs_on=$(grep '^Runs on' <<<"$help")
grep -q 'compatibility layer' <<<"$runs_on" && ok "--help: $runs_on" || fail "--help: ${runs_on:-no word of SDL}"

fd=/tmp/xvfb-display
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fd" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$fd" ] && break; sleep 0.1; done
[ -s "$fd" ] || { echo "Xvfb did not start"; exit 1; }
display=":$(cat "$fd")"
chmod 1777 /tmp/.X11-unix
# The game's own process id, for the signal that ends it: the shell hands its own over to the game.
as_player DISPLAY="$display" sh -c 'echo $$ >/tmp/game.pid; exec /usr/games/nibbex --window' >/tmp/game.log 2>&1 &
runner=$!
for _ in $(seq 100); do [ -s /tmp/game.pid ] && break; sleep 0.1; done
game=$(cat /tmp/game.pid)
size=""
for _ in $(seq 300); do
  info=$(DISPLAY="$display" xwininfo -name Nibbex 2>/dev/null) &&
    size=$(awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }' <<<"$info") && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
# 1024 x 768 holds the 240 x 320 screen twice over, not three times.
[ "$size" = 480x640 ] && ok "the window is 480 x 640, the screen scaled twice" ||
  fail "the window is ${size:-not there}, not 480 x 640"
# The game waits at its splash; a SIGTERM ends it as logging out would, saving the volume and the hall of fame.
kill -TERM "$game" 2>/dev/null
wait "$runner"
status=$?
[ "$status" -eq 0 ] && ok "the game ended with status 0" || fail "the game ended with status $status"
echo "CHECK the game's standard error: $(tr '\n' ' ' </tmp/game.log)"
grep -q 'classic SDL' /tmp/game.log && fail "the game says it runs on the classic SDL 1.2"
records=$home/.local/share/nibbex/preferences.ini
[ -s "$records" ] && [ "$(stat -c %U "$records")" = "$player" ] && grep -q '^hof-0-name=' "$records" &&
  ok "the records are in $records, the player's own" || fail "no records of the player's own in $records"
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null

# ---- purged, nothing of it is left outside /var, /tmp, /home and /run -------------------------------------------
apt-get purge -y -q --autoremove nibbex >/tmp/package-purge.log 2>&1 || { tail -n 30 /tmp/package-purge.log; exit 1; }
files >/tmp/files-after
# The account files change when a dependency adds a system account (dbus's messagebus, say), which Debian keeps on
# purpose after a purge, as piuparts allows: they are left out of the comparison, and the accounts added reported.
account_files='^([0-9a-f]{32}  )?(. )?/etc/(passwd|group|shadow|gshadow)-?$'
left=$(diff <(grep -vE "$account_files" /tmp/files-before) <(grep -vE "$account_files" /tmp/files-after) | grep '^[<>]')
kept=$(comm -13 /tmp/accounts-before <(accounts) | tr '\n' ' ')
[ -n "$kept" ] && echo "CHECK system accounts a dependency added, kept as Debian keeps them: $kept"
[ -z "$left" ] && ok "purged with --autoremove, every file outside /var, /tmp, /home and /run as before the install" ||
  fail "after the purge, files differ from before the install:"$'\n'"$left"
installed libsdl1.2-compat-shim && fail "the purge left SDL 1.2's compatibility layer installed"
exit $((failures > 0))
EOF

# ---- run them in the chroot ----------------------------------------------------------------------------------
# A program in the chroot, with a clean environment and a lower priority than the machine's own work.
in_root() {
  nice -n "${FRESH_NICE:-5}" chroot "$root" /usr/bin/env -i HOME=/root \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM=dumb "$@"
}
mount_system
stamp "installing, playing and purging $(basename "$deb") in the chroot"
set +e
in_root /bin/bash /tmp/package-steps.sh 2>&1 | tee "$work/package-check.log"
status=${PIPESTATUS[0]}
set -e
unmount_all
verdict "installed, played and purged on a fresh Debian 12 (log: $work/package-check.log)" "$status"

# ---- autopkgtest: debian/tests/ on the installed package, in another fresh root ----------------------------------
unpack_root
cp "$deb" "$root/tmp/"
bash scripts/make-deb.sh --source "$root/tmp/nibbex-$version"
cat >"$root/tmp/autopkgtest-steps.sh" <<'STEPS'
set -uo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq || exit 1
apt-get install -y -qq --no-install-recommends autopkgtest >/tmp/autopkgtest-install.log 2>&1 ||
  { tail -n 20 /tmp/autopkgtest-install.log; exit 1; }
# The package given, its tests from the source tree; the testbed is this system itself.
autopkgtest --output-dir /tmp/autopkgtest-out /tmp/nibbex_*.deb /tmp/nibbex-*/ -- null >/tmp/autopkgtest.log 2>&1
status=$?
# The summary: a line for each test, its name and PASS, FAIL or SKIP.
grep -E '^[A-Za-z0-9_.+-]+ +(PASS|FAIL|SKIP|FLAKY)' /tmp/autopkgtest.log | sed 's/^/  /'
[ "$status" -eq 0 ] || tail -n 60 /tmp/autopkgtest.log
exit "$status"
STEPS
mount_system
stamp "autopkgtest: debian/tests/ on $(basename "$deb") installed in a fresh Debian 12"
set +e
in_root /bin/bash /tmp/autopkgtest-steps.sh 2>&1 | tee "$work/autopkgtest-summary.log"
status=${PIPESTATUS[0]}
set -e
cp "$root/tmp/autopkgtest.log" "$work/autopkgtest.log" 2>/dev/null || true
unmount_all
verdict "autopkgtest (log: $work/autopkgtest.log)" "$status"

if ((${#failed[@]})); then
  stamp "package check FAILED: $(printf '%s; ' "${failed[@]}")"
  exit 1
fi
stamp "package check passed"
