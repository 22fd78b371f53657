#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the game need: only those missing,
# through sudo when not root. Safe to run again. With --all, also what ./run-tests --all needs:
# clang and its fuzzer and sanitizer runtimes.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config python3
  libsqlite3-dev nlohmann-json3-dev libcli11-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  python3 mypy            # the content tools (tools/) and their type checks
  wamerican wamerican-large wbritish wordnet-base   # word lists and WordNet: the dictionary and the level words
)

if [ "${1:-}" = "--all" ]; then
  packages+=(clang libclang-rt-14-dev)   # the fuzz preset: libFuzzer, ASan and UBSan runtimes
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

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
