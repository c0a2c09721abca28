#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer's script, built as the build builds it but uncompressed, so that what it shows can be read: a
# version of three numbers gives the four of Windows' version resource; Stovrin's name stands in the footer and
# its picture on the welcome page, not NSIS' own; the licence page names the source archive; the program started
# from the last page is started by Explorer, as the user, not with the installer's administrator rights.
set -euo pipefail
script=$1
defines_file=$2
version=$3
source_archive=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

three_part=$version.7
defines=()
while IFS= read -r define; do
  case "$define" in
    -DVERSION=*) defines+=("-DVERSION=$three_part") ;;
    ?*) defines+=("$define") ;;
  esac
done <"$defines_file"
if ! makensis -V2 -X"SetCompressor /FINAL zlib" -X"SetCompress off" "${defines[@]}" -DOUTFILE="$scratch/setup.exe" \
  "$script" >"$scratch/log" 2>&1; then
  cat "$scratch/log" >&2
  echo "makensis failed for version $three_part" >&2
  exit 1
fi
wrestool -x --raw --type=16 -o "$scratch/version.res" "$scratch/setup.exe"
python3 - "$scratch/setup.exe" "$scratch/version.res" "$three_part" "$source_archive" <<'PYTHON'
import struct
import sys

setup = open(sys.argv[1], "rb").read()
resource = open(sys.argv[2], "rb").read()
version, source_archive = sys.argv[3], sys.argv[4]
problems = []

signature = resource.find(struct.pack("<I", 0xFEEF04BD))
file_ms, file_ls = struct.unpack_from("<II", resource, signature + 8)
numbers = [file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16, file_ls & 0xFFFF]
expected = [int(part) for part in version.split(".")] + [0] * (4 - len(version.split(".")))
if numbers != expected:
    problems.append(f"file version {numbers}, expected {expected}")

def text(value):
    return value.encode("utf-16-le")

if text("Nullsoft Install System") in setup:
    problems.append("the footer still names Nullsoft Install System")
if text(f"Stovrin {version}") not in setup:
    problems.append(f"no \"Stovrin {version}\" in the installer")
nsis_picture = open("/usr/share/nsis/Contrib/Graphics/Wizard/win.bmp", "rb").read()
if nsis_picture in setup:
    problems.append("the welcome page shows NSIS' own picture")
if text(source_archive) not in setup and source_archive.encode() not in setup:
    problems.append(f"the licence page does not name {source_archive}")
if text("explorer.exe") not in setup:
    problems.append("the program started from the last page is not started by Explorer")
if problems:
    sys.exit("installer: " + "; ".join(problems))
print(f"installer of version {version}: file version {numbers}, Stovrin's footer and picture, "
      f"{source_archive} named, the program started by Explorer")
PYTHON
