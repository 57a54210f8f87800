#!/usr/bin/env python3
"""Rewrites every .json file under a folder without comments or spaces, for an installed copy of the
assets (the game reads both alike). A file that is not valid JSON once its comments are gone is left as is,
with a warning.

usage: minify_json.py FOLDER"""
import json
import pathlib
import sys


def without_comments(text):
    out, i, n, in_string = [], 0, len(text), False
    while i < n:
        c = text[i]
        if in_string:
            out.append(text[i:i + 2] if c == "\\" else c)
            i += 2 if c == "\\" else 1
            in_string = c != '"'
        elif c == '"':
            out.append(c)
            in_string, i = True, i + 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i)
            i = n if end < 0 else end + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def main():
    for path in sorted(pathlib.Path(sys.argv[1]).rglob("*.json")):
        text = path.read_text(encoding="utf-8")
        try:
            data = json.loads(without_comments(text))
        except ValueError as fault:
            print(f"minify_json: {path} left as is: {fault}", file=sys.stderr)
            continue
        path.write_text(json.dumps(data, ensure_ascii=False, separators=(",", ":")), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
