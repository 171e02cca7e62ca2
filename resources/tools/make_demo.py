#!/usr/bin/env python3
"""Writes the demo home's letters: each as RTF (WordPad style, Windows-1252) and, when asked,
as a one-page PDF twin with the same text. Python 3 standard library only.

All names, addresses and doctors are fictitious."""
import os
import sys

LETTERS = [
    ("2020-09-23 echo DUPONT", True, [
        "Cabinet de radiologie des Lices",
        "12 place des Lices - 35000 Rennes",
        "",
        "Rennes, le 23 septembre 2020",
        "",
        "ECHOGRAPHIE ABDOMINALE",
        "",
        "Madame DUPONT Marie, née le 12/05/1980",
        "",
        "Indication : douleurs de l'hypocondre droit depuis trois semaines.",
        "Foie de taille normale, d'échostructure homogène, sans lésion focale.",
        "Vésicule biliaire alithiasique, à paroi fine. Voies biliaires non dilatées.",
        "Pancréas, rate et reins sans particularité.",
        "",
        "Conclusion : échographie abdominale normale.",
        "",
        "Docteur Alain MERCIER",
    ]),
    ("consultation cardio LE GALL", True, [
        "Service de cardiologie",
        "Centre hospitalier de Cornouaille",
        "",
        "Quimper, le 3 mars 2021",
        "",
        "Cher Confrère,",
        "",
        "J'ai revu en consultation Monsieur LE GALL Yann, né le 07/11/1956,",
        "pour le suivi de sa cardiopathie ischémique.",
        "Il ne décrit ni douleur thoracique ni dyspnée d'effort.",
        "L'électrocardiogramme est inchangé, en rythme sinusal à 62/min.",
        "Je ne modifie pas le traitement et le reverrai dans un an.",
        "",
        "Bien confraternellement,",
        "",
        "Dr Hélène ROUXEL",
    ]),
    ("CR operatoire BERNARD", False, [
        "Clinique du Ter - Chirurgie orthopédique",
        "",
        "COMPTE RENDU OPERATOIRE",
        "",
        ("Nom : BERNARD", "Prénom : Élodie"),
        ("Date de naissance : 21/02/1990", "Date d'intervention : 14/01/2022"),
        "",
        "Lorient, le 15/01/2022",
        "",
        "Intervention : arthroscopie du genou gauche, méniscectomie partielle interne.",
        "Anesthésie locorégionale. Suites opératoires simples.",
        "Ablation des fils à J15 par l'infirmière à domicile.",
        "",
        "Docteur Paul KERVELLA",
    ]),
    ("biologie PETIT", False, [
        "Laboratoire de biologie médicale de l'Odet",
        "",
        "Quimper, le 8 juin 2023",
        "",
        "COMPTE RENDU D'ANALYSES DE BIOLOGIE MEDICALE",
        "",
        "Patient : Monsieur PETIT Jean-Pierre né le 30/08/1948",
        "",
        "Hémoglobine glyquée (HbA1c) : 6,8 %",
        "Créatinine : 92 µmol/l, DFG estimé (CKD-EPI) : 71 ml/min/1,73 m²",
        "Potassium : 4,3 mmol/l",
        "",
        "Biologiste responsable : Dr Anne LE BRIS",
    ]),
    ("courrier MOREAU sans prenom", False, [
        "Cabinet de pneumologie",
        "",
        "Vannes, le 12 février 2024",
        "",
        "Cher Confrère,",
        "",
        "Je vous remercie de m'avoir adressé Madame MOREAU pour une toux chronique.",
        "Les explorations fonctionnelles respiratoires sont normales.",
        "",
        "Confraternellement,",
        "",
        "Dr GUILLOU, pneumologue",
    ]),
]


def rtf_escape(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in "\\{}":
            out.append("\\" + ch)
        elif code < 0x80:
            out.append(ch)
        else:
            try:
                b = ch.encode("cp1252")
                out.append("\\'%02x" % b[0])
            except UnicodeEncodeError:
                out.append("\\u%d?" % (code if code < 0x8000 else code - 0x10000))
    return "".join(out)


def make_rtf(lines):
    parts = ["{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n",
             "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n",
             "\\pard\\sa0\\sl240\\slmult1\\f0\\fs22\\lang1036 "]
    for line in lines:
        if isinstance(line, tuple):
            parts.append("\\trowd\\trgaph70\\cellx4500\\cellx9000\r\n\\pard\\intbl ")
            for cell in line:
                parts.append(rtf_escape(cell) + "\\cell ")
            parts.append("\\row\r\n\\pard\\sa0\\sl240\\slmult1 ")
        else:
            parts.append(rtf_escape(line) + "\\par\r\n")
    parts.append("}\r\n")
    return "".join(parts).encode("ascii")


def pdf_string(text):
    data = text.encode("cp1252", errors="replace")
    out = bytearray(b"(")
    for b in data:
        if b in b"()\\":
            out += b"\\" + bytes([b])
        else:
            out.append(b)
    return bytes(out + b")")


def make_pdf(lines):
    flat = []
    for line in lines:
        flat.append("    ".join(line) if isinstance(line, tuple) else line)
    content = bytearray(b"BT /F1 11 Tf 56 790 Td 15 TL\n")
    for line in flat:
        content += pdf_string(line) + b" '\n"
    content += b"ET\n"
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        b"/Contents 5 0 R >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Length %d >>\nstream\n" % len(content) + bytes(content) + b"endstream",
    ]
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for i, obj in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + obj + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for off in offsets:
        out += b"%010d 00000 n \n" % off
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, with_pdf, lines in LETTERS:
        with open(os.path.join(folder, name + ".rtf"), "wb") as f:
            f.write(make_rtf(lines))
        if with_pdf:
            with open(os.path.join(folder, name + ".pdf"), "wb") as f:
                f.write(make_pdf(lines))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "demo", "courrier"))
