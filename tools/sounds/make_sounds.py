#!/usr/bin/env python3
"""Writes the game's sound effects (WAV) and music loops (MP3, through lame) from a few lines of synthesis.

Run once when a sound changes: tools/sounds/make_sounds.py; the results are committed under assets/.
"""
import math
import random
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

RATE = 22050
ASSETS = Path(__file__).resolve().parents[2] / "assets" / "GameMain"


def note(name):
    """Frequency of a note such as 'A4' or 'C#5'."""
    steps = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    return 440.0 * 2 ** ((steps[name[:-1]] + 12 * (int(name[-1]) - 4)) / 12)


def tone(freq, seconds, volume=0.4, attack=0.01, release=0.08, shape="soft"):
    out = []
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        phase = (freq * t) % 1.0
        if shape == "soft":  # a rounded square: bright but not harsh
            s = math.tanh(4 * math.sin(2 * math.pi * phase)) * 0.7
        elif shape == "triangle":
            s = 4 * abs(phase - 0.5) - 1
        else:
            s = math.sin(2 * math.pi * phase)
        env = min(1.0, t / attack) * min(1.0, (seconds - t) / release)
        out.append(s * volume * max(env, 0.0))
    return out


def noise(seconds, volume=0.3, low_pass=0.3, fade=True, seed=1):
    rng = random.Random(seed)
    out, last = [], 0.0
    n = int(seconds * RATE)
    for i in range(n):
        last += (rng.uniform(-1, 1) - last) * low_pass
        env = (1 - i / n) if fade else 1.0
        out.append(last * volume * env)
    return out


def mix(*tracks):
    length = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(length)]


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def sweep(f0, f1, seconds, volume=0.35):
    out, phase = [], 0.0
    n = int(seconds * RATE)
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += f / RATE
        out.append(math.sin(2 * math.pi * phase) * volume * (1 - i / n))
    return out


def write_wav(path, samples):
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def write_mp3(path, samples):
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "music.wav"
        write_wav(wav, samples)
        path.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["lame", "--quiet", "-b", "64", "-m", "m", str(wav), str(path)], check=True)


def melody_loop(chords, lead, beat):
    """Chords held for a bar of four beats; a lead line of (note, beats) over them."""
    bass = seq(*[tone(note(c[0]) / 2, beat * 4, 0.22, release=0.2, shape="triangle") for c in chords])
    pads = seq(*[mix(*[tone(note(n), beat * 4, 0.07, attack=0.05, release=0.3, shape="sine") for n in c])
                 for c in chords])
    line = seq(*[tone(note(n), beat * b, 0.16, release=0.05) if n != "-" else [0.0] * int(beat * b * RATE)
                 for n, b in lead])
    return mix(bass, pads, line)


def main():
    if subprocess.run(["which", "lame"], capture_output=True).returncode != 0:
        sys.exit("make_sounds: needs the lame encoder (apt-get install lame)")
    sounds = {
        "Sounds/BoltSlide.wav": mix(noise(0.22, 0.35, 0.15), sweep(300, 140, 0.22, 0.2)),
        "Sounds/RopeCut.wav": noise(0.12, 0.5, 0.6, seed=2),
        "Sounds/Coin.wav": seq(tone(note("B5"), 0.08, 0.3), tone(note("E6"), 0.25, 0.3, release=0.2)),
        "Sounds/LavaHiss.wav": noise(0.6, 0.25, 0.5, seed=3),
        "Sounds/ArrowShoot.wav": mix(noise(0.25, 0.3, 0.4, seed=4), sweep(900, 300, 0.25, 0.15)),
        "Sounds/Victory.wav": seq(*[tone(note(n), 0.14, 0.3) for n in ("C5", "E5", "G5")],
                                  tone(note("C6"), 0.6, 0.3, release=0.4)),
        "Sounds/Fail.wav": seq(*[tone(note(n), 0.22, 0.3, shape="triangle") for n in ("G4", "F4", "D#4")],
                               tone(note("C4"), 0.5, 0.3, shape="triangle", release=0.4)),
        "UI/UISounds/ButtonClick.wav": tone(1400, 0.05, 0.35, attack=0.002, release=0.04, shape="sine"),
        "UI/UISounds/PageTurn.wav": noise(0.2, 0.25, 0.2, seed=5),
        "UI/UISounds/CoinSpend.wav": seq(tone(note("E6"), 0.07, 0.25), tone(note("G6"), 0.07, 0.25),
                                         tone(note("C7"), 0.3, 0.25, release=0.25)),
        # Two dull knocks of a shut lock.
        "UI/UISounds/Locked.wav": seq(mix(tone(190, 0.07, 0.4, attack=0.002, release=0.05, shape="triangle"),
                                          noise(0.05, 0.2, 0.5, seed=6)),
                                      tone(150, 0.09, 0.35, attack=0.002, release=0.07, shape="triangle")),
    }
    for name, samples in sounds.items():
        write_wav(ASSETS / name, samples)

    menu = melody_loop(
        [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")] * 2,
        [("E5", 1), ("G5", 1), ("C6", 2), ("A5", 1), ("G5", 1), ("E5", 2), ("F5", 1), ("A5", 1), ("C6", 1),
         ("A5", 1), ("G5", 2), ("D5", 2)] * 2, 0.3)
    level = melody_loop(
        [("D4", "F4", "A4"), ("A#3", "D4", "F4"), ("C4", "E4", "G4"), ("A3", "C#4", "E4")] * 2,
        [("A4", 0.5), ("D5", 0.5), ("F5", 1), ("E5", 0.5), ("D5", 0.5), ("-", 1), ("F5", 0.5), ("A#5", 0.5),
         ("A5", 1), ("G5", 1), ("E5", 1), ("G5", 0.5), ("F5", 0.5), ("E5", 1), ("C#5", 2)] * 2, 0.28)
    write_mp3(ASSETS / "Musics/Menu.mp3", menu)
    write_mp3(ASSETS / "Musics/Level.mp3", level)


if __name__ == "__main__":
    main()
