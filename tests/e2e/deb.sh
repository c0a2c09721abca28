#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Unpacks the built Debian package into a scratch root, checks what it holds (program, manual page, desktop
# and AppStream data, copyright and changelog), that every version in it is the project's, and starts the
# installed program once under X.
# Usage: deb.sh DEB VERSION   (run under xvfb-run)
set -euo pipefail

deb=$1
version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

echo "package: $deb"
dpkg-deb --field "$deb" Package Version Maintainer Depends
dpkg-deb -x "$deb" "$root"

for file in usr/bin/stovrin usr/share/applications/org.stovrin.Stovrin.desktop \
            usr/share/man/man1/stovrin.1.gz \
            usr/share/metainfo/org.stovrin.Stovrin.metainfo.xml \
            usr/share/icons/hicolor/48x48/apps/org.stovrin.Stovrin.png \
            usr/share/doc/stovrin/copyright usr/share/doc/stovrin/changelog.gz; do
  [ -e "$root/$file" ] || { echo "FAIL: $file missing from the package" >&2; exit 1; }
done
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || { echo "FAIL: no Qt 6 dependency" >&2; exit 1; }
dpkg-deb --field "$deb" Depends | grep -q 'qt6-translations-l10n' \
  || { echo "FAIL: no dependency on Qt's translations" >&2; exit 1; }
[ "$(dpkg-deb --field "$deb" Description | wc -l)" -gt 3 ] \
  || { echo "FAIL: the package has no extended description" >&2; exit 1; }

# The licence: a machine-readable copyright file naming GPL-3.0-or-later, the same in the AppStream data.
copyright=$root/usr/share/doc/stovrin/copyright
head -n1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  || { echo "FAIL: the copyright file is not in the machine-readable format" >&2; exit 1; }
grep -q '^License: GPL-3+$' "$copyright" || { echo "FAIL: the copyright file names no GPL-3+" >&2; exit 1; }
metainfo=$root/usr/share/metainfo/org.stovrin.Stovrin.metainfo.xml
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" \
  || { echo "FAIL: the AppStream data names no project licence" >&2; exit 1; }

# No web address the project does not have: none in the texts a user or a software centre sees.
page=$root/usr/share/man/man1/stovrin.1.gz
for file in "$metainfo" "$root/usr/share/applications/org.stovrin.Stovrin.desktop" "$page"; do
  addresses=$(zcat -f "$file" | grep -oE '(https?|ftp)://[^ <"]*' || true)
  [ -z "$addresses" ] || { echo "FAIL: ${file#"$root"} names web addresses: $addresses" >&2; exit 1; }
done

# The manual page: compressed where man looks, with a name line for whatis and no groff warnings.
gzip -t "$page" || { echo "FAIL: the manual page is no valid gzip file" >&2; exit 1; }
lexgrog "$page" | grep -q 'stovrin - ' || { echo "FAIL: the manual page has no name line for whatis" >&2; exit 1; }
warnings=$(zcat "$page" | groff -man -ww -z -K utf8 2>&1)
[ -z "$warnings" ] || { echo "FAIL: groff warns about the manual page: $warnings" >&2; exit 1; }
for section in ÜBERSICHT BESCHREIBUNG OPTIONEN; do
  zcat "$page" | grep -q "^\.SH $section\$" || { echo "FAIL: the manual page lacks the section $section" >&2; exit 1; }
done
zcat "$page" | grep -qF -- '\-\-version' || { echo "FAIL: the manual page does not describe --version" >&2; exit 1; }

# One version: the package, its changelog, the manual page, the AppStream data and the program say the
# project's version.
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] \
  || { echo "FAIL: the package's version is $(dpkg-deb --field "$deb" Version), expected $version" >&2; exit 1; }
changelog_version=$(zcat "$root/usr/share/doc/stovrin/changelog.gz" | head -n1 | sed -n 's/^stovrin (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] \
  || { echo "FAIL: the installed changelog's newest entry is '$changelog_version', expected $version" >&2; exit 1; }
zcat "$page" | grep -q "^\.TH STOVRIN 1 \"[^\"]*\" \"Stovrin $version\"" \
  || { echo "FAIL: the manual page does not name version $version" >&2; exit 1; }
grep -q "<release version=\"$version\"" "$metainfo" \
  || { echo "FAIL: the AppStream data's release is not $version" >&2; exit 1; }
answer=$(env -u DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/stovrin" --version)
[ "$answer" = "Stovrin $version" ] \
  || { echo "FAIL: --version printed '$answer', expected 'Stovrin $version'" >&2; exit 1; }

# The installed program opens its window, with the version in the caption.
log=$root/stderr.log
"$root/usr/bin/stovrin" 2>"$log" &
app=$!
for _ in $(seq 1 100); do
  if xdotool search --onlyvisible --name "^Stovrin v $version " >/dev/null 2>&1; then
    kill "$app"; wait "$app" 2>/dev/null || true
    echo "PASS: the installed program opened its window 'Stovrin v $version …'"
    exit 0
  fi
  kill -0 "$app" 2>/dev/null || { cat "$log" >&2; echo "FAIL: the installed program ended at start" >&2; exit 1; }
  sleep 0.2
done
kill "$app" 2>/dev/null || true
cat "$log" >&2
echo "FAIL: the installed program showed no window captioned 'Stovrin v $version …'" >&2
exit 1
