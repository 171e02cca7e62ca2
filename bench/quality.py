#!/usr/bin/env python3
"""Scores the identities that `velmora analyse` finds in the quality set of letters.

    python3 bench/quality.py [--velmora build/src/velmora] [--set tests/quality] [--failures] [--json]
                             [--checks-off]

Runs the program once on every letter of the set, with a fresh empty application folder, compares
its JSON lines with the set's truth file and prints the figures (see tests/quality/README.md for
the comparison rules). --failures lists each wrong letter, grouped by the shape of its fault;
--json prints the figures as one JSON object, for before/after comparisons.
"""

import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unicodedata
from collections import OrderedDict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIELDS = ("NOM", "PRENOM", "DDN", "DATE")
IDENTITY = ("NOM", "PRENOM", "DDN")


def clean(value):
    """A field as compared: blanks (the empty date mask included) trimmed at both ends."""
    return (value or "").strip(" \t\r\n\u00a0")


def same(field, expected, found):
    """Whether the program files the value as the truth: surnames and first names name folders,
    files and ledger sections, which the program compares without regard to letter case; accents,
    hyphens, apostrophes, blanks and punctuation all count. Dates are compared as texts."""
    if field in ("NOM", "PRENOM"):
        return expected.casefold() == found.casefold()
    return expected == found


def fold(text):
    """Letters only, without accents or case: to tell a spelling fault from another name."""
    text = unicodedata.normalize("NFD", text)
    return "".join(ch for ch in text if ch.isalpha()).upper()


def ymd(date):
    m = re.fullmatch(r"(\d{2})/(\d{2})/(\d{4})", date)
    return (int(m.group(3)), int(m.group(2)), int(m.group(1))) if m else None


