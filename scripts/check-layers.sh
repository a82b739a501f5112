#!/usr/bin/env bash
# The game's folders stack: a file includes headers from its own folder or from folders below it, never above.
# This is the order, top first; folders on one line sit side by side and include neither of each other.
# Run by `make test` (as the ctest test "layers"); prints each include that points up or sideways and fails.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

layers=(
  "app"              # main, start-up, the command line, the exit path
  "play"             # the play loop, player, ghosts, frightened timer, play field, level start and order
  "menu"             # the menu pages, buttons, name keyboard, volumes page, hall of fame
  "maze"             # the grid, the maze text parser, built-in mazes, maze files, drawing the maze
  "assets prefs"     # pictures, sounds, the font / the preferences store
  "common"           # types, rectangles, the text copy, folder paths, the play records, screen, fatal error
  "demo"             # recording a sitting and playing it back, and the demo file's bytes
  "platform"         # the desktop's services: clock, events, display, sound player, gamepad
)

declare -A level
for ((i = 0; i < ${#layers[@]}; i++)); do
  for folder in ${layers[i]}; do level[$folder]=$i; done
done

status=0
for folder in "${!level[@]}"; do
  [ -d "$folder" ] || { echo "layers: folder $folder is missing" >&2; status=1; }
done
# Every quoted include of every source file in the game's folders, as file:line:target.
includes=$(find "${!level[@]}" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' /dev/null |
  sed -E 's/^([^:]*):([0-9]+):.*"([^"]+)".*/\1:\2:\3/' || true)
while IFS=: read -r file line target; do
  [ -n "$file" ] || continue
  from=${file%%/*} to=${target%%/*}
  [ "$to" = "$target" ] && continue  # a header beside the file itself
  [ "$to" = "$from" ] && continue
  if [ -z "${level[$to]+set}" ]; then
    echo "$file:$line: includes \"$target\" from $to/, which is not one of the game's folders" >&2
    status=1
  elif [ "${level[$to]}" -le "${level[$from]}" ]; then
    where=above
    [ "${level[$to]}" -eq "${level[$from]}" ] && where=beside
    echo "$file:$line: includes \"$target\" from $to/, a folder $where $from/" >&2
    status=1
  fi
done <<<"$includes"
# SDL's events stay in platform/: above it the game reads its own (platform/events.h), the one seam where input
# can be recorded and played back.
sdl_events='SDL_Event\b|SDL_(KEY|MOUSEBUTTON|JOYBUTTON)(DOWN|UP)|SDL_QUIT\b|SDL_ACTIVEEVENT|SDL_APP[A-Z]+FOCUS|'
sdl_events+='SDL_(Poll|Wait|Push|Peep|Pump)Events?\b|SDL_GetKeyState|SDLK_[A-Za-z0-9_]+|KMOD_'
for folder in "${!level[@]}"; do
  [ "$folder" = platform ] && continue
  if found=$(grep -rnE "$sdl_events" "$folder" --include='*.cpp' --include='*.h'); then
    echo "$found" | sed 's/$/: SDL event names outside platform\//' >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "layers: every include points down, and SDL's events stay in platform/"
exit $status
