#!/usr/bin/env bash
# Installs what the web page and its browser test need, beside scripts/install-deps.sh: Debian's emscripten,
# chromium and node (with npm and the acorn module emscripten's linker loads), then puppeteer-core at the version
# tests/web/package-lock.json pins (npm ci; it never downloads a browser). Does nothing when all are present.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten chromium node-acorn)
# A node of another origin (with its own npm) is used as it is; Debian's comes with its npm package.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
bash scripts/install-deps.sh "${packages[@]}"

# The pinned modules, again only when the lock file changed since they were installed.
modules=tests/web/node_modules
if [ ! -f "$modules/.package-lock.json" ] || [ tests/web/package-lock.json -nt "$modules/.package-lock.json" ]; then
  echo "Installing the browser test's node modules (npm ci in tests/web)"
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
