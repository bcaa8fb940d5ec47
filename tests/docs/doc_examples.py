#!/usr/bin/env python3
"""Runs the examples of a markdown file, so a document cannot drift from the game it describes.

Every fenced block names its kind after the opening fence (docs/testing.md, "Examples in the
documents"):
  vms     a headless script: run from a fresh data folder, every line must pass
  sh      shell commands, run with bash (-e, -o pipefail) from the top of a copy of the tree
          whose build/ holds the built programs; `velmora` is the built game
  output  what the runnable block just before prints on standard output: its lines in order,
          a line of "..." standing for any number of lines
  json    checked to be JSON
  text    shown only (a grammar, an excerpt, a command too long or too wide for a test)
  any other language (cpp, jsonc, ...) is shown only.
A block with no kind, or a shell kind other than sh, is refused: whoever adds a command chooses
whether it runs.

Usage: doc_examples.py --source DIR --build DIR --work DIR FILE.md
The copy of the tree lives in the work folder: the examples write there, never into the tree.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
from dataclasses import dataclass, field

RUNNABLE = {"vms", "sh"}
SHOWN_SHELLS = {"bash", "shell", "console", "zsh", "shell-session", "sh-session"}
# A safety net for a hung example, not a measure of speed: the slowest example runs seconds.
HUNG_AFTER_SECONDS = 600


@dataclass
class Block:
    kind: str
    line: int  # the opening fence's line, from 1
    body: list = field(default_factory=list)


def read_blocks(path):
    """The fenced blocks of the file, or an error for a fence that is never closed."""
    blocks, current = [], None
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            text = text.rstrip("\n")
            fence = re.match(r"^\s*```(.*)$", text)
            if current is None:
                if fence:
                    words = fence.group(1).split()
                    current = Block(words[0] if words else "", number)
            elif fence and fence.group(1).strip() == "":
                blocks.append(current)
                current = None
            else:
                current.body.append(text)
    if current is not None:
        raise SystemExit(f"{path}:{current.line}: this block is never closed")
    return blocks


def kind_faults(path, blocks):
    faults, previous = [], None
    for block in blocks:
        where = f"{path}:{block.line}"
        if block.kind == "":
            faults.append(f"{where}: a fenced block needs a kind: vms or sh to run it, output for "
                          "what the block before prints, text or a language to show it "
                          "(docs/testing.md)")
        elif block.kind in SHOWN_SHELLS:
            faults.append(f"{where}: '{block.kind}' blocks are not run: write sh to run the "
                          "commands, or text to show them only (docs/testing.md)")
        elif block.kind == "output" and (previous is None or previous.kind not in RUNNABLE):
            faults.append(f"{where}: an output block must follow a vms or sh block")
        previous = block
    return faults


def make_tree_copy(source, build, root):
    """A folder that looks like the top of the tree: each entry is a link to the source's, except
    docs/ (its folders made and its files linked, but for the pictures, so a screenshot an
    example takes lands in the copy) and build/ (links to the build folder's entries)."""
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    for name in os.listdir(source):
        if name in ("docs", "build", ".git") or name.startswith("build"):
            continue
        os.symlink(os.path.join(source, name), os.path.join(root, name))
    for folder, _, files in os.walk(os.path.join(source, "docs")):
        mirror = os.path.join(root, os.path.relpath(folder, source))
        os.makedirs(mirror, exist_ok=True)
        for name in files:
            if not name.endswith(".png"):  # the pictures are what examples write, never read
                os.symlink(os.path.join(folder, name), os.path.join(mirror, name))
    os.makedirs(os.path.join(root, "build"))
    work = os.path.realpath(os.path.dirname(root))
    for name in os.listdir(build):
        target = os.path.join(build, name)
        if os.path.realpath(target) == work or work.startswith(os.path.realpath(target) + os.sep):
            continue  # the folder the examples run in
        os.symlink(target, os.path.join(root, "build", name))


def run_block(block, path, args, root):
    """Runs a vms or sh block; returns (stdout, fault or None)."""
    where = f"{path}:{block.line}"
    env = dict(os.environ)
    env["PATH"] = os.path.join(root, "build") + os.pathsep + env.get("PATH", "")
    if block.kind == "vms":
        script = os.path.join(args.work, f"block-{block.line}.vms")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(block.body) + "\n")
        data = os.path.join(args.work, f"data-{block.line}")
        command = [os.path.join(args.build, "velmora"), "--headless", "--data", data, "--fresh",
                   "--script", script]
    else:
        command = ["bash", "-e", "-o", "pipefail", "-c", "\n".join(block.body)]
    try:
        done = subprocess.run(command, cwd=root, env=env, capture_output=True, text=True,
                              timeout=HUNG_AFTER_SECONDS)
    except subprocess.TimeoutExpired:
        return "", f"{where}: the {block.kind} block had not ended after {HUNG_AFTER_SECONDS} s"
    if done.returncode == 0:
        return done.stdout, None
    message = done.stderr.strip()
    if block.kind == "vms":  # the script's faults name its own lines: give the document's
        message = re.sub(r"^script:(\d+):", lambda m: f"{path}:{block.line + int(m.group(1))}:",
                         message, flags=re.M)
    return done.stdout, (f"{where}: the {block.kind} block failed (exit status "
                         f"{done.returncode}):\n" + indent(message or "(nothing on stderr)"))


