#!/usr/bin/env bash
# Start-up of the window program, offscreen: process start to the main window's first paint,
# and peak resident memory, over several runs. Usage: [PROBE=path] bench/startup.sh [runs]
set -euo pipefail
probe="${PROBE:-$(dirname "$0")/../build/release/bench/startup_probe}"
runs=${1:-10}
# The program's options are read from, and written to, a folder of the benchmark's own.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
for _ in $(seq "$runs"); do
  QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config" "$probe"
done | sort -t' ' -k4 -n | awk '{ms[NR]=$4; mb[NR]=$8} END {
  printf "median of %d runs: first paint after %s ms, peak RSS %s MB\n", NR, ms[int((NR+1)/2)], mb[int((NR+1)/2)] }'
