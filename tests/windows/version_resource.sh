#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# stovrin.exe carries the program's icon and a version resource that names the product, the project's version
# and the licence, as Windows' file properties and the list of installed programs show them; its numeric version
# has the version's every number.
set -euo pipefail
exe=$1
version=$2
wrestool -l --type=14 "$exe" | grep -q . || { echo "no icon in $exe" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
wrestool -x --raw --type=16 -o "$scratch/version.res" "$exe"
python3 - "$scratch/version.res" "$version" <<'PYTHON'
import struct
import sys

data = open(sys.argv[1], "rb").read()
version = sys.argv[2]

def node(offset):
    """One VS_VERSIONINFO node: its key, value bytes, the offset of its children and its end."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_start = offset + 6
    key_end = data.index(b"\0\0", key_start)
    while (key_end - key_start) % 2:
        key_end = data.index(b"\0\0", key_end + 1)
    key = data[key_start:key_end].decode("utf-16-le")
    value_start = (key_end + 2 + 3) & ~3
    size = value_length * 2 if value_type == 1 else value_length
    value = data[value_start:value_start + size]
    children = (value_start + size + 3) & ~3
    return key, value, children, end

def walk(offset, end, found):
    while offset < end:
        key, value, children, node_end = node(offset)
        if node_end <= offset:
            break
        found.setdefault(key, value)
        walk(children, node_end, found)
        offset = (node_end + 3) & ~3

root_key, fixed, children, end = node(0)
assert root_key == "VS_VERSION_INFO", root_key
signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIIIII", fixed)
assert signature == 0xFEEF04BD, hex(signature)
found = {}
walk(children, end, found)
strings = {k: v.decode("utf-16-le").rstrip("\0") for k, v in found.items() if k[0].isupper() and len(k) > 2}
# Windows compares all four numbers of the numeric version: a part the version lacks is 0.
numbers = [int(part) for part in version.split(".")]
numbers += [0] * (4 - len(numbers))
numeric = ((numbers[0] << 16) | numbers[1], (numbers[2] << 16) | numbers[3])
expected = {
    "ProductName": "Stovrin",
    "ProductVersion": version,
    "FileVersion": version,
    "OriginalFilename": "stovrin.exe",
    "LegalCopyright": "GPL-3.0-or-later",
}
problems = [f"{key}: {strings.get(key)!r}, expected {want!r}" for key, want in expected.items() if strings.get(key) != want]
def written(ms, ls):
    return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"

for name, ms, ls in (("file", file_ms, file_ls), ("product", product_ms, product_ls)):
    if (ms, ls) != numeric:
        problems.append(f"numeric {name} version {written(ms, ls)}, expected {written(*numeric)}")
if problems:
    sys.exit("version resource: " + "; ".join(problems))
print("version resource:", strings)
PYTHON
