#!/usr/bin/env python3
"""Checks the includes of src/ against the map in docs/source_map.md.

Each row of the map's table names a folder below src/ and the folders it may include; a file may
include its own folder and those. An include that the map does not allow (one that runs upward,
or from one care level into another) is reported as `file:line: ...`, and so is a library that
only the engine and src/app may include. Exits 1 when there is any.

    tools/include_map.py            the tree this script lies in
    tools/include_map.py ROOT       another tree (a root with docs/source_map.md and src/)
"""
import pathlib
import re
import sys

ROW = re.compile(r"^\|\s*`src/([^`]+)`\s*\|[^|]*\|([^|]*)\|\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Libraries of the engine's own forms: the game reaches them only through src/platform.
ENGINE_LIBRARIES = re.compile(r"^(SDL[^/]*\.h|SDL2/|sqlite3\.h|cairo|librsvg/|emscripten)")
ENGINE_SIDE = ("platform/", "app/")


def read_map(root):
    """The rows of the map: {folder pattern: [allowed patterns]} (patterns end with '/')."""
    rules = {}
    text = (root / "docs" / "source_map.md").read_text()
    for line in text.splitlines():
        match = ROW.match(line)
        if not match:
            continue
        folder = match.group(1)
        allowed = [a.strip().strip("`").strip() for a in match.group(2).split(",")]
        rules[folder] = [a.rstrip("/") + "/" if a != "*" else "*" for a in allowed if a]
    if not rules:
        raise SystemExit(f"include_map: no folders in the table of {root}/docs/source_map.md")
    return rules


def folder_of(path, rules):
    """The map's pattern for a path below src/ ('levels/*/' for 'levels/pedicure/x.h') and the
    concrete folder ('levels/pedicure/'); None when no row covers it."""
    best = None
    for pattern in rules:
        if pattern.endswith("*/"):
            base = pattern[:-2]
            rest = path[len(base):] if path.startswith(base) else ""
            if "/" in rest:
                concrete = base + rest.split("/")[0] + "/"
                candidate = (pattern, concrete)
            else:
                continue
        elif path.startswith(pattern):
            candidate = (pattern, pattern)
        else:
            continue
        if best is None or len(candidate[1]) > len(best[1]):
            best = candidate
    return best


def allows(allowed, target_pattern, target_folder):
    for a in allowed:
        if a == "*" or a == target_folder or a == target_pattern:
            return True
        # "platform/*" covers every folder below platform/.
        if a.endswith("*/") and target_folder.startswith(a[:-2]):
            return True
    return False


def check(root):
    root = pathlib.Path(root)
    rules = read_map(root)
    faults = []
    src = root / "src"
    # Sources and headers; the compat stand-ins have the standard headers' names, without suffix.
    files = (p for p in src.rglob("*") if p.suffix in (".h", ".cpp") or p.parent.name == "compat")
    for file in sorted(files):
        if not file.is_file():
            continue
        path = file.relative_to(src).as_posix()
        own = folder_of(path, rules)
        if own is None:
            faults.append(f"src/{path}: its folder has no row in docs/source_map.md")
            continue
        pattern, folder = own
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, name = match.group(1) == '"', match.group(2)
            where = f"src/{path}:{number}"
            if not quoted:
                if ENGINE_LIBRARIES.match(name) and not path.startswith(ENGINE_SIDE):
                    faults.append(f"{where}: game code includes <{name}>; only src/platform "
                                  "and src/app may")
                continue
            target = folder_of(name, rules)
            if target is None or not (src / name).exists():
                continue  # a header of a library, or beside the file
            if target[1] == folder or allows(rules[pattern], *target):
                continue
            may = ", ".join(a.rstrip("/") for a in rules[pattern])
            may = f"may include only {may}" if may else "may include only its own files"
            faults.append(f"{where}: includes {name}, but src/{folder} {may} (docs/source_map.md)")
    return faults


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent
    faults = check(root)
    for fault in faults:
        print(fault)
    print(f"include_map: {len(faults)} includes against the map")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
