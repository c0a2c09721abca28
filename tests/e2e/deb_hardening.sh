#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs hardening-check (devscripts) on the program the package installs: position-independent, stack
# protector, fortified functions, read-only relocations and immediate binding.
# Usage: deb_hardening.sh DEB   (the package build's log, build.log, lies beside it)
set -euo pipefail

deb=$1
log=$(dirname "$deb")/build.log
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
report=$(hardening-check --verbose "$root/usr/bin/stovrin" || true)
echo "$report"
missing=0
for feature in "Position Independent Executable" "Stack protected" "Read-only relocations" "Immediate binding"; do
  grep -q "^ $feature: yes" <<<"$report" || { echo "FAIL: $feature is not 'yes'" >&2; missing=1; }
done

# hardening-check says "yes" to fortification when it finds a checked libc call (__memcpy_chk, ...). The
# compiler puts one in only where it knows the size of the buffer written to; the program formats its
# numbers with std::to_chars and writes its few lines with fputs, so its only libc calls are copies of
# Qt and standard-library buffers whose size is known only at run time, and the check answers "only
# unprotected functions found" although every file was compiled fortified. Then the package build's log
# must show that: every compile line with -D_FORTIFY_SOURCE=2 and optimisation on, which it needs.
fortify=$(grep '^ Fortify Source functions:' <<<"$report")
case "$fortify" in
  *": yes"*) ;;
  *"no, only unprotected functions found!"*)
    compiles=$(grep -E '/c\+\+ .* -c [^ ]+\.cpp$' "$log" || true)
    [ -n "$compiles" ] || { echo "FAIL: no compile lines in $log" >&2; missing=1; }
    unfortified=$(grep -v -- '-D_FORTIFY_SOURCE=2' <<<"$compiles" | grep -v '^$' || true)
    unoptimised=$(grep -v -- ' -O2 ' <<<"$compiles" | grep -v '^$' || true)
    if [ -n "$unfortified$unoptimised" ]; then
      echo "FAIL: compiled without -D_FORTIFY_SOURCE=2 -O2:" >&2
      echo "$unfortified$unoptimised" >&2
      missing=1
    else
      echo "ok: all $(wc -l <<<"$compiles") compile lines of the package build had -D_FORTIFY_SOURCE=2 and -O2"
    fi
    ;;
  *) echo "FAIL: $fortify" >&2; missing=1 ;;
esac
[ "$missing" -eq 0 ] || exit 1
echo "PASS: /usr/bin/stovrin is position-independent, stack-protected, fortified, with read-only relocations and immediate binding"