def read_truth(path):
    rows = OrderedDict()
    with open(path, encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        if header[:5] != ["file"] + list(FIELDS):
            sys.exit(f"{path}: unexpected header {header}")
        for number, line in enumerate(f, 2):
            if not line.strip():
                continue
            cells = line.rstrip("\n").split("\t")
            if len(cells) != 5:
                sys.exit(f"{path}:{number}: expected 5 columns, got {len(cells)}")
            rows[cells[0]] = dict(zip(FIELDS, (clean(c) for c in cells[1:])))
    return rows


def run_analyse(velmora, letters, files, checks_off=False):
    home = tempfile.mkdtemp(prefix="velmora-quality-")
    try:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", USER="quality", USERNAME="quality", LOGNAME="quality")
        if checks_off:
            # The option of the "Options" menu, as the settings file keeps it.
            with open(os.path.join(home, "velmora@quality.INI"), "wb") as f:
                f.write(b"[CASES_A_COCHER]\r\nchk_ControlesIdentite=0\r\n")
        proc = subprocess.run([velmora, "analyse", "--home", home] + [os.path.join(letters, f) for f in files],
                              capture_output=True, env=env, timeout=3600)
    finally:
        shutil.rmtree(home, ignore_errors=True)
    found = {}
    for line in proc.stdout.decode("utf-8", "replace").splitlines():
        line = line.strip()
        if line.startswith("{"):
            record = json.loads(line)
            found[record.get("file", "")] = record
    if proc.returncode != 0 or not found:
        sys.stderr.write(proc.stderr.decode("utf-8", "replace")[-4000:])
        sys.exit(f"velmora analyse failed (status {proc.returncode})")
    return found, proc.stderr.decode("utf-8", "replace")


def load_first_names():
    """The built-in first-name patterns, to tell a rare first name in the failure list."""
    path = os.path.join(ROOT, "resources", "lists", "LISTE_PRENOMS.TXT")
    try:
        with open(path, "rb") as f:
            entries = [e.strip() for e in f.read().decode("cp1252").splitlines() if e.strip()]
    except OSError:
        return None
    patterns = []
    for e in entries:
        try:
            patterns.append(re.compile(e, re.IGNORECASE))
        except re.error:
            pass
    return patterns


PARENT = re.compile(r"\b(fils|fille|enfant) de\b|\b(Mère|Père|Premier enfant)\b", re.IGNORECASE)
SENDER = re.compile(r"\b(Dr|Docteur|Pr|Professeur|Biologiste|Opérateur|Anesthésiste|Chef de service|Praticiens?|"
                    r"Médecins?|[Ss]age-femme|Kinésithérapeute|Masseur|Validé|Prescrit|Copie|Aide)\b")
LABELS = {"NOM", "PRENOM", "PRÉNOM", "NE", "NEE", "NÉ", "NÉE", "DATE", "DDN", "SEXE", "IPP", "PATIENT", "PATIENTE",
          "MADAME", "MONSIEUR", "ENFANT", "NAISSANCE", "OBJET", "CONCERNE", "IDENTITE", "IDENTITÉ", "AGE", "ÂGE",
          "ANS", "SEJOUR", "SÉJOUR", "NDA", "UF", "DR", "DOCTEUR", "MME", "MLLE"}


def taken_elsewhere(got, exp_nom, line):
    """The shape of a value taken from a line that is not the patient's own."""
    if not line:
        return None
    if SENDER.search(line) and fold(exp_nom) not in fold(line):
        return "sender's line taken (letterhead, signature)"
    m = PARENT.search(line)
    if m and fold(got) and fold(got) in fold(line[m.start():]) and fold(got) not in fold(line[:m.start()]):
        return "the parent's or sibling's name taken"
    return None


def nom_shape(exp, got, truth, line):
    if not got:
        return "surname empty"
    if fold(got) == fold(exp):
        return "surname: accents or punctuation differ"
    if fold(got) == fold(truth["PRENOM"]):
        return "surname and first name swapped"
    if fold(got) and fold(got) in fold(exp):
        return "surname cut (part of the surname)"
    if fold(exp) in fold(got):
        return "surname with extra words"
    if got.upper() in LABELS:
        return "a label taken as the surname"
    elsewhere = taken_elsewhere(got, exp, line)
    if elsewhere:
        return elsewhere
    if line and fold(exp) not in fold(line):
        return "identity line missed: another person's name"
    return "another word of the identity line"


def prenom_shape(exp, got, truth, line, known):
    if not got:
        return "first name empty"
    if re.sub(r"[\s.,;:]+$", "", got) == exp or got.strip(" ,.;:") == exp:
        return "first name keeps punctuation"
    if fold(got) == fold(exp):
        return "first name: accents differ"
    if fold(got) == fold(truth["NOM"]):
        return "surname and first name swapped"
    if fold(got) in fold(exp):
        return "compound first name cut"
    elsewhere = taken_elsewhere(got, truth["NOM"], line)
    if elsewhere:
        return elsewhere
    rare = known is not None and not any(p.fullmatch(exp) for p in known)
    if line and fold(got) not in fold(line):
        return ("first name not in the identity line (rare first name)" if rare
                else "first name not in the identity line")
    return "another first name of the identity line"


# Dates of the laws and decrees that letters' legal footers quote.
LEGAL_DATES = {"06/01/1978": "law of 6 January 1978", "04/03/2002": "law of 4 March 2002",
               "26/11/1999": "decree of 26 November 1999", "13/01/2010": "ordinance of 13 January 2010",
               "27/04/2016": "regulation of 27 April 2016"}


def ddn_shape(exp, got, truth):
    if not exp:
        if not got:
            return None
        if got == truth["DATE"]:
            return "birth date guessed (age only): the letter's date"
        if got.startswith("01/01/"):
            return "birth date guessed (age only): 1 January from the age"
        return "birth date guessed (age only): another date"
    if not got:
        return "birth date missed (empty)"
    g, e = ymd(got), ymd(exp)
    if g is None:
        return "birth date not a dd/mm/yyyy date"
    if got == truth["DATE"]:
        return "birth date = the letter's date"
    if got in LEGAL_DATES:
        return f"birth date = a legal footer's date ({LEGAL_DATES[got]})"
    if g[1:] == e[1:]:
        return "birth date with the wrong year"
    if g < e:
        return "birth date = an older unrelated date"
    return "birth date = a later date (exam, stay, letter)"


def date_shape(exp, got, filename):
    if not exp:
        return "letter date invented (the letter has none)" if got else None
    if not got:
        return "letter date missed (empty)"
    g, e = ymd(got), ymd(exp)
    if g is None:
        return "letter date not a dd/mm/yyyy date"
    m = re.search(r"(\d{4})_(\d{2})_(\d{2})", filename)
    if m and got == f"{m.group(3)}/{m.group(2)}/{m.group(1)}":
        return "letter date = the file name's date"
    return "letter date = a later date (appointment, printing)" if g > e else "letter date = an older date"


def pct(n, total):
    return round(100.0 * n / total, 1) if total else 0.0


def main():
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # `| head` ends the listing quietly
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--velmora", default=os.path.join(ROOT, "build", "src", "velmora"),
                        help="the program to measure (default: build/src/velmora)")
    parser.add_argument("--set", default=os.path.join(ROOT, "tests", "quality"),
                        help="the quality folder: truth.tsv and letters/ (default: tests/quality)")
    parser.add_argument("--failures", action="store_true", help="list the wrong letters by failure shape")
    parser.add_argument("--json", action="store_true", help="print the figures as one JSON object")
    parser.add_argument("--checks-off", action="store_true",
                        help="run with the identity checks turned off, as the \"Options\" menu allows")
    args = parser.parse_args()

    truth = read_truth(os.path.join(args.set, "truth.tsv"))
    letters = os.path.join(args.set, "letters")
    on_disk = {f for f in os.listdir(letters) if f.lower().endswith(".rtf")}
    missing = [f for f in truth if f not in on_disk]
    if missing:
        sys.exit(f"letters named in truth.tsv but absent: {', '.join(missing[:5])}")
    untracked = sorted(on_disk - set(truth))
    if untracked:
        print(f"warning: {len(untracked)} letters without a truth row are left out: {', '.join(untracked[:5])}",
              file=sys.stderr)
    files = list(truth)
    found, _ = run_analyse(args.velmora, letters, files, args.checks_off)

    known = load_first_names()
    n = len(files)
    right = {f: 0 for f in FIELDS}
    strict = {"NOM": 0, "PRENOM": 0}
    all_right = score15 = wrong_patient = 0
    has_checks = any("CONTROLES" in r for r in found.values())
    auto_wrong = held = held_right = 0
    shapes = OrderedDict()
    for name in files:
        exp = truth[name]
        rec = found.get(name, {})
        got = {f: clean(rec.get(f, "")) for f in FIELDS}
        ok = {f: same(f, exp[f], got[f]) for f in FIELDS}
        for f in ("NOM", "PRENOM"):
            strict[f] += got[f] == exp[f]
        for f in FIELDS:
            right[f] += ok[f]
        all_right += all(ok.values())
        s15 = rec.get("SCORE") == 15
        score15 += s15
        wrong_id = not all(ok[f] for f in IDENTITY)
        wrong_patient += s15 and wrong_id
        checks = rec.get("CONTROLES")
        if has_checks and s15:
            if checks:
                held += 1
                held_right += not wrong_id
            elif wrong_id:
                auto_wrong += 1
        line = rec.get("LIGNE_MAGIQUE", "")
        for f in FIELDS:
            if ok[f]:
                continue
            shape = {"NOM": lambda: nom_shape(exp["NOM"], got["NOM"], exp, line),
                     "PRENOM": lambda: prenom_shape(exp["PRENOM"], got["PRENOM"], exp, line, known),
                     "DDN": lambda: ddn_shape(exp["DDN"], got["DDN"], exp),
                     "DATE": lambda: date_shape(exp["DATE"], got["DATE"], name)}[f]()
            if shape:
                shapes.setdefault(f"{f}: {shape}", []).append((name, rec, exp, got, s15))

    figures = OrderedDict([
        ("letters", n),
        ("all_four_right", pct(all_right, n)),
        ("score_15", pct(score15, n)),
        ("wrong_patient_at_score_15", pct(wrong_patient, n)),
        ("wrong_patient_among_score_15", pct(wrong_patient, score15)),
        ("NOM", pct(right["NOM"], n)), ("PRENOM", pct(right["PRENOM"], n)),
        ("DDN", pct(right["DDN"], n)), ("DATE", pct(right["DATE"], n)),
        ("NOM_same_case", pct(strict["NOM"], n)), ("PRENOM_same_case", pct(strict["PRENOM"], n)),
        ("filed_automatically_under_a_wrong_patient", pct(auto_wrong, n) if has_checks else None),
        ("score_15_held_by_the_checks", pct(held, n) if has_checks else None),
        ("right_identity_held_by_the_checks", pct(held_right, n) if has_checks else None),
        ("counts", OrderedDict([("all_four_right", all_right), ("score_15", score15),
                                ("wrong_patient_at_score_15", wrong_patient)] +
                               [(f, right[f]) for f in FIELDS] +
                               ([("filed_automatically_under_a_wrong_patient", auto_wrong), ("held", held),
                                 ("held_right", held_right)] if has_checks else []))),
        ("shapes", OrderedDict(sorted(((k, len(v)) for k, v in shapes.items()), key=lambda kv: (-kv[1], kv[0])))),
    ])
    if args.json:
        print(json.dumps(figures, ensure_ascii=False))
        return 0

    def row(label, value, detail):
        print(f"{label:<38}{value:5.1f} %  ({detail})")

    print(f"{'letters':<38}{n}")
    row("all four right", figures["all_four_right"], all_right)
    row("SCORE 15", figures["score_15"], score15)
    row("wrong patient at SCORE 15", figures["wrong_patient_at_score_15"],
        f"{wrong_patient}; {figures['wrong_patient_among_score_15']:.1f} % of the SCORE 15 letters")
    if has_checks:
        row("filed automatically, wrong patient", figures["filed_automatically_under_a_wrong_patient"],
            f"{auto_wrong}: SCORE 15, CONTROLES empty, wrong NOM/PRENOM/DDN")
        row("SCORE 15 held by the checks", figures["score_15_held_by_the_checks"],
            f"{held}, of which {held_right} with the right identity")
    else:
        print(f"{'filed automatically, wrong patient':<38}- (no CONTROLES key in the program's output)")
    for f in FIELDS:
        row(f"{f} right", figures[f], right[f])
    row("NOM right, letter case too", figures["NOM_same_case"], strict["NOM"])
    row("PRENOM right, letter case too", figures["PRENOM_same_case"], strict["PRENOM"])
    print()
    print("failure shapes (a letter counts once per wrong field):")
    for key, count in figures["shapes"].items():
        at15 = sum(1 for entry in shapes[key] if entry[4])
        print(f"  {count:4d}  ({at15:3d} at SCORE 15)  {key}")
    if args.failures:
        for key in figures["shapes"]:
            print(f"\n== {key} ({len(shapes[key])})")
            for name, rec, exp, got, s15 in shapes[key]:
                print(f"  {name}  SCORE {rec.get('SCORE', '-')}"
                      + (f"  CONTROLES {', '.join(rec['CONTROLES'])}" if rec.get("CONTROLES") else ""))
                print(f"      expected: {' | '.join(exp[f] or '-' for f in FIELDS)}")
                print(f"      found:    {' | '.join(got[f] or '-' for f in FIELDS)}")
                print(f"      line:     {rec.get('LIGNE_MAGIQUE', '').strip()[:140]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
