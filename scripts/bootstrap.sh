#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the game need: only those missing,
# through sudo when not root. Safe to run again.
#
#   --web   also what the browser version needs: the emscripten compiler, Chromium for its test,
#           and the SQLite source it compiles (unpacked by scripts/web-deps.sh)
#   --all   what ./run-tests --all needs: clang with its fuzzer and sanitizer runtimes, and --web
set -euo pipefail

web=0
all=0
for option in "$@"; do
  case "$option" in
    --web) web=1 ;;
    --all) all=1; web=1 ;;
    *) echo "usage: scripts/bootstrap.sh [--web] [--all]" >&2; exit 2 ;;
  esac
done

packages=(
  g++ cmake ninja-build pkg-config python3
  libsqlite3-dev nlohmann-json3-dev libcli11-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  python3 mypy            # the content tools (tools/) and their type checks
  wamerican wamerican-large wbritish wordnet-base   # word lists and WordNet: the dictionary and the level words
)

if [ "$all" -eq 1 ]; then
  packages+=(clang libclang-rt-14-dev)   # the fuzz preset: libFuzzer, ASan and UBSan runtimes
fi
if [ "$web" -eq 1 ]; then
  packages+=(emscripten chromium)   # the browser build (with Node.js) and its test
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
web_deps() {
  [ "$web" -eq 1 ] || return 0
  "$(dirname "$0")/web-deps.sh"
}
if [ ${#missing[@]} -eq 0 ]; then
  web_deps
  exit 0
fi

echo "bootstrap: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "bootstrap: these Debian packages are missing: ${missing[*]}" >&2
  echo "bootstrap: install them as root (apt-get install ${missing[*]}); there is no sudo here" >&2
  exit 1
fi
if ! "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"; then
  "${run[@]}" apt-get update -q || true
  if ! "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"; then
    echo "bootstrap: could not install ${missing[*]}; see the apt-get messages above" >&2
    exit 1
  fi
fi
web_deps
