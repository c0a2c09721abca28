# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by build.sh and packaging/windows/build-windows.sh: installs the Debian packages a build or its tests
# lack, through sudo when not run as root, and leaves a machine that has them all as it is.

install_sudo=()
[ "$(id -u)" -eq 0 ] || install_sudo=(sudo)
# The package lists are fetched once, and only when something is to be installed.
install_updated=no

apt_install() {
  if [ "$install_updated" = no ]; then
    "${install_sudo[@]}" apt-get update
    install_updated=yes
  fi
  "${install_sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"
}

# What building and running the program needs is debian/control's Build-Depends, here as in the package build;
# run from the checkout's top folder.
install_build_dependencies() {
  if ! command -v dpkg-checkbuilddeps >/dev/null || ! dpkg-checkbuilddeps 2>/dev/null; then
    apt_install build-dep -y --no-install-recommends ./
  fi
}

# The named packages that are not installed yet.
install_tools() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  if ((${#missing[@]})); then
    apt_install install -y --no-install-recommends "${missing[@]}"
  fi
}
