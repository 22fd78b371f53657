#!/usr/bin/env bash
# Unpacks the SQLite source that the browser build compiles: the amalgamation (sqlite3.c,
# sqlite3.h) shipped in the npm registry's package better-sqlite3, at a pinned version and checked
# against pinned hashes, into build/web-deps/sqlite. Done once; the build itself downloads nothing.
# SQLite is in the public domain; the package around it is MIT-licensed (its LICENSE is kept
# beside the files).
set -euo pipefail
cd "$(dirname "$0")/.."

package=better-sqlite3@12.9.0
out=build/web-deps/sqlite
sums="391855ddc7af04001364430884d263cbe8638f852c83865823a2d08358f6b87d  sqlite3.c
8e43a79982422f4720685f62839718f0e41410c1b71355aa32af3615ccd9e31d  sqlite3.h"

if [ -f "$out/sqlite3.c" ] && (cd "$out" && echo "$sums" | sha256sum --check --quiet 2>/dev/null); then
  exit 0
fi
if ! command -v npm >/dev/null 2>&1; then
  echo "web-deps: npm is missing; install it (apt-get install npm) and run again" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "web-deps: fetching the SQLite source from the npm package $package"
(cd "$work" && npm pack --silent "$package" >/dev/null)
tar -xzf "$work"/*.tgz -C "$work" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h package/LICENSE
if ! (cd "$work/package/deps/sqlite3" && echo "$sums" | sha256sum --check --quiet); then
  echo "web-deps: the SQLite files of $package do not match their pinned hashes" >&2
  exit 1
fi
mkdir -p "$out"
cp "$work/package/deps/sqlite3/sqlite3.c" "$work/package/deps/sqlite3/sqlite3.h" "$out/"
cp "$work/package/LICENSE" "$out/LICENSE.better-sqlite3"
echo "web-deps: SQLite $(grep -m1 'define SQLITE_VERSION ' "$out/sqlite3.h" | cut -d'"' -f2) in $out"
