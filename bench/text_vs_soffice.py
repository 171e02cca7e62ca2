#!/usr/bin/env python3
"""Time `velmora text FILE.rtf` against `soffice --headless --convert-to txt FILE.rtf`, file by file.

Each converter runs on each file in turn (side by side, so that the load of the machine falls on
both alike); the time of a file is the median of its runs. Prints each file's times and ratio, then
the mean of the per-file ratios.

    bench/text_vs_soffice.py build/src/velmora [FILE.rtf ...]   (default: tests/fixtures/corpus/rtf)
"""
import glob
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def timed(command, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
        if done.returncode != 0:
            sys.exit(f"failed ({done.returncode}): {' '.join(command)}")
    return statistics.median(times)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    velmora = sys.argv[1]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    files = sys.argv[2:] or sorted(glob.glob(os.path.join(root, "tests/fixtures/corpus/rtf/*.rtf")))
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        sys.exit("soffice not found (apt-get install libreoffice-writer-nogui)")
    with tempfile.TemporaryDirectory() as scratch:
        profile = "file://" + os.path.join(scratch, "profile")
        office = [soffice, f"-env:UserInstallation={profile}", "--headless", "--convert-to", "txt:Text",
                  "--outdir", scratch]
        # The first start of a fresh profile sets it up: not a conversion's time.
        subprocess.run(office + [files[0]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        ratios = []
        print(f"{'file':32} {'velmora text':>14} {'soffice':>10} {'ratio':>8}")
        for path in files:
            ours = timed([velmora, "text", path], 15)
            theirs = timed(office + [path], 3)
            ratios.append(theirs / ours)
            print(f"{os.path.basename(path):32} {ours * 1000:11.2f} ms {theirs:8.3f} s {theirs / ours:8.0f}")
        print(f"mean of the per-file ratios: {statistics.mean(ratios):.0f}")


if __name__ == "__main__":
    main()
