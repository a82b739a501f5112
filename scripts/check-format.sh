#!/usr/bin/env bash
# The C++ sources keep the layout .clang-format describes (Debian 12's clang-format). Run by `make test` as the
# ctest test "format"; prints the files that differ and how to mend them, and fails.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
format=${CLANG_FORMAT:-clang-format}
# The game's folders (layers.txt), and the benchmarks, tests and tools beside them.
mapfile -t folders < <(awk '!/^#/ && NF { print $2 }' layers.txt)
mapfile -d '' files < <(find "${folders[@]}" bench tests tools \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
# One run over every file; only when it finds something is each file tried on its own, to name the culprits.
"$format" --dry-run --Werror "${files[@]}" >/dev/null 2>&1 && { echo "format: ${#files[@]} files as .clang-format lays them out"; exit 0; }
bad=()
for file in "${files[@]}"; do
  "$format" --dry-run --Werror "$file" >/dev/null 2>&1 || bad+=("$file")
done
if ((${#bad[@]})); then
  printf 'format: %s differs from .clang-format\n' "${bad[@]}" >&2
  echo "format: mend with: $format -i ${bad[*]}" >&2
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format lays them out"
