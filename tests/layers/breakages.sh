#!/usr/bin/env bash
# The layer check's own test: it must fail on each fault it guards.
# On a scratch copy of the game's folders, layers.txt, HACKING.md and the README, each breakage of the table below
# must fail scripts/check-layers.sh with its message, and the copy as it is must pass. Run by ctest as
# "layers_breakages"; the source folder is its argument.
set -euo pipefail
source_dir=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/layers-breakages.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Three lines a row: what is broken, the shell command that breaks the copy, a piece of the message the check prints.
breakages=(
  "a folder in layers.txt alone"
  "mkdir net && touch net/net.h net/net.cpp && sed -i 's/^8 platform/8 net       the network\n9 platform/' layers.txt"
  "HACKING.md lists the folders otherwise"

  "a row in HACKING's table alone"
  "sed -i 's/^| \`platform\/\` |/| \`net\/\` | platform | the network |\n&/' HACKING.md"
  "HACKING.md lists the folders otherwise"

  "a line in the README's drawing alone"
  "sed -i 's/^       platform\/ /       net\/\n&/' README.md"
  "README.md lists the folders otherwise"

  "a folder's row gone from the README's table of folders"
  "sed -i '/^| \`prefs\/\` |/d' README.md"
  "README.md: the rows of its table"

  "the markers gone from the README"
  "sed -i '/written from layers.txt/d' README.md"
  "need their two markers"

  "layers.txt out of order"
  "sed -i 's/^5 prefs /8 prefs /' layers.txt"
  "comes after level 8"

  "a semicolon in a folder's line"
  "sed -i 's/^5 prefs .*/5 prefs     the store; its file/' layers.txt"
  "is not a level, a folder"

  "a listed folder missing"
  "rm -r prefs"
  "folder prefs is missing"

  "an include that points up"
  "printf '#include \"play/loop.h\"\n' >>maze/files.h"
  "a folder above maze/"

  "an include from beside"
  "printf '#include \"prefs/prefs.h\"\n' >>assets/font.h"
  "a folder beside assets/"

  "an SDL event outside platform"
  "printf 'int k = SDLK_a;\n' >>menu/pages.cpp"
  "SDL event names outside platform/"

  "a .cpp file that no header names"
  "printf '// Alone.\n' >common/alone.cpp"
  "common/alone.cpp: no alone.h"

  "a header that names no file"
  "sed -i 's/ Constants only\.//' platform/keys.h"
  "platform/keys.h: no platform/keys.cpp"
)

# Makes $scratch/tree anew: the check and what it reads, as they are in the source folder.
fresh_copy() {
  rm -rf "$scratch/tree"
  mkdir -p "$scratch/tree/scripts"
  cp "$source_dir/scripts/check-layers.sh" "$scratch/tree/scripts/"
  cp "$source_dir/layers.txt" "$source_dir/HACKING.md" "$source_dir/README.md" "$scratch/tree/"
  # The game's folders as layers.txt names them.
  sed -nE 's/^[0-9]+ +([a-z_]+) .*/\1/p' "$source_dir/layers.txt" | while read -r folder; do
    cp -r "$source_dir/$folder" "$scratch/tree/"
  done
}

status=0
fresh_copy
if ! output=$(bash "$scratch/tree/scripts/check-layers.sh" "$scratch/tree" 2>&1); then
  echo "the unbroken copy fails the check:" >&2
  echo "$output" >&2
  status=1
fi
for ((i = 0; i < ${#breakages[@]}; i += 3)); do
  what=${breakages[i]} command=${breakages[i + 1]} expected=${breakages[i + 2]}
  fresh_copy
  (cd "$scratch/tree" && eval "$command")
  if output=$(bash "$scratch/tree/scripts/check-layers.sh" "$scratch/tree" 2>&1); then
    echo "not caught: $what" >&2
    status=1
  elif [[ $output != *"$expected"* ]]; then
    echo "caught, but without \"$expected\": $what" >&2
    echo "$output" >&2
    status=1
  else
    echo "caught: $what"
  fi
done
exit $status
