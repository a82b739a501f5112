#!/usr/bin/env bash
# `make package-check`: does the Debian package, installed with apt on a machine that has nothing but Debian 12 and
# a desktop's X server, give a player the game as tested? Builds the package from the tree as it stands
# (scripts/make-deb.sh), unpacks the fresh root of scripts/fresh-root.sh into build-fresh/package-root, adds Xvfb
# for the desktop and an ordinary user, then in a chroot: `apt-get install ./nibbex_*.deb` must bring SDL 1.2's
# compatibility layer and not the classic library; the game started by the user with --window on a 1024 x 768
# desktop must open a window scaled by the largest whole factor that fits, keep its records in the user's
# ~/.local/share/nibbex/ and name that folder in --help; the launcher, icons, AppStream file and manual page must be
# there; and `apt-get purge --autoremove nibbex` must leave no file outside /var, /tmp, /home and /run that was not
# there before the install. Needs root (debootstrap, chroot, mounts), Debian's package mirror and a few minutes;
# not part of `make test`. The report ends with one line, "package check passed" or "package check FAILED".
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
work=$src/${FRESH_BUILD:-build-fresh}
root=$work/package-root
source "$src/scripts/fresh-root.sh"
begin_check package-check "$@"

# ---- the package, and a fresh system to install it on ---------------------------------------------------------
stamp "building the package"
JOBS=${JOBS:-2} bash scripts/make-deb.sh "$work/deb" >"$work/package-build.log" 2>&1 ||
  { tail -n 30 "$work/package-build.log" >&2; exit 1; }
deb=$(ls "$work"/deb/nibbex_*.deb)
make_base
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
mount_system
stamp "installing, playing and purging $(basename "$deb") in the chroot"
set +e
nice -n "${FRESH_NICE:-5}" chroot "$root" /usr/bin/env -i HOME=/root \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM=dumb \
  /bin/bash /tmp/package-steps.sh 2>&1 | tee "$work/package-check.log"
result=${PIPESTATUS[0]}
set -e
unmount_all
stamp "package check $([ "$result" -eq 0 ] && echo passed || echo FAILED) (log: $work/package-check.log)"
exit "$result"
