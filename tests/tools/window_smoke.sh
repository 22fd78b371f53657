#!/usr/bin/env bash
# Window smoke test: under a virtual X display with Mesa's software renderer, open the game, let
# the bot accept the consent, close the start-up's ad and run a level for a few seconds, save a
# screenshot and check it shows a drawn game.
#   window_smoke.sh WORDRUNNER PNG_CHECK OUTDIR
# WR_GAME_PRELOAD: libraries to preload into the game only (the sanitizer build sets it).
set -euo pipefail
game=$1 check=$2 out=$3
mkdir -p "$out"
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed (scripts/bootstrap.sh installs it): skipped"
  exit 77
fi
data=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$data"' EXIT
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -t 10 display <&3 || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
LD_PRELOAD="${WR_GAME_PRELOAD:-}" "$game" --data-dir "$data" --autoplay --seconds 11 --screenshot "$out/smoke.png" --stats
"$check" "$out/smoke.png"
