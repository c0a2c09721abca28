#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and starts the installed program once under X.
# Usage: deb.sh BUILDDIR   (run under xvfb-run)
set -euo pipefail

build=$1
root=$build/deb-root
rm -rf "$root" && mkdir -p "$root"

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/stovrin_*.deb | head -n1)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Depends
dpkg -x "$deb" "$root"

for file in usr/bin/stovrin usr/share/applications/org.stovrin.Stovrin.desktop \
            usr/share/metainfo/org.stovrin.Stovrin.metainfo.xml \
            usr/share/icons/hicolor/48x48/apps/org.stovrin.Stovrin.png; do
  [ -e "$root/$file" ] || { echo "FAIL: $file missing from the package" >&2; exit 1; }
done
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || { echo "FAIL: no Qt 6 dependency" >&2; exit 1; }

"$root/usr/bin/stovrin" &
app=$!
for _ in $(seq 1 100); do
  if xdotool search --onlyvisible --name '^Stovrin v 1.1 ' >/dev/null 2>&1; then
    kill "$app"; wait "$app" 2>/dev/null || true
    echo "PASS: the installed program opened its window"
    exit 0
  fi
  kill -0 "$app" 2>/dev/null || { echo "FAIL: the installed program ended at start" >&2; exit 1; }
  sleep 0.2
done
kill "$app" 2>/dev/null || true
echo "FAIL: the installed program showed no window" >&2
exit 1
