#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters it can show: printable ASCII plus every other character
in the given text files (tables, forms, scenes, code). Writes the characters to OUT/glyphs.txt and each cut
font to OUT/<name>. Without pyftsubset the fonts are copied whole, with a warning.

usage: cut_fonts.py OUT_DIR --font SOURCE=NAME ... [--text FILE ...] [--text-list FILE_OF_PATHS]
"""
import argparse
import pathlib
import shutil
import subprocess
import sys


def characters(files):
    found = {chr(c) for c in range(0x20, 0x7F)}
    for file in files:
        text = pathlib.Path(file).read_text(encoding="utf-8", errors="replace")
        found.update(c for c in text if ord(c) >= 0xA0 and c != "\ufffd")
    return "".join(sorted(found))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--font", action="append", default=[], help="SOURCE=NAME")
    parser.add_argument("--text", nargs="*", default=[])
    parser.add_argument("--text-list", help="a file naming one text file per line")
    parser.add_argument("--pyftsubset", default=shutil.which("pyftsubset"))
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    glyphs = out / "glyphs.txt"
    texts = list(args.text)
    if args.text_list:
        texts += [line for line in pathlib.Path(args.text_list).read_text(encoding="utf-8").splitlines() if line]
    glyphs.write_text(characters(texts), encoding="utf-8")
    for pair in args.font:
        source, name = pair.split("=", 1)
        target = out / name
        if not pathlib.Path(source).is_file():
            print(f"cut_fonts: no {source}; text in that face will be missing", file=sys.stderr)
            continue
        if not args.pyftsubset:
            print(f"cut_fonts: no pyftsubset (Debian package fonttools); {name} is copied whole", file=sys.stderr)
            shutil.copyfile(source, target)
            continue
        # Hinting is dropped: the text is rasterised large (48 px) and scaled, where hints do nothing.
        subprocess.run([args.pyftsubset, source, f"--text-file={glyphs}", f"--output-file={target}",
                        "--no-hinting", "--layout-features=kern,liga", "--name-languages=0x409",
                        "--drop-tables+=FFTM"], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
