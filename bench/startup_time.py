#!/usr/bin/env python3
"""Process start to first top-level window mapped, on an X display.

Usage: bench/startup_time.py [--runs N] -- COMMAND... [-- COMMAND...]
Each command is started N times; the time from its start to the first
MapNotify of a top-level window (seen by xev on the root window) is printed
as the median and the smallest, in milliseconds. Run it under xvfb-run.
"""
import os
import select
import signal
import statistics
import subprocess
import sys
import time


def time_to_map(command):
    xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                           stdout=subprocess.PIPE)
    time.sleep(1.0)  # xev selects its events
    start = time.monotonic()
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    deadline = start + 30
    pending = b""
    fd = xev.stdout.fileno()
    # Raw reads: a buffered reader would keep a burst's later lines out of select()'s sight.
    while mapped is None and time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if not ready:
            continue
        pending += os.read(fd, 65536)
        lines = pending.split(b"\n")
        pending = lines.pop()
        if any(line.startswith(b"MapNotify") for line in lines):
            mapped = time.monotonic()
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
    xev.kill()
    return None if mapped is None else (mapped - start) * 1000


def main():
    args = sys.argv[1:]
    runs = 10
    if args[:1] == ["--runs"]:
        runs = int(args[1])
        args = args[2:]
    commands, current = [], None
    for a in args:
        if a == "--":
            current = []
            commands.append(current)
        else:
            current.append(a)
    for command in commands:
        times = [t for t in (time_to_map(command) for _ in range(runs)) if t is not None]
        if not times:
            print(f"{' '.join(command)}: no window mapped")
            continue
        print(f"{os.path.basename(command[0])}: median {statistics.median(times):.0f} ms, "
              f"best {min(times):.0f} ms ({len(times)} runs)")


if __name__ == "__main__":
    main()
