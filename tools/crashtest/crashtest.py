#!/usr/bin/env python3
"""Crash test of the saved game: plays and quits the game headless on a few data folders, killing it with
SIGKILL at random moments and inside the settings store's writes, syncs, links and removals (KillShim,
preloaded), sometimes while it sets a damaged store aside. After every run it checks that the store passes
PRAGMA integrity_check, that the record parses, that progress never goes back by more than the run in
flight, and that a run left alone saved what it won. Exit 1 at the first fault, with what was found."""

import argparse
import glob
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

STORE = "settings.sqlite"
KEY = "Setting.GameData"
LEVELS = 4  # levels the game ships whole, played in turn


class Fault(Exception):
    pass


def read_store(folder, with_version=False):
    """The saved record of a store (from its file and its write-ahead log, left as they are), or None
    when there is no store yet; with its user_version when asked. Raises Fault when the store is damaged
    or its record does not parse."""
    path = os.path.join(folder, STORE)
    if not os.path.exists(path):
        return None
    # A copy, so that reading rolls back or folds in nothing the game itself must deal with.
    with tempfile.TemporaryDirectory() as scratch:
        for name in glob.glob(path + "*"):
            if ".unreadable-" not in name:
                shutil.copy(name, scratch)
        copy = sqlite3.connect(os.path.join(scratch, STORE))
        try:
            verdict = copy.execute("PRAGMA integrity_check").fetchall()
            if verdict != [("ok",)]:
                raise Fault(f"integrity_check of {path}: {verdict}")
            if not copy.execute("SELECT 1 FROM sqlite_master WHERE name = 'Settings'").fetchall():
                return None
            row = copy.execute("SELECT Value FROM Settings WHERE Key = ?", (KEY,)).fetchone()
            version = copy.execute("PRAGMA user_version").fetchone()[0]
        except sqlite3.DatabaseError as error:
            raise Fault(f"{path} can not be read: {error}")
        finally:
            copy.close()
    if row is None:
        return None
    try:
        record = json.loads(row[0])
        found = (int(record["FinishedLevel"]), int(record["Coin"]))
        return (found, version) if with_version else found
    except (ValueError, KeyError, TypeError) as error:
        raise Fault(f"the record in {path} does not parse ({error}): {row[0]!r}")


def record_of_copy(path):
    """The record kept in a set-aside copy (with its journals), or None."""
    with tempfile.TemporaryDirectory() as scratch:
        for name in glob.glob(path + "*"):
            if name == path or name[len(path):] in ("-wal", "-shm", "-journal"):
                shutil.copy(name, os.path.join(scratch, STORE + name[len(path):]))
        try:
            return read_store(scratch)
        except Fault:
            return None


def damage(folder, record):
    """Makes the store unreadable to the game (a newer version) in its write-ahead log, with a last
    commit that raises the coins by 1000: a set-aside copy that lost its log would lose that commit."""
    script = f"""
import json, os, signal, sqlite3
path = {os.path.join(folder, STORE)!r}
reader = sqlite3.connect(path); reader.execute("BEGIN"); reader.execute("SELECT * FROM Settings").fetchall()
writer = sqlite3.connect(path, isolation_level=None)
writer.execute("PRAGMA user_version = 9")
writer.execute("UPDATE Settings SET Value = ? WHERE Key = ?",
               (json.dumps(dict(FinishedLevel={record[0]}, Coin={record[1] + 1000})), {KEY!r}))
writer.close()
os.kill(os.getpid(), signal.SIGKILL)  # the log stays as a kill leaves it
"""
    subprocess.run([sys.executable, "-c", script])
    return (record[0], record[1] + 1000)


class Game:
    def __init__(self, binary, shim):
        self.binary = binary
        self.shim = shim

    def run(self, folder, level, kill_at=None, kill_after=None, report=None):
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                   LD_PRELOAD=self.shim, ASAN_OPTIONS="verify_asan_link_order=0:detect_leaks=0")
        if kill_at is not None:
            env["PINFALL_KILL_AT"] = str(kill_at)
        if report:
            env["PINFALL_KILL_REPORT"] = report
        command = [self.binary, "--headless", "--data-dir", folder, "--level", str(level), "--autoplay",
                   "--until-result", "--seed", "1", "--log-level", "warning"]
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if kill_after is not None:
            try:
                process.wait(timeout=kill_after)
            except subprocess.TimeoutExpired:
                process.send_signal(signal.SIGKILL)
        _, errors = process.communicate()
        return process.returncode, errors.decode("utf-8", "replace")


