#!/usr/bin/env bash
# The game's folders stack as layers.txt lists them: a file includes headers from its own folder or from folders
# below it, never above or beside, and HACKING.md and the README list the same folders in the same order.
# Run by `make test` (as the ctest test "layers"); prints each include that points up or sideways, each SDL event
# name outside platform/, each header or .cpp file whose partner a newcomer could not find, and each list that
# differs from layers.txt, and fails.
# `check-layers.sh --write [SOURCE]` writes HACKING.md's table and the README's drawing from layers.txt first.
set -euo pipefail
write=0
if [ "${1:-}" = --write ]; then
  write=1
  shift
fi
cd "${1:-$(dirname "$0")/..}"

status=0
folders=()     # in the order of layers.txt, top first
declare -A level what
previous=0
while IFS= read -r row || [ -n "$row" ]; do
  case $row in '#'* | '') continue ;; esac
  if ! [[ $row =~ ^([0-9]+)\ +([a-z_]+)\ +([^\;]+)$ ]]; then
    echo "layers.txt: \"$row\" is not a level, a folder and what it holds (without semicolons)" >&2
    status=1
    continue
  fi
  folder=${BASH_REMATCH[2]}
  if [ -n "${level[$folder]+set}" ]; then
    echo "layers.txt: folder $folder is listed twice" >&2
    status=1
    continue
  fi
  level[$folder]=$((10#${BASH_REMATCH[1]}))
  what[$folder]=${BASH_REMATCH[3]}
  if [ "${level[$folder]}" -lt $previous ]; then
    echo "layers.txt: $folder, at level ${level[$folder]}, comes after level $previous: the list goes top first" >&2
    status=1
  fi
  previous=${level[$folder]}
  folders+=("$folder")
done <layers.txt
[ ${#folders[@]} -gt 0 ] || { echo "layers.txt lists no folder" >&2; exit 1; }

for folder in "${folders[@]}"; do
  [ -d "$folder" ] || { echo "layers: folder $folder is missing" >&2; status=1; }
done
# Every quoted include of every source file in the game's folders, as file:line:target.
includes=$(find "${folders[@]}" \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null | sort -z |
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
for folder in "${folders[@]}"; do
  [ "$folder" = platform ] && continue
  if found=$(grep -rnE "$sdl_events" "$folder" --include='*.cpp' --include='*.h'); then
    echo "$found" | sed 's/$/: SDL event names outside platform\//' >&2
    status=1
  fi
done

# A newcomer finds the code behind a header: each header has a .cpp file of its own name, or its opening comment
# names the files that implement it, or says it holds constants or inline functions only; and each .cpp file without
# a header of its own name is named at the top of a header beside it. Exceptions: main, and the page's files, each
# built in place of the desktop's file of the same name (platform/web/).
sources=$(find "${folders[@]}" \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
declare -A opening  # each header's opening comment, on one line
while IFS=$'\t' read -r file comment; do
  opening[$file]=$comment
done < <(grep -E '\.h$' <<<"$sources" | xargs awk 'FNR == 1 { if (NR > 1) print ""; printf "%s\t", FILENAME }
  FNR == 1, !/^\/\// { if (/^\/\//) printf " %s", $0 } END { print "" }')
while IFS= read -r file; do
  base=${file%.*}
  case $file in
    *.h)
      [ -f "$base.cpp" ] && continue
      [[ ${opening[$file]} =~ [a-z_]+\.cpp|(Constants|A\ constant|Inline\ functions)\ only ]] ||
        { echo "$file: no $base.cpp, and its opening comment names no file that implements it" >&2; status=1; }
      ;;
    *.cpp)
      [ -f "$base.h" ] && continue
      [ "$file" = app/main.cpp ] && continue
      [[ $file == platform/web/* ]] && [ -f "platform/${file#platform/web/}" ] && continue
      name=${file##*/}
      for header in "${!opening[@]}"; do
        [ "${header%/*}" = "${file%/*}" ] && [[ " ${opening[$header]} " =~ [^a-z_]${name//./\\.}[^a-z_] ]] && continue 2
      done
      echo "$file: no ${name%.cpp}.h, and no header beside it names it at its top" >&2
      status=1
      ;;
  esac
done <<<"$sources"

# The lists written from layers.txt: one entry a level, its folders side by side.
levels=()  # each level's folders, space-separated, top first
for folder in "${folders[@]}"; do
  if [ "$folder" != "${folders[0]}" ] && [ "${level[$folder]}" -eq "${level[$last]}" ]; then
    levels[-1]+=" $folder"
  else
    levels+=("$folder")
  fi
  last=$folder
done
# Sets `joined` to the words of $2 with $1 between them, each word put through the printf format $3.
join() {
  local word piece
  joined=''
  for word in $2; do
    printf -v piece "$3" "$word"
    joined+="${joined:+$1}$piece"
  done
}
# Sets `holds` to what the folders of level $1 hold, with $2 between them.
holds_of() {
  local folder
  holds=''
  for folder in ${levels[$1]}; do holds+="${holds:+$2}${what[$folder]}"; done
}
# HACKING.md's table: each level's folders, what they may include (worked out from the order) and what they hold.
hacking_table() {
  local i count=${#levels[@]} below
  echo '| Folder | May include | Holds |'
  echo '|---|---|---|'
  for ((i = 0; i < count; i++)); do
    if [ $((i + 1)) -eq "$count" ]; then
      below='nothing of the game'
    elif [ "$i" -eq 0 ]; then
      below='everything below'
    else
      join ', ' "${levels[i + 1]}" '%s'
      below=$joined
      [ $((i + 2)) -lt "$count" ] && below+=' and below'
      [[ ${levels[i]} == *' '* ]] && below+=', not each other'
    fi
    join ', ' "${levels[i]}" '`%s/`'
    holds_of "$i" '; '
    echo "| $joined | $below | $holds |"
  done
}
# The README's drawing: each level one step further in, folders side by side on one line.
readme_drawing() {
  local i width=0
  for ((i = 0; i < ${#levels[@]}; i++)); do
    join ' | ' "${levels[i]}" '%s/'
    ((i + ${#joined} > width)) && width=$((i + ${#joined}))
  done
  echo '```'
  for ((i = 0; i < ${#levels[@]}; i++)); do
    join ' | ' "${levels[i]}" '%s/'
    holds_of "$i" ' | '
    [[ ${levels[i]} == *' '* ]] && holds+=' (side by side)'
    printf '%*s%-*s  %s\n' "$i" '' $((width - i)) "$joined" "$holds"
  done
  echo '```'
}
begin='<!-- The lines below are written from layers.txt by scripts/check-layers.sh --write. -->'
end='<!-- The end of the lines written from layers.txt. -->'
# Checks (or with --write, writes) the lines between the markers of file $1 against the text $2.
written_from_layers() {
  local file=$1 expected
  if ! expected=$(BLOCK=$2 awk -v begin="$begin" -v end="$end" '
      $0 == end { inside = 0 }
      !inside { print }
      $0 == begin { inside = 1; found++; print ENVIRON["BLOCK"] }
      END { exit found == 1 ? 0 : 3 }' "$file"); then
    echo "$file: the lines written from layers.txt need their two markers, once: $begin" >&2
    status=1
  elif [ $write -eq 1 ]; then
    printf '%s\n' "$expected" >"$file"
  elif ! difference=$(diff <(printf '%s\n' "$expected") "$file"); then
    echo "$file lists the folders otherwise than layers.txt (< layers.txt, > $file; scripts/check-layers.sh" \
      "--write writes them anew):" >&2
    echo "$difference" >&2
    status=1
  fi
}
written_from_layers HACKING.md "$(hacking_table)"
written_from_layers README.md "$(readme_drawing)"
# The README's table of every folder says more of each than one line: its rows of the game's folders stand in the
# order of layers.txt, one a folder.
readme_rows=$(grep -oE '^\| `[a-z_]+/` \|' README.md | sed -E 's/^\| `([a-z_]+)\/` \|/\1/' |
  while read -r folder; do [ -n "${level[$folder]+set}" ] && echo "$folder"; done || true)
if [ "$readme_rows" != "$(printf '%s\n' "${folders[@]}")" ]; then
  echo "README.md: the rows of its table of folders are not one for each of layers.txt's, in its order:" \
    $readme_rows >&2
  status=1
fi
[ $status -eq 0 ] && echo "layers: every include points down, SDL's events stay in platform/, each header names its files," \
  "the folders' lists agree"
exit $status
