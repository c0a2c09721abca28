#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine for Stovrin, builds it, then starts it (run), runs every test (test: Linux, then the
# Windows build under Wine), runs the benchmarks (bench) or cross-builds the Windows program (windows). The build configurations are the presets of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")"

# apt_install, install_build_dependencies and install_tools, shared with the Windows build.
. packaging/install-packages.sh

test_tools=(
  # The real-window and packaging tests: an X server, a window manager, input, clipboard and screenshot tools,
  # and the validators of the desktop files.
  xvfb xauth openbox xdotool wmctrl x11-utils xclip imagemagick desktop-file-utils appstream file
  # The real-window test reads the fields as a screen reader does: a session bus and AT-SPI.
  dbus at-spi2-core python3-pyatspi
  # The screen reader test: Orca itself on that bus, in a D-Bus session of its own.
  orca dbus-daemon procps
  # The Debian package, checked with lintian and hardening-check (devscripts).
  lintian devscripts
  # The fuzz targets: clang with its libFuzzer and sanitizer runtimes.
  clang libclang-rt-14-dev
  # The compiler cache that keeps a second run from compiling again what has not changed.
  ccache
)
bench_tools=(libbenchmark-dev valgrind)

mode=${1:-run}
case "$mode" in
  run)
    install_build_dependencies
    cmake --workflow --preset release
    exec build/stovrin
    ;;
  test)
    install_build_dependencies
    install_tools "${test_tools[@]}"
    # The test, sanitizer, fuzz and Windows builds compile through ccache (its cache lies in ~/.cache/ccache), so a
    # run after a small change compiles only what the change touches. The Debian package and the Windows
    # program's second build stand for a publisher's build and compile everything anew.
    # Paths are taken relative to the checkout, so that another clone of the same sources finds what this one
    # compiled.
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
    cmake --workflow --preset test

    # The suite once more with AddressSanitizer and UndefinedBehaviorSanitizer (without the real-window tests,
    # which follow on their own, and the million-line log test, which takes minutes there): any report ends
    # its test with a failure.
    cmake --workflow --preset sanitize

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
    cmake --workflow --preset fuzz
    for target in texttofloat estimate; do
      rm -rf "build-fuzz/corpus-$target"
      mkdir -p "build-fuzz/corpus-$target"
      "build-fuzz/fuzz_$target" -runs=100000 -seed=1 -artifact_prefix=build-fuzz/ \
        "build-fuzz/corpus-$target" "tests/fuzz/$target"
    done

    # The Windows program, cross-built and tested under Wine.
    packaging/windows/build-windows.sh test
    ;;
  windows)
    packaging/windows/build-windows.sh build
    ;;
  bench)
    install_build_dependencies
    install_tools "${bench_tools[@]}"
    # A Release build of its own with Google Benchmark, a project of its own around the program; the figures
    # are printed, nothing passes or fails.
    cmake -S bench -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build build-bench
    build-bench/bench_calculator
    build-bench/bench_startup
    bench/startup_instructions.sh build-bench
    ;;
  *)
    echo "usage: $0 run|test|bench|windows" >&2
    exit 2
    ;;
esac
