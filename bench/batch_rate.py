#!/usr/bin/env python3
"""Run `velmora batch` on a generated home and report its rate at the start and at the end.

    bench/batch_rate.py build/src/velmora build/bench/make_batch_home N [--nosync LIB.so]

Writes a home of N letters (every other one with its PDF twin) in a temporary folder, runs the
batch under /usr/bin/time -v, stamps each line it prints, and gives the letters per second over
the whole run, over its first and its last tenth, and the peak memory. --nosync preloads a library
whose fsync does nothing, to show what the disk's syncs cost.
"""
import os
import re
import subprocess
import sys
import tempfile
import time


def main():
    args = sys.argv[1:]
    nosync = None
    if "--nosync" in args:
        i = args.index("--nosync")
        nosync = args[i + 1]
        del args[i:i + 2]
    if len(args) != 3:
        sys.exit(__doc__)
    velmora, make_home, count = args[0], args[1], int(args[2])
    with tempfile.TemporaryDirectory() as scratch:
        home = os.path.join(scratch, "home")
        subprocess.run([make_home, home, str(count)], check=True, stdout=subprocess.DEVNULL)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(scratch, "data"))
        if nosync:
            env["LD_PRELOAD"] = nosync
        stats = os.path.join(scratch, "time.txt")
        start = time.perf_counter()
        process = subprocess.Popen(["/usr/bin/time", "-v", "-o", stats, velmora, "--home", home, "batch"],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
        stamps = []
        filed = 0
        for line in process.stdout:
            if line.startswith("{"):
                stamps.append(time.perf_counter() - start)
                filed += '"action":"filed"' in line
            else:
                summary = line.strip()
        process.wait()
        total = time.perf_counter() - start
        peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", open(stats).read())
    tenth = max(1, len(stamps) // 10)
    first = tenth / stamps[tenth - 1]
    last = tenth / (stamps[-1] - stamps[-tenth - 1])
    print(f"{len(stamps)} letters, {filed} filed ({summary}), exit {process.returncode}")
    print(f"whole run {total:.1f} s: {len(stamps) / total:.1f} letters/s")
    print(f"first tenth {first:.1f} letters/s, last tenth {last:.1f} letters/s ({(last / first - 1) * 100:+.0f} %)")
    print(f"peak memory {int(peak.group(1)) / 1024:.1f} MB" if peak else "peak memory: /usr/bin/time gave none")


if __name__ == "__main__":
    main()
