#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine for Stovrin, builds it, then starts it (run), runs every test (test) or
# runs the benchmarks (bench).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
case "$mode" in
  run|test|bench) ;;
  *) echo "usage: $0 run|test|bench" >&2; exit 2 ;;
esac

packages=(
  cmake ninja-build g++
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  fonts-liberation2 fonts-dejavu-core
)
if [ "$mode" = test ]; then
  # The real-window and packaging tests: an X server, a window manager, input, clipboard and screenshot tools.
  packages+=(
    xvfb xauth openbox xdotool wmctrl x11-utils xclip imagemagick
    desktop-file-utils appstream dpkg-dev file
  )
  # The real-window test reads the fields as a screen reader does: a session bus and AT-SPI.
  packages+=(dbus at-spi2-core python3-pyatspi)
  # The screen reader test: Orca itself on that bus, in a D-Bus session of its own.
  packages+=(orca dbus-daemon procps)
  # The Debian package: built with debhelper, checked with lintian and hardening-check (devscripts).
  packages+=(build-essential debhelper lintian devscripts)
  # The fuzz targets: clang with its libFuzzer and sanitizer runtimes.
  packages+=(clang libclang-rt-14-dev)
fi
if [ "$mode" = bench ]; then
  packages+=(libbenchmark-dev valgrind)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ "$mode" = bench ]; then
  # A Release build of its own with Google Benchmark; the figures are printed, nothing passes or fails.
  cmake -S bench -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build build-bench
  build-bench/bench_calculator
  build-bench/bench_startup
  bench/startup_instructions.sh build-bench
  exit 0
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build

if [ "$mode" = run ]; then
  exec build/stovrin
fi
ctest --test-dir build --output-on-failure -j2

# The suite once more with AddressSanitizer and UndefinedBehaviorSanitizer (without the real-window tests,
# which follow on their own, and the million-line log test, which takes minutes there):
# any report ends its test with a failure. Lightly optimised, to keep the build short.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DSTOVRIN_SANITIZE=ON
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j2 -LE "e2e|long"

# The real-window test once more with the sanitized program on a real X display. Only the leaks of
# third-party libraries named in tests/e2e/lsan.supp are let through; any other report makes the program
# end with an error, which fails the test, and the reports are printed.
reports=build-asan/sanitizer-reports
rm -rf "$reports" && mkdir -p "$reports"
if ! ASAN_OPTIONS="detect_leaks=1:log_path=$PWD/$reports/asan" \
     UBSAN_OPTIONS="print_stacktrace=1:log_path=$PWD/$reports/ubsan" \
     LSAN_OPTIONS="suppressions=$PWD/tests/e2e/lsan.supp:print_suppressions=0" \
     ctest --test-dir build-asan --output-on-failure -R '^real_window_e2e$'; then
  cat "$reports"/* >&2 2>/dev/null || true
  exit 1
fi

# Bounded fuzz runs of the numeric core from the committed seeds; new inputs go to a scratch corpus.
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz
for target in texttofloat estimate; do
  rm -rf "build-fuzz/corpus-$target"
  mkdir -p "build-fuzz/corpus-$target"
  "build-fuzz/fuzz_$target" -runs=100000 -seed=1 -artifact_prefix=build-fuzz/ \
    "build-fuzz/corpus-$target" "tests/fuzz/$target"
done
