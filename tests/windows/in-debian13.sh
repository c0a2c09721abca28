#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command inside the Debian 13 system that STOVRIN_DEBIAN13 names (packaging/windows/debian13.sh makes it),
# in a mount namespace of its own: this machine stays as it is. The checkout with its build folders, /tmp (the X
# display's socket and authority, the tests' scratch files, Wine's server) and the devices are the machine's own,
# at the same paths, so a path given to the command means the same inside as outside; the command's process ends
# with this one. The fonts are the machine's too, as a Wine installed here would see them through fontconfig,
# configured by fonts.conf beside this script. The home folder, where fontconfig keeps its cache (without one it
# reads no configuration and finds no font), is the folder that STOVRIN_DEBIAN13_HOME names, or else an empty one
# of the command's own. Its path is the system's own, so that Wine's scripts find Debian 13's Wine, not the
# commands that lead here. A plain shell, which passes a locale this machine lacks (Wine knows them all) on
# without a word.
set -eu
root=${STOVRIN_DEBIAN13:?the Debian 13 system that packaging/windows/debian13.sh prints}
checkout=$(cd "$(dirname "$0")/../.." && pwd)
if [ -n "${STOVRIN_DEBIAN13_HOME:-}" ]; then
  set -- --bind "$STOVRIN_DEBIAN13_HOME" "${HOME:-/root}" -- "$@"
else
  set -- --tmpfs "${HOME:-/root}" -- "$@"
fi
exec bwrap \
  --ro-bind "$root/usr" /usr --ro-bind "$root/etc" /etc --ro-bind "$root/var" /var \
  --symlink usr/bin /bin --symlink usr/lib /lib --symlink usr/lib64 /lib64 --symlink usr/sbin /sbin \
  --ro-bind /etc/passwd /etc/passwd --ro-bind /etc/group /etc/group \
  --ro-bind /usr/share/fonts /usr/share/fonts \
  --dev-bind /dev /dev --proc /proc --ro-bind /sys /sys --bind /tmp /tmp \
  --bind "$checkout" "$checkout" \
  --setenv PATH /usr/bin --setenv FONTCONFIG_FILE "$checkout/tests/windows/fonts.conf" \
  --chdir "$PWD" --die-with-parent \
  "$@"
