#!/usr/bin/env python3
"""Scores the identity read from PDFs that carry text, over the quality set of letters.

    python3 bench/pdf_quality.py [--tool build/bench/pdf_identity] [--pdfs DIR] [--set tests/quality]

Each letter of the set is printed to PDF by LibreOffice (`soffice --headless --convert-to pdf`,
into DIR, kept there for the next run), then build/bench/pdf_identity reads each PDF's text layer
with QtPdf and runs the recognition of a letter on it. The figures are those of quality.py for
the same fields, so that they compare with `velmora analyse` on the RTF letters.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import quality  # noqa: E402  (the set's truth and its comparison rules)

ROOT = quality.ROOT


def convert(letters, files, pdfs):
    todo = [f for f in files if not os.path.exists(os.path.join(pdfs, f[:-4] + ".pdf"))]
    if not todo:
        return
    if not shutil.which("soffice"):
        sys.exit("soffice not found: install libreoffice-writer-nogui, or give --pdfs a folder of PDFs")
    os.makedirs(pdfs, exist_ok=True)
    subprocess.run(["soffice", "--headless", "--convert-to", "pdf", "--outdir", pdfs]
                   + [os.path.join(letters, f) for f in todo], check=True, stdout=subprocess.DEVNULL)


def read(tool, paths):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as home:
        proc = subprocess.run([tool, "--home", home] + paths, capture_output=True, text=True, env=env)
    if proc.returncode != 0:
        sys.exit(f"{tool} failed (status {proc.returncode}): {proc.stderr[-500:]}")
    return {r["file"]: r for r in map(json.loads, proc.stdout.splitlines())}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", default=os.path.join(ROOT, "build", "bench", "pdf_identity"))
    parser.add_argument("--set", default=os.path.join(ROOT, "tests", "quality"))
    parser.add_argument("--pdfs", default=os.path.join(tempfile.gettempdir(), "velmora-quality-pdf"))
    args = parser.parse_args()

    truth = quality.read_truth(os.path.join(args.set, "truth.tsv"))
    letters = os.path.join(args.set, "letters")
    files = list(truth)
    convert(letters, files, args.pdfs)
    found = read(args.tool, [os.path.join(args.pdfs, f[:-4] + ".pdf") for f in files])

    n = len(files)
    right = {f: 0 for f in quality.FIELDS}
    identity = all_right = score15 = wrong15 = text = 0
    for name in files:
        exp = truth[name]
        rec = found.get(name[:-4] + ".pdf", {})
        got = {f: quality.clean(rec.get(f, "")) for f in quality.FIELDS}
        ok = {f: quality.same(f, exp[f], got[f]) for f in quality.FIELDS}
        for f in quality.FIELDS:
            right[f] += ok[f]
        text += bool(rec.get("TEXTE"))
        identity += all(ok[f] for f in quality.IDENTITY)
        all_right += all(ok.values())
        if rec.get("SCORE") == 15:
            score15 += 1
            wrong15 += not all(ok[f] for f in quality.IDENTITY)
    pct = quality.pct
    print(f"PDFs: {n}, with a text layer: {text}")
    print(f"surname, first name and birth date right: {identity} ({pct(identity, n)} %)")
    print(f"all four right: {all_right} ({pct(all_right, n)} %)")
    print(f"score 15: {score15} ({pct(score15, n)} %), of which a wrong patient: {wrong15} ({pct(wrong15, n)} %)")
    for f in quality.FIELDS:
        print(f"  {f}: {right[f]} ({pct(right[f], n)} %)")


if __name__ == "__main__":
    main()
