#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts the instructions from process start to the first exposed and painted window with callgrind, for the
# two start-up floors and Stovrin, and prints the ratios. Argument: the bench build folder.
set -euo pipefail
build=${1:-build-bench}
counts=()
for program in minimal_window text_window stovrin; do
  out=$(mktemp)
  QT_QPA_PLATFORM=offscreen STOVRIN_PROBE_FD=1 LD_PRELOAD="$build/libexpose_probe.so" \
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$build/$program" 2>"$out" >/dev/null
  counts+=("$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out")")
  rm -f "$out"
done
awk -v empty="${counts[0]}" -v text="${counts[1]}" -v stovrin="${counts[2]}" 'BEGIN {
  printf "instructions to the first painted window (callgrind): empty Qt window %.1f M, window with text %.1f M, Stovrin %.1f M\n",
    empty / 1e6, text / 1e6, stovrin / 1e6
  printf "Stovrin against the empty Qt window: %.2fx, against the window with text: %.2fx\n", stovrin / empty, stovrin / text
}'
