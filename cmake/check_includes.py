#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer it may not use.

The rules are cmake/IncludeRules.txt; the link check (Layers.cmake) sees
calls that cross layers, this sees headers.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
FREE = ("tests/", "bench/", "fuzz/", "cmake/")


def read_rules(path):
    rules = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        folder, _, allowed = line.partition(":")
        rules[folder.strip()] = set(allowed.split()) | {folder.strip()}
    return rules


def layer_of(path, rules):
    """The deepest folder of the rules that holds path, or None."""
    best = None
    for folder in rules:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def main(root):
    root = pathlib.Path(root)
    rules = read_rules(root / "cmake" / "IncludeRules.txt")
    wrong = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp") or "build" in file.relative_to(root).parts:
            continue
        rel = file.relative_to(root).as_posix()
        if rel.startswith(FREE):
            continue
        layer = layer_of(rel, rules)
        if layer is None:
            wrong.append(f"{rel}: lies in no layer of cmake/IncludeRules.txt")
            continue
        for header in INCLUDE.findall(file.read_text(encoding="utf-8")):
            used = layer_of(header, rules)
            if used is not None and used not in rules[layer]:
                wrong.append(f"{rel}: includes {header}, of {used}, which {layer} may not use")
    for line in wrong:
        print(line)
    print(f"{len(wrong)} includes across layers" if wrong else "every include keeps to its layers")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent))
