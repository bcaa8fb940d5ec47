#!/usr/bin/env python3
"""Compares two folders of state dumps written by tools/scenario_dumps.sh.

Prints every value that differs, as `scenario/dump: key path: before -> after`, with objects named
by their path and behaviours by their type, and exits 1 when anything differs. Photo names carry
the local time of the run, so times in them are masked first.

    tools/compare_dumps.py /tmp/dumps-before /tmp/dumps-after
"""
import json
import pathlib
import re
import sys

PHOTO_TIME = re.compile(r"\d{4}-\d\d-\d\d-\d{6}( \d+)?")


def flatten(value, key="", out=None):
    out = {} if out is None else out
    if isinstance(value, dict):
        for k, v in value.items():
            flatten(v, f"{key}/{k}", out)
    elif isinstance(value, list) and value and all(isinstance(v, dict) for v in value) and (
        all("path" in v for v in value) or all("type" in v for v in value)
    ):
        for v in value:
            name = v["path"] if "path" in v else v["type"]
            flatten(v, f"{key}[{name}]", out)
    else:
        out[key] = json.dumps(value, sort_keys=True)
    return out


def load(path):
    return flatten(json.loads(PHOTO_TIME.sub("TIME", path.read_text())))


def main():
    if len(sys.argv) != 3:
        print("usage: tools/compare_dumps.py BEFORE_DIR AFTER_DIR", file=sys.stderr)
        return 2
    before, after = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    names = sorted({p.relative_to(before) for p in before.glob("*/*.json")}
                   | {p.relative_to(after) for p in after.glob("*/*.json")})
    if not names:
        print(f"compare_dumps: no dumps in {before} or {after}", file=sys.stderr)
        return 2
    differ = 0
    for name in names:
        a, b = before / name, after / name
        if not a.exists() or not b.exists():
            print(f"{name}: only in {'after' if not a.exists() else 'before'}")
            differ += 1
            continue
        x, y = load(a), load(b)
        for key in sorted(set(x) | set(y)):
            if x.get(key) != y.get(key):
                print(f"{name}: {key}: {x.get(key, '(none)')} -> {y.get(key, '(none)')}")
                differ += 1
    print(f"compare_dumps: {len(names)} dumps, {differ} differences")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
