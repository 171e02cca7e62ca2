#!/usr/bin/env python3
"""Velmora stress check: after runs of `velmora batch`, counts the letters lost, filed twice, and
the half files anywhere in a stress home (see stress_filing.sh).

Each letter of the run carries a marker ("STRESS-00042") at the end of its text, so that it can be
found in the HPRIM files (Windows-1252 text) and the RTF copies of the archives whatever name
they were filed under.

  check_filing.py ROOT           prints "lost=N duplicated=N half=N filed=N waiting=N" and the
                                  offending files; exit status 1 when lost, duplicated or half.
"""
import hashlib
import os
import re
import sys

MARKER = re.compile(rb"STRESS-\d{5}")
STAGING = re.compile(r"^\.velmora-[0-9a-f]{16}\.tmp$")


def files_under(folder):
    for base, _dirs, names in os.walk(folder):
        for name in names:
            yield os.path.join(base, name)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def ini_problem(data):
    """A journal, ledger or statistics file that an INI reader would misread: a line that is neither
    a section, a key, nor blank, or a file cut short (no final line end)."""
    if data and not data.endswith(b"\r\n"):
        return "cut short"
    for number, line in enumerate(data.split(b"\r\n")[:-1], 1):
        if not line.strip():
            continue
        if line.startswith(b"[") and line.endswith(b"]"):
            continue
        if b"=" in line and not line.startswith(b"["):
            continue
        return "line %d: %r" % (number, line[:60])
    return None


def main():
    root = sys.argv[1]
    originals = os.path.join(root, "originals")
    work, hprim, archives, home = (os.path.join(root, d) for d in ("work", "hprim", "archives", "home"))

    letters = {}  # marker -> (file name, rtf bytes, pdf bytes or None)
    for name in sorted(os.listdir(originals)):
        if not name.lower().endswith(".rtf"):
            continue
        rtf = read(os.path.join(originals, name))
        marker = MARKER.search(rtf).group(0)
        pdf_path = os.path.join(originals, name[:-4] + ".pdf")
        letters[marker] = (name, rtf, read(pdf_path) if os.path.exists(pdf_path) else None)

    half = []
    hprim_of = {m: [] for m in letters}
    for path in files_under(hprim):
        data = read(path)
        name = os.path.basename(path)
        if STAGING.match(name):
            half.append(("staging file", path))
            continue
        found = MARKER.findall(data)
        lines = data.split(b"\r\n")
        if not data.endswith(b"\r\n") or len(lines) < 15 or len(found) != 1:
            half.append(("HPRIM file incomplete", path))
        for m in found:
            if m in hprim_of:
                hprim_of[m].append(path)

    rtf_copies = {m: [] for m in letters}
    pdf_copies = {m: [] for m in letters}
    for path in files_under(archives):
        name = os.path.basename(path)
        data = read(path)
        if STAGING.match(name):
            half.append(("staging file", path))
            continue
        if name.upper().endswith(".LOG"):
            problem = ini_problem(data)
            if problem:
                half.append(("journal " + problem, path))
            continue
        found = MARKER.findall(data)
        if len(found) != 1:
            half.append(("archive copy without its letter", path))
            continue
        m = found[0]
        if m not in letters:
            continue
        _name, rtf, pdf = letters[m]
        if data == rtf:
            rtf_copies[m].append(path)
        elif pdf is not None and data == pdf:
            pdf_copies[m].append(path)
        else:
            half.append(("archive copy that differs from its letter", path))

    for path in files_under(home):
        name = os.path.basename(path)
        if STAGING.match(name):
            half.append(("staging file", path))
        elif name == "CLASSEMENT_EN_COURS.INI":
            half.append(("filing left half done", path))
        elif name.upper().endswith(".LOG"):
            problem = ini_problem(read(path))
            if problem:
                half.append((name + " " + problem, path))

    ledger_path = os.path.join(home, "EMPREINTES_CLASSEES.LOG")
    ledger = read(ledger_path) if os.path.exists(ledger_path) else b""

    lost, duplicated, filed, waiting = [], [], 0, 0
    for m, (name, rtf, pdf) in sorted(letters.items()):
        in_work = os.path.exists(os.path.join(work, name))
        pdf_in_work = os.path.exists(os.path.join(work, name[:-4] + ".pdf"))
        count = len(hprim_of[m])
        if count > 1 or len(rtf_copies[m]) > 1 or len(pdf_copies[m]) > 1:
            duplicated.append((m, name, hprim_of[m] + rtf_copies[m] + pdf_copies[m]))
        if in_work:
            waiting += 1
            if count or rtf_copies[m] or pdf_copies[m]:
                half.append(("waiting letter already delivered", name))
            if pdf is not None and not pdf_in_work:
                lost.append((m, name + " (its PDF)"))
            continue
        # A letter whose short title is excluded from HPRIM filing is filed without an HPRIM
        # file: its RTF copy in the archives is then what says it was filed.
        if count == 0 and not rtf_copies[m]:
            lost.append((m, name))
            continue
        filed += 1
        fingerprint = hashlib.sha256(rtf).hexdigest().encode()
        if len(rtf_copies[m]) != 1 or (pdf is not None and len(pdf_copies[m]) != 1):
            half.append(("filed without its archive copies", name))
        if ledger.count(fingerprint + b"=") != 1:
            half.append(("filed but not in the ledger of filed letters", name))

    print("lost=%d duplicated=%d half=%d filed=%d waiting=%d"
          % (len(lost), len(duplicated), len(half), filed, waiting))
    for m, name in lost:
        print("  lost:", m, name)
    for m, name, paths in duplicated:
        print("  twice:", m, name, *paths)
    for what, path in half:
        print("  half:", what, path)
    return 1 if lost or duplicated or half else 0


if __name__ == "__main__":
    sys.exit(main())
