#!/usr/bin/env python3
"""Plays the main road headless with two builds of the runner (this machine's and the Arm one under its emulator)
and compares their summaries: the same keys, texts, flags, unlocks and balances, and every other number within 1 cm.

Exit 0 when they agree, 1 when they differ (each difference printed with its path), 77 when the native runner has not
been built (CTest reports the test as skipped)."""
import argparse
import json
import os
import subprocess
import sys
import tempfile

EXACT = {"currencies", "remaining", "frames", "playerLevel", "playerXp"}  # what the player counts: no tolerance
IGNORED = {"realSeconds", "engine"}  # wall-clock and frame-time readings differ between any two runs
TOLERANCE = 0.01  # metres


def run(command, data, script, seconds):
    with tempfile.TemporaryDirectory() as save_dir:
        args = command + ["--data", data, "--save-dir", save_dir, "--seconds", str(seconds), "--summary",
                          "--script", script, "--seed", "7"]
        try:
            done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=240)
        except subprocess.TimeoutExpired:
            sys.exit(f"{' '.join(args)} did not finish within 240 s")
        if done.returncode != 0:
            sys.exit(f"{' '.join(args)} exited {done.returncode}:\n{done.stderr[-2000:]}")
        return json.loads(done.stdout)


def compare(a, b, path, exact, differences):
    if isinstance(a, dict) and isinstance(b, dict):
        for key in sorted(set(a) | set(b)):
            if key in IGNORED:
                continue
            if key not in a or key not in b:
                differences.append(f"{path}/{key}: only in the {'native' if key in a else 'other'} run")
                continue
            compare(a[key], b[key], f"{path}/{key}", exact or key in EXACT, differences)
    elif isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            differences.append(f"{path}: {len(a)} entries against {len(b)}")
            return
        for i, (x, y) in enumerate(zip(a, b)):
            compare(x, y, f"{path}[{i}]", exact, differences)
    elif isinstance(a, (int, float)) and isinstance(b, (int, float)) and not isinstance(a, bool) \
            and not isinstance(b, bool):
        if (a != b) if exact else abs(a - b) > TOLERANCE:
            differences.append(f"{path}: {a!r} against {b!r}")
    elif a != b:
        differences.append(f"{path}: {a!r} against {b!r}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", required=True)
    parser.add_argument("--other", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("--data", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--seconds", type=float, default=8)
    options = parser.parse_args()
    if not os.access(options.native, os.X_OK):
        print(f"no native runner at {options.native}: build the default preset first")
        return 77
    native = run([options.native], options.data, options.script, options.seconds)
    other = run(options.emulator.split() + [options.other], options.data, options.script, options.seconds)
    differences = []
    compare(native, other, "", False, differences)
    for line in differences:
        print(line)
    if differences:
        print(f"{len(differences)} differences between the two runs")
        return 1
    print("the two runs agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
