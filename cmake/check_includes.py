#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer it may not use, or
when the layers' rules run in a circle.

The rules are cmake/IncludeRules.txt; the link check (Layers.cmake) sees
calls that cross layers, this sees headers: both include forms, paths
relative to the including file as the compiler resolves them, every C and
C++ source extension.
"""
import os
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.M)
SOURCES = {".h", ".hh", ".hpp", ".hxx", ".h++", ".inc", ".inl", ".ipp", ".tcc",
           ".c", ".cc", ".cpp", ".cxx", ".c++"}
FREE = ("tests/", "bench/", "fuzz/", "cmake/")
SKIPPED = {"build", ".git"}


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


def circles(rules):
    """Each circle among the layers' rules, as the folders along it."""
    found, done = [], set()

    def visit(folder, trail):
        if folder in trail:
            found.append(trail[trail.index(folder):] + [folder])
            return
        if folder in done:
            return
        for used in sorted(rules.get(folder, ())):
            if used != folder:
                visit(used, trail + [folder])
        done.add(folder)

    for folder in sorted(rules):
        visit(folder, [])
    return found


def resolve(root, including, header, quoted):
    """The repository path that an include names, or None for a header of
    the system's. A quoted name is looked for beside the including file
    first, as the compiler does, then from the root, the one include folder."""
    bases = [including.parent, root] if quoted else [root]
    for base in bases:
        candidate = pathlib.Path(os.path.normpath(base / header))
        try:
            rel = candidate.relative_to(root).as_posix()
        except ValueError:
            continue
        if candidate.is_file() or (base == root and not rel.startswith("..")):
            return rel
    return None


def sources(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED)
        for name in sorted(files):
            path = pathlib.Path(folder) / name
            if path.suffix.lower() in SOURCES:
                yield path


def check(root):
    root = pathlib.Path(root).resolve()
    rules = read_rules(root / "cmake" / "IncludeRules.txt")
    wrong = [f"cmake/IncludeRules.txt: the layers run in a circle: {' -> '.join(c)}" for c in circles(rules)]
    for file in sources(root):
        rel = file.relative_to(root).as_posix()
        if rel.startswith(FREE):
            continue
        layer = layer_of(rel, rules)
        if layer is None:
            wrong.append(f"{rel}: lies in no layer of cmake/IncludeRules.txt")
            continue
        for quoted, angled in INCLUDE.findall(file.read_text(encoding="utf-8", errors="replace")):
            header = quoted or angled
            target = resolve(root, file, header, bool(quoted))
            used = layer_of(target, rules) if target else None
            if used is not None and used not in rules[layer]:
                wrong.append(f"{rel}: includes {header}, of {used}, which {layer} may not use")
    return wrong


def main(root):
    wrong = check(root)
    for line in wrong:
        print(line)
    print(f"{len(wrong)} faults in the layers' includes" if wrong else "every include keeps to its layers")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent))
