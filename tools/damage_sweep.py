#!/usr/bin/env python3
"""The damaged-content sweep: breaks one content file at a time in a copy of content/ and asks
`velmora --check` about it. Each case must be named (exit status 1 and a line naming the file),
never missed (exit 0), crashed (killed by a signal) or hung (past the time limit).

    tools/damage_sweep.py BUILD_DIR [--every N] [--timeout S]

It takes minutes (one check per case), so it is not part of ./test; docs/content.md keeps its
last figures. --every N damages every Nth picture only (1: all of them).
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")


def without_comments(text):
    """The JSON text without the // and /* */ comments the game's reader allows."""
    out, i, quoted = [], 0, False
    while i < len(text):
        c = text[i]
        if quoted:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                quoted = False
        elif c == '"':
            quoted = True
            out.append(c)
        elif text.startswith("//", i):
            i = text.find("\n", i)
            i = len(text) if i < 0 else i
            continue
        elif text.startswith("/*", i):
            i = text.find("*/", i) + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def truncate_half(data):
    return data[: len(data) // 2]


def garbage(data):
    return bytes((i * 97 + 13) % 256 for i in range(max(len(data), 64)))


def vast_size(data):
    return re.sub(rb'width="[^"]*"', b'width="1e20"', data, count=1)


def fan_out(_data):
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><defs><rect id="l0"/>'
    for level in range(1, 16):
        svg += '<g id="l%d">' % level + ('<use href="#l%d"/>' % (level - 1)) * 4 + "</g>"
    return (svg + '</defs><use href="#l15"/></svg>').encode()


# Damages by the kind of file: (name, function of the old bytes to the new ones).
FILE_DAMAGES = {
    ".svg": [("empty", lambda d: b""), ("garbage", garbage), ("truncated", truncate_half),
             ("vast declared size", vast_size), ("use fan-out", fan_out)],
    ".wav": [("empty", lambda d: b""), ("garbage", garbage)],
    ".ogg": [("empty", lambda d: b""), ("garbage", garbage)],
    ".otf": [("empty", lambda d: b""), ("garbage", garbage)],
}


def scene_damages():
    """Damages of scene and setting files: (name, file relative to content, function)."""
    def first_sprite(edit):
        def apply(text):
            scene = json.loads(without_comments(text))
            def walk(objects):
                for o in objects:
                    for c in o.get("components", []):
                        if c.get("type") == "SpriteRenderer" and "sprite" in c:
                            edit(o, c)
                            return True
                    if walk(o.get("children", [])):
                        return True
                return False
            walk(scene.get("objects", []))
            return json.dumps(scene, indent=1)
        return apply

    def nul(o, c):
        c["sprite"] = c["sprite"] + "\u0000x"

    def colour(o, c):
        c["color"] = [1e30, -5, 1, 0]

    def scale(o, c):
        o["scale"] = 1000

    def particles(text):
        return text.replace('"type": "ParticleSystem"',
                            '"type": "ParticleSystem", "maxParticles": 2147483647', 1)

    def layers(text):
        listed = json.loads(without_comments(text))
        listed["sortingLayers"] += ["Extra%d" % i for i in range(200000)]
        return json.dumps(listed)

    def product(text):
        settings = json.loads(without_comments(text))
        settings["productName"] = "V" * 300
        return json.dumps(settings, indent=2)

    cases = []
    for scene in sorted(os.listdir(os.path.join(CONTENT, "scenes"))):
        if not scene.endswith(".scene.json"):
            continue
        path = "scenes/" + scene
        cases += [("NUL in a sprite path", path, first_sprite(nul)),
                  ("absurd colour", path, first_sprite(colour)),
                  ("sprite at scale 1000", path, first_sprite(scale))]
        with open(os.path.join(CONTENT, path)) as f:
            if '"type": "ParticleSystem"' in f.read():
                cases.append(("2147483647 particles", path, particles))
    cases.append(("200000 sorting layers", "scenes/scenes.json", layers))
    cases.append(("300-byte productName", "build.json", product))
    return cases


def run_check(build, content, timeout):
    try:
        done = subprocess.run([os.path.join(build, "velmora"), "--check", "--content", content],
                              capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return "hung", ""
    if done.returncode < 0:
        return "crashed", done.stderr.decode(errors="replace")[-300:]
    return done.returncode, done.stdout.decode(errors="replace")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--every", type=int, default=1)
    parser.add_argument("--timeout", type=float, default=60)
    args = parser.parse_args()

    cases = []
    pictures = 0
    for folder, _, names in sorted(os.walk(CONTENT)):
        # The cross-promotion's sources are made into its pictures by a tool; the game never
        # reads them.
        if os.path.relpath(folder, CONTENT).startswith(os.path.join("crosspromo", "source")):
            continue
        for name in sorted(names):
            extension = os.path.splitext(name)[1]
            if extension not in FILE_DAMAGES:
                continue
            if extension == ".svg":
                pictures += 1
                if pictures % args.every:
                    continue
            relative = os.path.relpath(os.path.join(folder, name), CONTENT)
            for damage, apply in FILE_DAMAGES[extension]:
                cases.append((damage, relative, apply, True))
    cases += [(d, f, apply, False) for d, f, apply in scene_damages()]

    tally = {}
    tried = 0
    with tempfile.TemporaryDirectory(prefix="velmora-sweep-") as scratch:
        for damage, relative, apply, binary in cases:
            content = os.path.join(scratch, "content")
            shutil.rmtree(content, ignore_errors=True)
            shutil.copytree(CONTENT, content, symlinks=True)
            target = os.path.join(content, relative)
            mode = "rb" if binary else "r"
            with open(target, mode) as f:
                old = f.read()
            new = apply(old)
            if new == old or (not binary and json.loads(without_comments(old)) == json.loads(new)):
                continue  # nothing there to damage (a scene without sprites)
            with open(target, "wb" if binary else "w") as f:
                f.write(new)
            tried += 1
            status, output = run_check(args.build, content, args.timeout)
            if status in ("hung", "crashed"):
                verdict = status
            elif relative in output or os.path.basename(relative) in output:
                verdict = "named"
            else:
                verdict = "missed"
            tally[verdict] = tally.get(verdict, 0) + 1
            if verdict != "named":
                print("%s: %s: %s %s" % (verdict, relative, damage, output[-200:].strip()))
    print("damage sweep: %d cases: %s" %
          (tried, ", ".join("%d %s" % (n, v) for v, n in sorted(tally.items()))))
    return 0 if set(tally) <= {"named"} else 1


if __name__ == "__main__":
    sys.exit(main())
