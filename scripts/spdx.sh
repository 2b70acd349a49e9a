#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puts the MIT licence's SPDX line at the top of every source file that lacks it (after a
# "#!" line), or with --check only lists those files and fails if there are any.
# Source files: C and C++ (// comment), CMake, shell and Python files, and scripts that start
# with "#!" (# comment). Pictures, tunes, score tables and other data are covered by LICENSE.
set -euo pipefail
cd "${SPDX_ROOT:-$(dirname "$0")/..}"

readonly TAG='SPDX-License-Identifier: MIT'

usage() {
    echo "usage: $0 [--check]" >&2
    exit 2
}

check=0
case "${1-}" in
    '') ;;
    --check) check=1 ;;
    -h | --help)
        echo "usage: $0 [--check]"
        exit 0
        ;;
    *) usage ;;
esac
[ $# -le 1 ] || usage

# Every file of the tree: the tracked ones in a checkout, otherwise all but build folders.
ListFiles() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z
    else
        find . -path ./.git -prune -o -path './build*' -prune -o -type f -printf '%P\0'
    fi
}

# The comment that opens a line in this file, or nothing when it is not a source file.
CommentOf() {
    case "${1##*/}" in
        *.cpp | *.cc | *.c | *.h | *.hpp) echo '//' ;;
        CMakeLists.txt | *.cmake | *.sh | *.py) echo '#' ;;
        *.*) ;;
        *) if [ "$(head -c 2 -- "$1")" = '#!' ]; then echo '#'; fi ;;
    esac
}

# The licence line belongs in the first lines; a mention further down does not count.
HasTag() {
    head -n 3 -- "$1" | grep -qF "$TAG"
}

AddTag() {
    local file=$1 line="$2 $TAG" tmp
    tmp=$(mktemp "${file}.spdx.XXXXXX")
    if [ "$(head -c 2 -- "$file")" = '#!' ]; then
        { head -n 1 -- "$file"; echo "$line"; tail -n +2 -- "$file"; } >"$tmp"
    else
        { echo "$line"; cat -- "$file"; } >"$tmp"
    fi
    chmod --reference="$file" "$tmp"
    mv -- "$tmp" "$file"
}

missing=0
while IFS= read -r -d '' file; do
    [ -f "$file" ] && [ ! -L "$file" ] || continue
    comment=$(CommentOf "$file")
    [ -n "$comment" ] || continue
    HasTag "$file" && continue
    if [ "$check" = 1 ]; then
        echo "no licence line: $file"
        missing=$((missing + 1))
    else
        AddTag "$file" "$comment"
        echo "added: $file"
    fi
done < <(ListFiles)

if [ "$check" = 1 ] && [ "$missing" -gt 0 ]; then
    echo "$missing source files lack '$TAG'; run scripts/spdx.sh to add it" >&2
    exit 1
fi
exit 0
