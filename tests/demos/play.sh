#!/usr/bin/env bash
# Plays a regression demo back in the real game, unpaced and headless: it must end in step, with status 0 and the
# summary line recorded beside it (NAME.summary). Run by ctest as demo_NAME; scripts/record-demos.sh makes both.
set -euo pipefail
game=$1 demo=$2
expected=$(cat "${demo%.demo}.summary")
status=0
output=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --timedemo "$demo" 2>&1) || status=$?
echo "$output"
if [ "$status" -ne 0 ]; then
  echo "FAIL: $(basename "$demo") played back with status $status. If a rule of play changed on purpose, record the" \
    "demos anew with scripts/record-demos.sh; otherwise a rule changed by mistake." >&2
  exit 1
fi
summary=$(grep '^demo: ' <<<"$output" || true)
if [ "$summary" != "$expected" ]; then
  echo "FAIL: $(basename "$demo") ended with '$summary', recorded as '$expected'" >&2
  exit 1
fi
