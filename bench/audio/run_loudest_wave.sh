#!/usr/bin/env bash
# The loudest wave's mix, measured twice from the repository root:
#   1. headless: the engine's mix rendered in step with game time (deterministic);
#   2. the real output: the windowed game under Xvfb with SDL's disk driver standing in for a
#      sound card, recorded to a raw file and measured the same way.
#   bench/audio/run_loudest_wave.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
seconds="${2:-40}"
"$build/bench/audio/bench_loudest_wave" --seconds "$seconds"
raw="$(mktemp --suffix=.raw)"
trap 'rm -f "$raw"' EXIT
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" xvfb-run -a -s "-screen 0 1280x720x24" \
  "$build/stagebreak" --scene Ingame --bench-render "$seconds" \
  --script bench/render/largest_wave.txt --autopilot --size 640x360 > /dev/null 2>&1
"$build/bench/audio/bench_loudest_wave" --analyze "$raw"
