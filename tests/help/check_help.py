#!/usr/bin/env python3
"""Checks the help pages shipped with Velmora (Python 3 standard library only).

    python3 tests/help/check_help.py [HELP_DIR]

HELP_DIR is the "mesprogrammes" folder of the help root (default: resources/help/mesprogrammes
of this checkout). The "?" menu opens HELP_DIR/velmora-2-<topic>/index.html, so every topic key
must have its folder. Every page must be UTF-8 with lang="fr", work offline (no script, no
address outside the help tree) and reach the general page; every local link, anchor and image
must resolve. Prints one line per fault and exits 1 when there is any.
"""
import html.parser
import os
import sys
import urllib.parse

# The topic keys of the "?" menu; the empty key is the general page.
TOPICS = ["", "principe", "materiel", "algorithme", "auto", "mode-curseur", "pdf",
          "mode-manuel", "apprentissage", "echec", "dossiers"]

# The subjects of the "?" menu that open the general page: each needs its own section there.
GENERAL_SECTIONS = ["exemple", "bug", "types-fichiers", "fichiers-configuration",
                    "expressions-regulieres", "modes-sauvegarde"]

MAX_IMAGE_BYTES = 150 * 1024


class Page(html.parser.HTMLParser):
    """What one page declares and refers to."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.lang = None
        self.charset = None
        self.ids = set()
        self.refs = []      # (attribute, value, line)
        self.scripts = 0

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "html":
            self.lang = attrs.get("lang")
        if tag == "meta" and "charset" in attrs:
            self.charset = (attrs["charset"] or "").lower()
        if tag == "script":
            self.scripts += 1
        for name in ("id", "name") if tag == "a" else ("id",):
            if attrs.get(name):
                self.ids.add(attrs[name])
        for name in ("href", "src"):
            if attrs.get(name) is not None:
                self.refs.append((name, attrs[name], self.getpos()[0]))
        for name, value in attrs.items():
            if name.startswith("on"):
                self.scripts += 1

    handle_startendtag = handle_starttag


def parse(path, faults):
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        faults.append(f"{path}: pas en UTF-8 ({e})")
        return None
    if text.startswith("\ufeff"):
        faults.append(f"{path}: marque d'ordre des octets (BOM) en tête")
    page = Page()
    page.feed(text)
    page.close()
    return page


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.abspath(argv[1] if len(argv) > 1 else
                           os.path.join(here, "..", "..", "resources", "help", "mesprogrammes"))
    faults = []
    if not os.path.isdir(root):
        print(f"check_help: dossier d'aide introuvable : {root}")
        return 1

    general = os.path.join(root, "velmora-2-", "index.html")
    for topic in TOPICS:
        page = os.path.join(root, f"velmora-2-{topic}", "index.html")
        if not os.path.isfile(page):
            faults.append(f"{page}: page du sujet « {topic or '(page générale)'} » absente")

    pages = {}
    for folder, _, files in os.walk(root):
        for name in files:
            if name.lower().endswith((".html", ".htm")):
                path = os.path.join(folder, name)
                page = parse(path, faults)
                if page is not None:
                    pages[os.path.normpath(path)] = page

    used = set()
    for path, page in sorted(pages.items()):
        if page.lang != "fr":
            faults.append(f"{path}: lang=\"fr\" manquant sur <html> (trouvé : {page.lang!r})")
        if page.charset != "utf-8":
            faults.append(f"{path}: <meta charset=\"utf-8\"> manquant")
        if page.scripts:
            faults.append(f"{path}: contient du JavaScript")
        reaches_general = os.path.normpath(path) == os.path.normpath(general)
        for attr, value, line in page.refs:
            where = f"{path}:{line}"
            url = urllib.parse.urlsplit(value)
            if url.scheme or url.netloc:
                faults.append(f"{where}: adresse extérieure « {value} » (les pages doivent marcher hors ligne)")
                continue
            target = path
            if url.path:
                target = os.path.normpath(os.path.join(os.path.dirname(path), urllib.parse.unquote(url.path)))
                if not (target == root or target.startswith(root + os.sep)):
                    faults.append(f"{where}: « {value} » sort du dossier de l'aide")
                    continue
                if os.path.isdir(target):
                    target = os.path.join(target, "index.html")
                if not os.path.isfile(target):
                    faults.append(f"{where}: lien cassé « {value} »")
                    continue
                used.add(target)
            if target == os.path.normpath(general):
                reaches_general = True
            if url.fragment:
                anchors = pages.get(target)
                if anchors is None or urllib.parse.unquote(url.fragment) not in anchors.ids:
                    faults.append(f"{where}: ancre introuvable « {value} »")
            if attr == "src" and os.path.getsize(target) > MAX_IMAGE_BYTES:
                faults.append(f"{where}: image de plus de {MAX_IMAGE_BYTES // 1024} Ko « {value} »")
        if not reaches_general:
            faults.append(f"{path}: aucun lien vers la page générale")

    general_page = pages.get(os.path.normpath(general))
    if general_page is not None:
        for section in GENERAL_SECTIONS:
            if section not in general_page.ids:
                faults.append(f"{general}: section « #{section} » absente")

    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.normpath(os.path.join(folder, name))
            if not name.lower().endswith((".html", ".htm")) and path not in used:
                faults.append(f"{path}: fichier inutilisé par les pages")

    for fault in faults:
        print(fault)
    print(f"check_help: {len(pages)} pages, {len(faults)} problème(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