class Folder:
    """A data folder and the progress committed in it so far."""

    def __init__(self, path):
        self.path = path
        os.makedirs(path, exist_ok=True)
        self.progress = (0, 0)
        self.calibration = None  # seconds and store calls of a whole run, measured now and then

    def next_level(self):
        return self.progress[0] % LEVELS + 1

    def check_after(self, killed, log):
        found = read_store(self.path) or (0, 0)
        if found < self.progress:
            raise Fault(f"progress went back in {self.path}: {self.progress} -> {found}")
        if not killed and found <= self.progress:
            raise Fault(f"a run that was left alone saved nothing in {self.path} ({found}):\n{log}")
        self.progress = found


def calibrate(game, folder):
    """Seconds and store calls of one whole run, on a copy of the folder."""
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copytree(folder.path, scratch, dirs_exist_ok=True)
        report = os.path.join(scratch, "calls")
        start = time.monotonic()
        code, log = game.run(scratch, folder.next_level(), report=report)
        seconds = time.monotonic() - start
        if code != 0:
            raise Fault(f"a run without kills ended with {code}:\n{log}")
        with open(report) as file:
            return seconds, int(file.read())


def set_aside_calls(game, folder):
    """Store calls of a whole run that sets the folder's store aside once damaged, on a copy."""
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copytree(folder.path, scratch, dirs_exist_ok=True)
        damage(scratch, folder.progress)
        report = os.path.join(scratch, "calls")
        game.run(scratch, folder.next_level(), report=report)
        with open(report) as file:
            return int(file.read())


def kill_in_set_aside(game, folder, kill_at):
    """Damages the folder's store and kills the game at store call kill_at; whatever the moment, the last
    commit must survive in the store or in a copy set aside."""
    committed = damage(folder.path, folder.progress)
    game.run(folder.path, folder.next_level(), kill_at=kill_at)
    copies = [p for p in glob.glob(os.path.join(folder.path, STORE + ".unreadable-*"))
              if not p.endswith(("-wal", "-shm", "-journal"))]
    kept = [record_of_copy(p) for p in copies]
    still = read_store(folder.path, with_version=True)  # killed before the store was set aside
    if committed not in kept and still != (committed, 9):
        raise Fault(f"the last commit {committed} was lost setting the store aside at call {kill_at}: "
                    f"copies hold {kept}, the store {still}")
    # A damaged store not yet set aside goes at the next start; the folder begins again from what is left.
    for path in glob.glob(os.path.join(folder.path, STORE + ".unreadable-*")):
        os.remove(path)
    game.run(folder.path, folder.next_level())
    folder.progress = read_store(folder.path) or (0, 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True, help="the pinfall program")
    parser.add_argument("--shim", required=True, help="the KillShim library")
    parser.add_argument("--kills", type=int, default=200, help="stop after this many kills")
    parser.add_argument("--seconds", type=float, default=None, help="or after this long")
    parser.add_argument("--folders", type=int, default=3)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--work", default=None, help="folder for the data folders (default: a temporary one)")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    game = Game(os.path.abspath(args.game), os.path.abspath(args.shim))
    work = args.work or tempfile.mkdtemp(prefix="pinfall-crashtest-")
    folders = [Folder(os.path.join(work, f"data{i}")) for i in range(args.folders)]
    deadline = time.monotonic() + args.seconds if args.seconds else None
    kills = runs = timed = in_store = set_aside = 0
    try:
        for folder in folders:  # a first run each, so that there is a store to kill inside
            code, log = game.run(folder.path, folder.next_level())
            folder.check_after(False, log)
            runs += 1
        # A kill before each store call of a run that sets a damaged store aside, then kills at random.
        for kill_at in range(1, set_aside_calls(game, folders[0]) + 1):
            kill_in_set_aside(game, folders[0], kill_at)
            set_aside += 1
            kills += 1
        while kills < args.kills if deadline is None else time.monotonic() < deadline:
            folder = rng.choice(folders)
            if not folder.calibration or rng.random() < 0.15:
                folder.calibration = calibrate(game, folder)
            seconds, calls = folder.calibration
            choice = rng.random()
            if choice < 0.1:
                kill_in_set_aside(game, folder, rng.randint(1, set_aside_calls(game, folder)))
                set_aside += 1
                kills += 1
                continue
            if choice < 0.45:
                code, log = game.run(folder.path, folder.next_level(), kill_after=rng.uniform(0, seconds * 1.1))
                timed += 1
            else:
                code, log = game.run(folder.path, folder.next_level(), kill_at=rng.randint(1, calls))
                in_store += 1
            killed = code == -signal.SIGKILL
            kills += killed
            runs += 1
            folder.check_after(killed, log)
    except Fault as fault:
        print(f"crashtest: FAULT after {kills} kills (seed {seed}, folders in {work}): {fault}")
        return 1
    print(f"crashtest: {kills} kills ({timed} timed, {in_store} inside the store's calls, {set_aside} while "
          f"setting a damaged store aside) in {runs} runs, seed {seed}: 0 corrupt stores, 0 records lost "
          f"or going back; progress {[f.progress for f in folders]}")
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
