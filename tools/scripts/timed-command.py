#!/usr/bin/env python3
"""Compiler and linker launcher that logs what every step of a build costs, and the report on it.

As a launcher (CMAKE_CXX_COMPILER_LAUNCHER / CMAKE_CXX_LINKER_LAUNCHER):
    timed-command.py LOGFILE compiler args...
appends one line per command: kind, wall seconds, user seconds, system seconds, output file.
The CPU times are the child's own, so a busy machine changes them far less than the wall time.

As the report:
    timed-command.py --report LOGFILE [COUNT]
prints the slowest compiles and links and the totals.
"""
import os
import subprocess
import sys
import time


def output_of(args):
    for i, a in enumerate(args):
        if a == "-o" and i + 1 < len(args):
            return args[i + 1]
    return "?"


def launch(log, args):
    start = time.monotonic()
    proc = subprocess.Popen(args)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    kind = "compile" if "-c" in args else "link"
    line = "%s\t%.3f\t%.3f\t%.3f\t%s\n" % (kind, wall, usage.ru_utime, usage.ru_stime, output_of(args))
    # One short append per command: lines of parallel jobs do not interleave.
    with open(log, "a") as f:
        f.write(line)
    return os.waitstatus_to_exitcode(status)


def report(log, count):
    # A file built again (after a failed attempt) counts once, with its last build.
    last = {}
    with open(log) as f:
        for line in f:
            kind, wall, user, system, out = line.rstrip("\n").split("\t")
            last[(kind, out)] = (kind, float(wall), float(user), float(system), out)
    rows = list(last.values())
    for kind in ("compile", "link"):
        sel = [r for r in rows if r[0] == kind]
        if not sel:
            continue
        sel.sort(key=lambda r: r[2] + r[3], reverse=True)
        cpu = sum(r[2] + r[3] for r in sel)
        wall = sum(r[1] for r in sel)
        print("== %d slowest %ss (of %d) by CPU seconds (user+sys), wall in brackets" % (min(count, len(sel)), kind, len(sel)))
        for r in sel[:count]:
            print("%8.1f  (%6.1f)  %s" % (r[2] + r[3], r[1], r[4]))
        print("   total %ss: %.1f s CPU (%.1f min), %.1f s wall summed over jobs" % (kind, cpu, cpu / 60, wall))
    cpu = sum(r[2] + r[3] for r in rows)
    print("== all compiles and links: %.1f s CPU (%.1f min)" % (cpu, cpu / 60))


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "--report":
        report(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 10)
    elif len(sys.argv) >= 3:
        sys.exit(launch(sys.argv[1], sys.argv[2:]))
    else:
        sys.exit(__doc__)
