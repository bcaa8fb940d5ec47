#!/usr/bin/env python3
"""The kill storm: plays the game with the built-in player on one data folder again and again,
killing it (SIGKILL) at a random moment of most runs, and after each run checks what a child
would lose: the store must be whole (SQLite's integrity check), the progress it acknowledged
must never go back (LevelUnloced only grows), every photo must be a whole PNG, and a second copy
started while one runs must be refused.

    tools/kill_storm.py BUILD_DIR [--runs N] [--seed S]

It takes minutes, so it is not part of ./test; docs/device.md keeps its last figures.
"""
import argparse
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
import time


def store_values(data):
    path = os.path.join(data, "prefs.sqlite")
    if not os.path.exists(path):
        return "whole", {}
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        if db.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
            return "corrupt", {}
        return "whole", dict(db.execute("SELECT key, value FROM prefs"))
    except sqlite3.DatabaseError as error:
        return "corrupt: %s" % error, {}
    finally:
        db.close()


def whole_png(path):
    with open(path, "rb") as f:
        data = f.read()
    return data.startswith(b"\x89PNG\r\n\x1a\n") and data.endswith(b"IEND\xaeB`\x82")


def photos(data):
    found = []
    for folder, _, names in os.walk(os.path.join(data, "sdcard")):
        found += [os.path.join(folder, n) for n in names if n.endswith(".png")]
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    game = os.path.join(args.build, "velmora")
    tally = {"runs": 0, "kills": 0, "corrupt stores": 0, "progress lost": 0,
             "broken photos": 0, "second copies let in": 0}
    with tempfile.TemporaryDirectory(prefix="velmora-storm-") as data:
        reached = 0
        for run in range(args.runs):
            command = [game, "--headless", "--autoplay", "--seed", str(run), "--data", data]
            player = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if run % 10 == 0:
                time.sleep(0.2)
                second = subprocess.run(command, capture_output=True, timeout=120)
                if second.returncode != 1 or b"in use by another copy" not in second.stderr:
                    if player.poll() is None:
                        tally["second copies let in"] += 1
            if rng.random() < 0.9:
                time.sleep(rng.uniform(0, 2.0))
                if player.poll() is None:
                    player.kill()
                    tally["kills"] += 1
            player.wait()
            tally["runs"] += 1
            state, values = store_values(data)
            if state != "whole":
                tally["corrupt stores"] += 1
                print("run %d: the store is %s" % (run, state))
            level = values.get("LevelUnloced", 0)
            if level < reached:
                tally["progress lost"] += 1
                print("run %d: LevelUnloced went from %d to %d" % (run, reached, level))
            reached = max(reached, level)
            for photo in photos(data):
                if not whole_png(photo):
                    tally["broken photos"] += 1
                    print("run %d: %s is not a whole PNG" % (run, photo))
                    os.remove(photo)
    print("kill storm: " + ", ".join("%d %s" % (n, k) for k, n in tally.items()))
    faults = sum(n for k, n in tally.items() if k not in ("runs", "kills"))
    return 0 if faults == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
