#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the given files of the current folder into the zip named first, the same bytes wherever and whenever it
# is built: each entry dated at the given time (seconds since 1970), in the order given, with no owner, no
# permissions of this machine and no extra times. A zip keeps local DOS times; they are taken in UTC here.
set -euo pipefail
zip=$1
date=$2
shift 2
touch -d "@$date" -- "$@"
rm -f "$zip"
TZ=UTC0 zip -X -q "$zip" "$@"
