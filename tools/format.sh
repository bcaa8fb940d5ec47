#!/usr/bin/env bash
# Formats the tree's own C++ (every *.cpp and *.h under src/, tests/, bench/ and tools/) with the
# checked-in .clang-format. --check changes nothing: it names the files that drift and fails, so
# ./test stops early on an unformatted file. The two extension-less stand-ins under
# src/platform/compat/ are left as written: their #include_next must stay first.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h')
case "${1:-}" in
    "")
        clang-format -i "${files[@]}"
        ;;
    --check)
        if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
            drift=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u || true)
            if [ -z "$drift" ]; then
                echo "$report" >&2
                echo "velmora: clang-format failed" >&2
            else
                echo "velmora: these files differ from .clang-format (tools/format.sh formats them):" >&2
                sed 's/^/  /' <<<"$drift" >&2
            fi
            exit 1
        fi
        echo "velmora: all ${#files[@]} C++ files match .clang-format"
        ;;
    *)
        echo "usage: tools/format.sh [--check]" >&2
        exit 2
        ;;
esac
