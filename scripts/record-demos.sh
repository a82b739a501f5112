#!/usr/bin/env bash
# Records the regression demos of tests/demos anew: each scene of the demo maker (tests/demos/demo_maker.cpp) is
# played headless on the scripted clock, with its autopilot and scripted presses, into NAME.demo, and the summary
# line its playback must end with into NAME.summary. Run it when a rule of play changed on purpose, so that the
# committed demos play in step again; it says which demos it wrote. BUILD names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 2 --target nibbex_demo_maker nibbex game_assets >/dev/null
maker=$build/tests/nibbex_demo_maker
written=()
for scene in $("$maker" --list); do
  "$maker" "$scene" "tests/demos/$scene.demo" >"tests/demos/$scene.summary"
  # The real game must play what the maker recorded to the same end, or the demo is no use as a test.
  bash tests/demos/play.sh "$build/game/nibbex" "tests/demos/$scene.demo" >/dev/null
  written+=("tests/demos/$scene.demo ($(wc -c <"tests/demos/$scene.demo") bytes): $(cat "tests/demos/$scene.summary")")
done
echo "Recorded the regression demos anew, on purpose: check that the rule change that needed it was meant, and"
echo "commit them with it:"
printf '  %s\n' "${written[@]}"
