#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# stovrin.exe is one 64-bit Windows GUI program that needs no DLL beside it: every DLL it imports is part of
# Windows itself, so Qt, the C++ runtime, libgcc and the threads library are all inside; it carries no symbol
# table, which would nearly double its size.
set -euo pipefail
exe=$1
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q '^Magic[[:space:]]*020b' <<<"$headers" || { echo "not a 64-bit (PE32+) program" >&2; exit 1; }
grep -q '^Subsystem[[:space:]]*00000002' <<<"$headers" || { echo "not a Windows GUI program" >&2; exit 1; }
# The DLLs of Windows that a Qt Widgets program may import.
system_dlls='advapi32 api-ms-win-.* authz bcrypt comctl32 comdlg32 crypt32 d3d11 d3d12 d3d9 dwmapi dwrite dxgi
  gdi32 imm32 kernel32 msvcrt mpr netapi32 ntdll ole32 oleaut32 setupapi shcore shell32 shlwapi user32 userenv
  uxtheme version winmm ws2_32 wtsapi32'
pattern="^($(tr -s ' \n' '|' <<<"$system_dlls" | sed 's/|$//'))\.dll$"
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
[ -n "$imports" ] || { echo "no import table found" >&2; exit 1; }
foreign=$(grep -Ev "$pattern" <<<"$imports" || true)
if [ -n "$foreign" ]; then
  echo "stovrin.exe needs DLLs that Windows does not have:" >&2
  echo "$foreign" >&2
  exit 1
fi
if ! x86_64-w64-mingw32-nm "$exe" 2>&1 | grep -q 'no symbols'; then
  echo "stovrin.exe carries a symbol table ($(stat -c %s "$exe") bytes)" >&2
  exit 1
fi
echo "imports only Windows' own DLLs:" $imports "and carries no symbol table: $(stat -c %s "$exe") bytes"
