#!/usr/bin/env bash
# `make fresh-check`: does the README's set-up work on a machine that has nothing but Debian 12? Builds a
# minimal bookworm root with debootstrap in build-fresh/root, clones the project's committed HEAD into it, and in
# a chroot runs the README's two commands: `make test`, then `make run` under a private Xvfb until the splash
# shows (screenshot compared with the splash picture, then the game is ended). Needs root (debootstrap, chroot,
# mounts) and Debian's package mirror. The debootstrapped system (scripts/fresh-root.sh, shared with
# scripts/package-check.sh) is cached as build-fresh/base.tar and unpacked afresh for every check; FRESH_REBUILD=1 bootstraps anew, FRESH_TEST=0 skips `make test` (to try `make run`). The minimal system gets `make` added: the README's
# commands are make commands, and a fresh Debian does not have it (see the report printed at the end).
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
work=$src/${FRESH_BUILD:-build-fresh}
root=$work/root
source "$src/scripts/fresh-root.sh"
begin_check fresh-check "$@"

# ---- a fresh minimal Debian 12 -------------------------------------------------------------------------------
make_base
unpack_root

# ---- the project, as committed --------------------------------------------------------------------------------
git clone --quiet --no-hardlinks "$src" "$root/root/nibbex"
head=$(git -C "$root/root/nibbex" log -1 --format='%h %s')
stamp "cloned HEAD: $head"

# The steps inside the chroot. make run is started in the background under its own Xvfb; once the window is
# up and shows the splash, the game and make are ended by their process ids.
cat >"$root/root/fresh-steps.sh" <<'EOF'
set -euo pipefail
cd /root/nibbex
t0=$(date +%s)
if [ "${FRESH_TEST:-1}" != 0 ]; then
  make test
  echo "FRESH make test passed in $(( $(date +%s) - t0 ))s"
fi

# The X server of the check itself (after `make test` it is installed already).
make deps >/dev/null
fd=/tmp/xvfb-display
Xvfb -displayfd 3 -screen 0 240x320x24 -nolisten tcp 3>"$fd" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$fd" ] && break; sleep 0.1; done
[ -s "$fd" ] || { echo "FRESH Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$fd")" SDL_AUDIODRIVER=dummy
t0=$(date +%s)
make run >/tmp/make-run.log 2>&1 &
runner=$!
shown=""
for _ in $(seq 3600); do  # make run may still have to build everything
  if xdotool search --name '^Nibbex$' >/dev/null 2>&1; then shown=yes; break; fi
  kill -0 "$runner" 2>/dev/null || break
  sleep 0.5
done
status=0
if [ -n "$shown" ]; then
  sleep 1
  import -window root /tmp/splash-shot.png
  colours=$(convert /tmp/splash-shot.png -format '%k' info:)
  differs=$(compare -metric AE -fuzz 4% /tmp/splash-shot.png build/game/images/splash.png null: 2>&1 || true)
  echo "FRESH make run: window after $(( $(date +%s) - t0 ))s, $colours colours, $differs pixels differ from the splash picture"
  if [ "$colours" -lt 16 ] || ! [[ "$differs" =~ ^[0-9]+$ ]] || [ "$differs" -ge 2000 ]; then
    echo "FRESH the window does not show the splash" >&2; status=1
  fi
else
  echo "FRESH make run showed no window" >&2; cat /tmp/make-run.log >&2; status=1
fi
for pid in $(ps -o pid= --ppid "$runner" 2>/dev/null); do kill -KILL "$pid" 2>/dev/null || true; done
kill "$runner" 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
wait 2>/dev/null || true
exit $status
EOF

# ---- run them in the chroot ----------------------------------------------------------------------------------
mount_system
stamp "running make test and make run in the chroot"
set +e
nice -n "${FRESH_NICE:-5}" chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 TERM=dumb FRESH_TEST="${FRESH_TEST:-1}" ${NODE_EXTRA_CA_CERTS:+NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt} \
  /bin/bash /root/fresh-steps.sh 2>&1 | tee "$work/chroot.log"
result=${PIPESTATUS[0]}
set -e
cp "$root/tmp/splash-shot.png" "$work/splash-shot.png" 2>/dev/null || true
unmount_all
stamp "fresh check $([ "$result" -eq 0 ] && echo passed || echo FAILED) (log: $work/chroot.log)"
echo "Note: the minimal system was given 'make' (--include=make); the README's commands start with make."
exit "$result"
