#!/bin/sh
# Prints the paths under the given folders that a program names outside its debug information
# ("names: PATH..."), or "names no build folder". Usage: build_folders_named.sh PROGRAM FOLDER...
# A folder's first 16 characters are looked for too: the compiler may keep a path in pieces of
# 16 bytes, the first of them its start, which `strings` then shows run into other text.
set -eu
program=$1
shift
copy=$(mktemp "${TMPDIR:-/tmp}/lh-program.XXXXXX")
trap 'rm -f "$copy"' EXIT
objcopy --strip-debug "$program" "$copy"
set -- $(for folder in "$@"; do printf -- '-e %s -e %.16s ' "$folder" "$folder"; done)
named=$(strings -a "$copy" | grep -F "$@" | sort -u | tr '\n' ' ' || true)
if [ -n "$named" ]; then echo "names: $named"; else echo "names no build folder"; fi
