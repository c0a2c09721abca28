#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The zip holds the program as built, the licence and the German read-me, and nothing else.
set -euo pipefail
zip=$1
exe=$2
license=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unzip -q "$zip" -d "$scratch"
listing=$(cd "$scratch" && find . -type f | sort | tr '\n' ' ')
[ "$listing" = "./LICENSE ./LIESMICH.txt ./stovrin.exe " ] || { echo "zip holds: $listing" >&2; exit 1; }
cmp "$scratch/stovrin.exe" "$exe"
cmp "$scratch/LICENSE" "$license"
grep -q 'GPL-3.0-or-later' "$scratch/LIESMICH.txt"
echo "zip: $listing"
