#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the source archive of the Windows downloads: Stovrin's sources at the commit checked out, under the
# folder given, Debian's source package of the Qt linked into stovrin.exe with the line it was configured with,
# and a German note on both; every entry dated at the given time, with no owner of this machine.
set -euo pipefail
archive=$1
source_dir=$2
folder=$3
qt_source=$4
note=$5
date=$6
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
git -C "$source_dir" archive --format=tar --prefix="$folder/" -o "$scratch/archive.tar" HEAD
mkdir "$scratch/more" "$scratch/more/qt6-base"
cp "$note" "$scratch/more/QUELLTEXT.txt"
cp "$qt_source"/* "$scratch/more/qt6-base/"
tar -rf "$scratch/archive.tar" -C "$scratch/more" --format=ustar --sort=name --mtime="@$date" --owner=0 \
  --group=0 --numeric-owner --mode=u=rw,go=r,a+X QUELLTEXT.txt qt6-base
mv "$scratch/archive.tar" "$archive"