def output_fault(block, path, printed):
    """None when the printed lines match the block's, '...' standing for any number of lines."""
    expected = [line.rstrip() for line in block.body]
    actual = [line.rstrip() for line in printed.splitlines()]

    def match(e, a):
        if e == len(expected):
            return a == len(actual)
        if expected[e] == "...":
            return any(match(e + 1, skip) for skip in range(a, len(actual) + 1))
        return a < len(actual) and expected[e] == actual[a] and match(e + 1, a + 1)

    if match(0, 0):
        return None
    # Name the first expected line that is not where it should be.
    a = 0
    for e, line in enumerate(expected):
        if line == "...":
            if e + 1 < len(expected):
                while a < len(actual) and actual[a] != expected[e + 1]:
                    a += 1
            continue
        if a >= len(actual) or actual[a] != line:
            seen = actual[a] if a < len(actual) else "(the end of the output)"
            return (f"{path}:{block.line + 1 + e}: the output differs:\n"
                    f"  the document says: {line}\n  the run printed:   {seen}")
        a += 1
    return f"{path}:{block.line}: the output has more lines than the document shows"


def indent(text):
    return "\n".join("  " + line for line in text.splitlines())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("file")
    args = parser.parse_args()
    args.source, args.build = os.path.realpath(args.source), os.path.realpath(args.build)
    args.work = os.path.realpath(args.work)
    path = os.path.realpath(args.file)
    if path.startswith(args.source + os.sep):
        path = os.path.relpath(path, args.source)

    blocks = read_blocks(args.file)
    faults = kind_faults(path, blocks)
    for block in blocks:
        if block.kind == "json":
            try:
                json.loads("\n".join(block.body))
            except json.JSONDecodeError as e:
                faults.append(f"{path}:{block.line + e.lineno}: not JSON: {e.msg}")
    if not faults and any(b.kind in RUNNABLE for b in blocks):
        shutil.rmtree(args.work, ignore_errors=True)
        root = os.path.join(args.work, "tree")
        make_tree_copy(args.source, args.build, root)
        printed, ran = "", 0
        for block in blocks:
            if block.kind in RUNNABLE:
                printed, fault = run_block(block, path, args, root)
                ran += 1
                if fault:
                    faults.append(fault)
            elif block.kind == "output" and not faults:
                fault = output_fault(block, path, printed)
                if fault:
                    faults.append(fault)
        print(f"{path}: {ran} example(s) ran")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
