#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root, checks its manual page, version and AppStream
# screenshots, and starts the installed program once under X.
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
            usr/share/man/man1/stovrin.1.gz \
            usr/share/metainfo/org.stovrin.Stovrin.metainfo.xml \
            usr/share/icons/hicolor/48x48/apps/org.stovrin.Stovrin.png; do
  [ -e "$root/$file" ] || { echo "FAIL: $file missing from the package" >&2; exit 1; }
done
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || { echo "FAIL: no Qt 6 dependency" >&2; exit 1; }
dpkg-deb --field "$deb" Depends | grep -q 'qt6-translations-l10n' \
  || { echo "FAIL: no dependency on Qt's translations" >&2; exit 1; }

# The manual page: compressed where man looks, with a name line for whatis and no groff warnings.
page=$root/usr/share/man/man1/stovrin.1.gz
[ -f "$page" ] || { echo "FAIL: usr/share/man/man1/stovrin.1.gz missing from the package" >&2; exit 1; }
gzip -t "$page" || { echo "FAIL: the manual page is no valid gzip file" >&2; exit 1; }
lexgrog "$page" | grep -q 'stovrin - ' || { echo "FAIL: the manual page has no name line for whatis" >&2; exit 1; }
warnings=$(zcat "$page" | groff -man -ww -z -K utf8 2>&1)
[ -z "$warnings" ] || { echo "FAIL: groff warns about the manual page: $warnings" >&2; exit 1; }
for section in ÜBERSICHT BESCHREIBUNG OPTIONEN; do
  zcat "$page" | grep -q "^\.SH $section\$" || { echo "FAIL: the manual page lacks the section $section" >&2; exit 1; }
done
zcat "$page" | grep -qF -- '\-\-version' || { echo "FAIL: the manual page does not describe --version" >&2; exit 1; }

# The installed program answers --version without a display, with the package's version.
version=$(dpkg-deb --field "$deb" Version)
answer=$(env -u DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/stovrin" --version)
[ "$answer" = "Stovrin $version" ] \
  || { echo "FAIL: --version printed '$answer', expected 'Stovrin $version'" >&2; exit 1; }

# The AppStream screenshots are the pictures in docs/, at their sizes.
docs=$(cd "$(dirname "$0")/../../docs" && pwd)
metainfo=$root/usr/share/metainfo/org.stovrin.Stovrin.metainfo.xml
shots=$(grep -c '<image ' "$metainfo" || true)
[ "$shots" -eq 2 ] || { echo "FAIL: $shots screenshots in the AppStream data, expected 2" >&2; exit 1; }
grep -o '<image [^>]*>[^<]*' "$metainfo" | while read -r line; do
  name=${line##*/}
  width=$(sed -n 's/.*width="\([0-9]*\)".*/\1/p' <<<"$line")
  height=$(sed -n 's/.*height="\([0-9]*\)".*/\1/p' <<<"$line")
  [ -f "$docs/$name" ] || { echo "FAIL: screenshot $name is not in docs/" >&2; exit 1; }
  size=$(identify -format '%wx%h' "$docs/$name")
  [ "$size" = "${width}x${height}" ] \
    || { echo "FAIL: screenshot $name is $size, the AppStream data says ${width}x${height}" >&2; exit 1; }
done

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
