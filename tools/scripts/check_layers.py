#!/usr/bin/env python3
"""Fails when a source file includes from a folder above its own.

The folders are layers, lowest first; a folder may include from its own layer and the ones below:

    base -> catalogue -> search -> output, partslist, services (peers) -> integration -> app -> cli

Each folder's ui/ belongs to the folder's layer. Only quoted includes that start with a layer
folder ("search/searchtext.h") are checked; the other folders (tests, bench, tools, resources) may
include anything.

The allow-list names includes that are known to climb and are being taken out, one per line:

    partslist/ui/partslistwindow.cpp -> app/session.h

An entry that no longer matches an include fails the check too, so the list only ever shrinks.
"""

import argparse
import re
import sys
from pathlib import Path

LAYERS = {
    "base": 0,
    "catalogue": 1,
    "search": 2,
    "output": 3,
    "partslist": 3,
    "services": 3,
    "integration": 4,
    "app": 5,
    "cli": 6,
}

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".c"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_allow_list(path):
    entries = set()
    if path is None or not path.exists():
        return entries
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        source, arrow, header = (part.strip() for part in line.partition("->"))
        if not arrow or not source or not header:
            raise ValueError(f"{path}:{number}: expected 'file -> header', got {raw!r}")
        entries.add((source, header))
    return entries


def climbing_includes(root):
    """Yields (file, line number, header) for every include from a higher layer."""
    for folder, rank in sorted(LAYERS.items()):
        top = root / folder
        if not top.is_dir():
            continue
        for path in sorted(top.rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            source = path.relative_to(root).as_posix()
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(1)
                target = header.split("/", 1)[0]
                if "/" in header and LAYERS.get(target, -1) > rank:
                    yield source, number, header


def check(root, allow_list):
    """Returns the messages of every problem; empty when the tree keeps its layers."""
    allowed = read_allow_list(allow_list)
    used = set()
    problems = []
    for source, number, header in climbing_includes(root):
        if (source, header) in allowed:
            used.add((source, header))
            continue
        own = source.split("/", 1)[0]
        problems.append(
            f"{source}:{number}: includes {header}, but {header.split('/', 1)[0]}/ lies above {own}/"
        )
    for source, header in sorted(allowed - used):
        problems.append(f"{allow_list}: '{source} -> {header}' is allowed but no longer included: remove it")
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", type=Path, required=True, help="the source tree")
    parser.add_argument("--allow", type=Path, help="the allow-list file")
    args = parser.parse_args(argv)
    try:
        problems = check(args.root, args.allow)
    except ValueError as error:
        print(error, file=sys.stderr)
        return 2
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"{len(problems)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
