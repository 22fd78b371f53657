#!/usr/bin/env bash
# The browser test (CTest BrowserGame, label web): builds the browser version (preset web, in
# build/web) and runs browser_test.mjs on it in headless Chromium against the native runner.
#   run_browser_test.sh WORDRUNNER PNG_CHECK OUT_DIR [CPU_AFFINITY_LIBRARY]
# The library (tests/web/cpu_affinity.c) keeps Chromium's software GPU on the cores the test runs on.
# Skipped (exit code 77) with the reason when emscripten, Chromium, Node.js or the SQLite source
# is missing: scripts/bootstrap.sh --web (run by ./run-tests --all and ./play-web) installs them.
set -euo pipefail
native=$1 png_check=$2 out=$3 affinity=${4:-}
root=$(cd "$(dirname "$0")/../.." && pwd)

skip() {
  echo "BrowserGame skipped: $* (scripts/bootstrap.sh --web installs it)"
  exit 77
}
command -v emcc >/dev/null 2>&1 || skip "emscripten is not installed"
chromium=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[ -n "$chromium" ] || skip "Chromium is not installed"
command -v node >/dev/null 2>&1 || skip "Node.js is not installed"
[ -f "$root/build/web-deps/sqlite/sqlite3.c" ] || skip "the SQLite source of the browser build is not unpacked"

cd "$root"
started=$(date +%s)
cmake --preset web >/dev/null
cmake --build --preset web -j"${WR_WEB_JOBS:-4}"
echo "browser build: $(( $(date +%s) - started )) s"
node --experimental-websocket tests/web/browser_test.mjs --site build/web/app/web/site --native "$native" \
  --png-check "$png_check" --chromium "$chromium" --out "$out" ${affinity:+--preload "$affinity"}
echo "browser build and test: $(( $(date +%s) - started )) s"
