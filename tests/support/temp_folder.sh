# The test run's own temp folder, TMPDIR of every ctest test: `fresh` makes it anew before the run; `check`, after
# every test has ended, fails when a test left anything in it, and names what. Either way `check` removes it.
# Usage: temp_folder.sh fresh|check FOLDER
set -uo pipefail
action=$1
folder=$2

clear() {
  chmod -R u+w "$folder" 2>/dev/null
  rm -rf "$folder"
}

case $action in
  fresh)
    clear
    # Readable by all: some end-to-end cases run the game as another user from a copy in there.
    mkdir -m 755 "$folder" ;;
  check)
    if [ ! -d "$folder" ]; then
      echo "$folder is gone: a test removed the run's temp folder" >&2
      exit 1
    fi
    left=$(find "$folder" -mindepth 1 -maxdepth 2 | sort | head -n 40)
    clear
    if [ -n "$left" ]; then
      echo "tests left these behind in their temp folder ($folder):" >&2
      sed 's/^/  /' <<<"$left" >&2
      exit 1
    fi
    echo "no test left anything in $folder" ;;
  *)
    echo "usage: temp_folder.sh fresh|check FOLDER" >&2
    exit 2 ;;
esac
