#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset) and runs each one, or those named, for SECONDS with
# JOBS processes, from its seeds and the corpus kept in the build folder. Crashes, timeouts and
# out-of-memory inputs are counted and kept (build/fuzz/artifacts/<target>/), the run goes on.
# Ends with a line per target: executions, crashes, timeouts, out-of-memory inputs.
#
#   fuzz/run.sh SECONDS [JOBS] [target...]      e.g. fuzz/run.sh 600 6 fuzz_scene
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run.sh SECONDS [JOBS] [target...]}
jobs=${2:-4}
shift $(( $# >= 2 ? 2 : 1 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_scene fuzz_input_script fuzz_dictionary fuzz_remote_config fuzz_settings)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs" >/dev/null
build=build/fuzz
summary=()
failed=0
for t in "${targets[@]}"; do
  mapfile -t inputs < "$build/fuzz-inputs/$t"
  artifacts="$build/artifacts/$t"
  mkdir -p "$artifacts"
  log="$build/artifacts/$t.log"
  echo "fuzz/run.sh: $t for ${seconds}s with $jobs jobs (log: $log)"
  "$build/fuzz/$t" -fork="$jobs" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -max_len=16384 \
    -dict=fuzz/json.dict -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -print_funcs=0 \
    -artifact_prefix="$artifacts/" "${inputs[@]}" > "$log" 2>&1 || true
  # The last progress line: "#1234567: cov: ... exec/s 14493 oom/timeout/crash: 0/0/0 time: 10s ..."
  last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -1 || true)
  runs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
  read -r oom timeout crash < <(sed -E 's|.*oom/timeout/crash: ([0-9]+)/([0-9]+)/([0-9]+).*|\1 \2 \3|' <<<"$last")
  summary+=("$(printf '%-20s %12s executions  %s crashes  %s timeouts  %s out of memory' "$t" "${runs:-?}" "${crash:-?}" "${timeout:-?}" "${oom:-?}")")
  [ "${crash:-1}" = 0 ] && [ "${timeout:-1}" = 0 ] && [ "${oom:-1}" = 0 ] || failed=1
done
printf '%s\n' "${summary[@]}"
exit $failed
