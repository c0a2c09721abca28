#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes, once, the Debian 13 system whose Wine 10 runs the Windows tests (Debian 12's Wine 8 has no UI
# Automation), into the cache beside the Windows Qt; prints its folder. Nothing is installed on this machine:
# the system is made with debootstrap from the archive and keyring this machine's apt already uses, and
# tests/windows/in-debian13.sh runs a program inside it.
set -euo pipefail
# Everything the build says goes to the error output; the standard output carries only the folder.
exec 3>&1 1>&2

suite=trixie
# Wine's X11 driver loads the X libraries it finds: these give it input, the clipboard, display modes and
# antialiased text, as on a desktop.
packages=(
  wine wine64 fonts-wine
  libxext6 libxrender1 libxi6 libxrandr2 libxcursor1 libxfixes3 libxcomposite1 libxinerama1 libxxf86vm1
)
# The layout of what the cache keeps; a change to it makes the system anew.
layout=1
key=$(printf '%s\n' "$layout" "$suite" "${packages[@]}" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/stovrin
root=$cache/debian13-$key
if [ -f "$root/.complete" ]; then
  echo "$root" >&3
  exit 0
fi

# The archive and its keyring: those of this machine's apt entry for its own release (not the security
# archive), from one-line or deb822 source lists.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=
keyring=
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] || continue
  line=$(sed -n "s/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]*\)\?\([^[:space:]]*\)[[:space:]]\+$codename[[:space:]].*/\1 \2/p" \
    "$list" | head -n 1)
  if [ -n "$line" ]; then
    mirror=${line##* }
    keyring=$(sed -n 's/.*signed-by=\([^][:space:]]*\).*/\1/p' <<<"$line")
    break
  fi
done
if [ -z "$mirror" ]; then
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    # Stanzas are separated by blank lines; the first whose Suites name this release serves it.
    line=$(awk -v codename="$codename" '
      /^[[:space:]]*$/ { if (suite && uri) { print uri " " key; exit } suite = 0; uri = ""; key = ""; next }
      /^URIs:/ { uri = $2 }
      /^Signed-By:/ { key = $2 }
      /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == codename) suite = 1 }
      END { if (suite && uri) print uri " " key }' "$list" | head -n 1)
    if [ -n "$line" ]; then
      mirror=${line%% *}
      keyring=${line#* }
      break
    fi
  done
fi
[ -n "$mirror" ] || { echo "no apt source for $codename found to take Debian's archive from" >&2; exit 1; }
# A key given inline in the source list, or none, leaves Debian's own keyring, which knows Debian 13's keys.
[ -n "$keyring" ] && [ -f "$keyring" ] || keyring=/usr/share/keyrings/debian-archive-keyring.gpg

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
work=$cache/debian13-work-$key
"${sudo[@]}" rm -rf "$work" "$root"
mkdir -p "$cache"
# debootstrap checks the release file's signature with the keyring; its packages come with their checksums.
"${sudo[@]}" debootstrap --variant=minbase --keyring="$keyring" --include="$(IFS=,; echo "${packages[*]}")" \
  "$suite" "$work" "$mirror"
# The downloaded packages are not needed once installed.
"${sudo[@]}" rm -rf "$work/var/cache/apt/archives/"*.deb
"${sudo[@]}" touch "$work/.complete"
"${sudo[@]}" mv "$work" "$root"
echo "$root" >&3
