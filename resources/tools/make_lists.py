#!/usr/bin/env python3
"""Writes the built-in list files of resources/lists/ (Windows-1252, CR LF after every line).

Usage: make_lists.py [--data DIR] [--out DIR]
  DIR of --data holds prenoms-fr.tsv, noms-fr.tsv and raw/insee_nat2022_csv.zip (the shared data
  folder, ../shared/data beside the checkout by default); --out defaults to resources/lists.

Python 3 standard library only. resources/README.md says how each list is made.
"""
import argparse
import collections
import csv
import math
import os
import re
import unicodedata
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

# --- First names -------------------------------------------------------------------------------

REFERENCE_YEAR = 2024        # "alive today"
FIRST_BIRTH_YEAR = 1920
N_COMBO_PRENOMS = 943        # plain first names of the drop-down
SPELLING_SHARE = 0.02        # a spelling counts when it has this share of its name's weight
N_NOM_PRENOM = 150
NOM_PRENOM_MAX_RANK = 1500   # a surname counts as a first name when that first name ranks this high


def survival(age):
    """Share of a birth cohort still alive at `age`: a Gompertz curve fitted by hand to French life
    tables (about 84 % alive at 70, 45 % at 85, 11 % at 95, 3 % at 100)."""
    b, k = 1.63e-5, 0.1
    return math.exp(-b / k * (math.exp(k * age) - 1))


def fold(s):
    return ''.join(c for c in unicodedata.normalize('NFD', s) if unicodedata.category(c) != 'Mn')


def title(s):
    return re.sub(r"[^\s\-']+", lambda m: m.group(0)[0].upper() + m.group(0)[1:].lower(), s)


def encodable(s):
    try:
        s.encode('cp1252')
        return True
    except UnicodeEncodeError:
        return False


def living_weights(data):
    """Weight of each name (grouped by its form without diacritics) among people alive in
    REFERENCE_YEAR, and the weight of each of its INSEE spellings."""
    with zipfile.ZipFile(os.path.join(data, 'raw', 'insee_nat2022_csv.zip')) as z:
        text = z.read('nat2022.csv').decode('utf-8').replace('\r', '')
    weight = collections.Counter()
    spellings = collections.defaultdict(collections.Counter)
    for line in text.split('\n')[1:]:
        if not line:
            continue
        _sex, name, year, count = line.split(';')
        if name.startswith('_') or not year.isdigit() or int(year) < FIRST_BIRTH_YEAR:
            continue
        w = int(count) * survival(REFERENCE_YEAR - int(year))
        key = fold(name)
        weight[key] += w
        spellings[key][title(name)] += w
    return weight, spellings


def display_names(data):
    """The spelling shown for each name by the shared first-name table (accents checked there)."""
    with open(os.path.join(data, 'prenoms-fr.tsv'), encoding='utf-8') as f:
        return {fold(r['name']).upper(): r['name'] for r in csv.DictReader(f, delimiter='\t')}


def accent_pattern(key, spellings, shown):
    """One pattern for all spellings of a name that differ only by accents: at each position where
    they differ, a class of the letters met, most frequent first, the unaccented letter always in
    (letters in capitals often lose their accents). Compound names accept a hyphen or a blank."""
    total = sum(spellings.values())
    forms = {s: w for s, w in spellings.items() if w >= SPELLING_SHARE * total and len(s) == len(shown)}
    forms.setdefault(shown, 0)
    out = []
    for i, base in enumerate(fold(shown)):
        if base == '-':
            out.append('[- ]')
            continue
        votes = collections.Counter()
        for s, w in forms.items():
            votes[s[i]] += w + 1e-9
        votes.setdefault(base, 0)
        letters = sorted(votes, key=lambda c: (-votes[c], c))
        out.append(letters[0] if len(letters) == 1 else '[' + ''.join(letters) + ']')
    return ''.join(out)


# Names that differ by letters, written as one pattern. A pattern is kept when one of its names is
# among the chosen ones, and stands for all of them.
MERGED_PRENOMS = [
    ('Ad[eè]l(e|in[ae])', ['ADELE', 'ADELINE', 'ADELINA']),
    ('Ang[eèé]l(e|ique|ina)', ['ANGELE', 'ANGELIQUE', 'ANGELINA']),
    ('Mi(ck|ch|k)a[eë]l', ['MICKAEL', 'MICHAEL', 'MIKAEL']),
    ('J[eé]r[eé]m(y|ie)', ['JEREMY', 'JEREMIE']),
    ('Gr[eé]go(ry|ire)', ['GREGORY', 'GREGOIRE']),
    ('Aur[eé]li(e|en)', ['AURELIE', 'AURELIEN']),
    ('Ga[eë]l(le)?', ['GAEL', 'GAELLE']),
    ('Jo[eë]l(le)?', ['JOEL', 'JOELLE']),
    ('No[eë]l(le)?', ['NOEL', 'NOELLE']),
    ('Rapha[eë]l(le)?', ['RAPHAEL', 'RAPHAELLE']),
    ('Ma[eë]l(le)?', ['MAEL', 'MAELLE']),
]


def sort_by_size(entries):
    """Longest first, then alphabetically: the order the list has after its first length sort."""
    return sorted(entries, key=lambda e: (-len(e), e))


def build_prenoms(data):
    weight, spellings = living_weights(data)
    shown_by_key = display_names(data)
    ranked = sorted(weight, key=lambda k: (-weight[k], k))

    def shown(key):
        return shown_by_key.get(key) or spellings[key].most_common(1)[0][0]

    chosen = [k for k in ranked if encodable(shown(k))][:N_COMBO_PRENOMS]
    combo = sorted({shown(k) for k in chosen}, key=lambda s: (fold(s).lower(), s))

    merged_keys = {k for _, keys in MERGED_PRENOMS for k in keys}
    patterns = [accent_pattern(k, spellings[k], shown(k)) for k in chosen if k not in merged_keys]
    patterns += [p for p, keys in MERGED_PRENOMS if any(k in chosen for k in keys)]
    assert len(set(patterns)) == len(patterns)
    rank = {k: i for i, k in enumerate(ranked)}
    return sort_by_size(patterns), combo, shown, rank, spellings


def build_nom_prenom(data, shown, rank, spellings):
    """Frequent surnames that are also frequent first names, in capitals; a letter that the first
    name accents is a class of the capital and the accented letter ("ANDR[Eé]")."""
    with open(os.path.join(data, 'noms-fr.tsv'), encoding='utf-8') as f:
        surnames = list(csv.DictReader(f, delimiter='\t'))
    out = []
    for row in surnames:
        key = row['name_insee']
        if key not in rank or rank[key] >= NOM_PRENOM_MAX_RANK:
            continue
        name = shown(key)
        out.append(''.join(c.upper() if c == fold(c) else '[' + fold(c).upper() + c + ']' for c in name))
        if len(out) == N_NOM_PRENOM:
            break
    return out


# --- Lists written out in full -----------------------------------------------------------------

CIVILITES = [
    "Compte Rendu De L'examen De :", "Nom Prénom De La Conjointe:", "concernant votre patiente:",
    "Rapport De La Patiente", "Concernant : Enfant F", "Concernant\\s?:?Me\\.?", "Nom De Naissance :",
    "Nom De L'assuré :", "NOM DE NAISSANCE:", "Concernant : Me", "Concernant : M.", "Nom Et Prénom:",
    "Mademoiselle", "Examen De :", "Enfant\\s?:", "Identité :", "Patiente :", "Examen N°",
    "Patient :", "Le Petit", "Monsieur", "Patient:", "Mme[.]?", "Nom\\s*:", "Madame", "Melle",
    "Ml?le", "Njf :", "Mine", "Mlle", "Me.", "Non", "M.", "Me",
]

# The second entry names the practice's own doctor, who is never the patient: a fictitious name.
CIV_EXCLUSION = [
    "Dossier validé biologiquement par:", "Docteur Jean EXEMPLE", "Sage-femme opératrice:",
    "Sage-femme aide:", "patient domicile", "Cadre supérieur", "Renseigné par:", "Prescrit par\t:",
    "Obstétriciens:", "Renseigné par", "Opérateurs:", "Validé le", "Docteur", "avenue", "Rue", "Dr",
    # Senders and the patient's relatives: the rest of their line is no identity line.
    "Personne de confiance:", "Premier enfant,", "Deuxième enfant,", "Professeur", "Pr", "Opérateur:",
    "Anesthésiste:", "Aide:", "fils de", "fille de", "Père:", "Père :", "Mère:", "Mère :", "son époux,",
    "son épouse,", "son mari,", "Sa sœur", "Son frère",
]

# A weekday alone, or «le lundi» inside a sentence, dates an appointment as often as the letter:
# «Le <JOURSEM>» only counts at the start of a line. The markers of the dates a report is filed
# under (sampling, admission, meeting) come last, so that they win over a town.
VILLES = [
    "<joursem>", "Brest", "Carhaix", "Carhaix Plouguer", "Ch[aâ]teaulin", "Clamart", "CROZON",
    "Date de l['’]examen\\s*:?", "Date De Pr[eé]l[eè]vement\\s*:?", "Date d['’]intervention\\s*:?",
    "Dossier enregistré le:", "Edition le <JOURSEM>", "Hennebont", "Lanester", "(?m)^Le <JOURSEM>", "Lorient",
    "Nantes", "Ploemeur", "Pontivy", "Quimper", "Quimperl[eé]", "r[eé]alis[eé] le :", "Rennes",
    "S(ain)?t Gr[eé]goire", "Saint Brieuc", "St Herblain", "Vannes",
    "Date d['’]entr[ée]e\\s*:?", "RCP [^\\s]+ du", "Pr[ée]l[eè]vement du", "Pr[ée]lev[ée] le",
]

TIT_EXCLUSION = ["BIO", "SPERMO", "TRIPLOTEST", "DPNI"]

# Three entries name individual doctors: fictitious names.
TITRES_COURTS = [
    "ACCOUCHEMENT", "ADEC", "ADECAM", "ANAPATH", "ANGIO", "AT", "BC", "BIO", "CABINET", "CARTE", "CESAR",
    "CHIR", "CHU", "CLINIQUE", "CMU", "CONSEIL GENETIQUE", "CS", "CYTOGENETIQUE", "DAN", "DDG", "DMO",
    "DPNI", "DR EXEMPLE", "DR MODELE", "DR SPECIMEN", "ECBU", "ECHO", "ECHO ABDO", "ECHO GYN",
    "ECHO MAMMAIRE", "ECHO T2", "ECHO T3", "ECHO URO", "ENDOCRINO", "FOETOPATH", "GASTRO", "GENOTYPE RH",
    "GHBS", "GYNECO", "HEMATO", "HOPITAL", "HSG", "IRM", "KINE PER", "LETTRE", "MAMMO", "MATER", "MDT",
    "MT", "NANTES", "NEPHRO", "N-NE", "ONCO", "ORDO", "PMA", "RADIO", "RCP", "RENNES", "RHUMATO", "RP",
    "SAGESSE", "SOINS", "SPERMO", "TRIPLOTEST", "URGENCES", "URO",
]

# Long titles as French letters and reports print them (capitals, no accents), each with its
# short title. The first TITLE_COUNT rows are the title list; the others are spellings that only
# the short-title table knows.
TITRES = [
    # imaging
    ("ECHOGRAPHIE OBSTETRICALE", "ECHO"),
    ("ECHOGRAPHIE DU PREMIER TRIMESTRE", "ECHO"),
    ("ECHOGRAPHIE DE DATATION", "DDG"),
    ("ECHOGRAPHIE DU DEUXIEME TRIMESTRE", "ECHO T2"),
    ("ECHOGRAPHIE MORPHOLOGIQUE", "ECHO T2"),
    ("ECHOGRAPHIE DU TROISIEME TRIMESTRE", "ECHO T3"),
    ("ECHOGRAPHIE DE CROISSANCE", "ECHO T3"),
    ("ECHOGRAPHIE PELVIENNE", "ECHO GYN"),
    ("ECHOGRAPHIE ENDOVAGINALE", "ECHO GYN"),
    ("ECHOGRAPHIE GYNECOLOGIQUE", "ECHO GYN"),
    ("HYSTEROSONOGRAPHIE", "ECHO GYN"),
    ("ECHOGRAPHIE ABDOMINALE", "ECHO ABDO"),
    ("ECHOGRAPHIE ABDOMINO-PELVIENNE", "ECHO ABDO"),
    ("ECHOGRAPHIE HEPATIQUE", "ECHO ABDO"),
    ("ECHOGRAPHIE MAMMAIRE", "ECHO MAMMAIRE"),
    ("ECHOGRAPHIE DES SEINS", "ECHO MAMMAIRE"),
    ("ECHOGRAPHIE RENALE ET VESICALE", "ECHO URO"),
    ("ECHOGRAPHIE DE L'APPAREIL URINAIRE", "ECHO URO"),
    ("ECHOGRAPHIE THYROIDIENNE", "ECHO"),
    ("ECHOGRAPHIE", "ECHO"),
    ("ECHO-DOPPLER VEINEUX DES MEMBRES INFERIEURS", "ANGIO"),
    ("ECHO-DOPPLER ARTERIEL", "ANGIO"),
    ("DOPPLER DES ARTERES UTERINES", "ANGIO"),
    ("MAMMOGRAPHIE", "MAMMO"),
    ("MAMMOGRAPHIE ET ECHOGRAPHIE MAMMAIRE", "MAMMO"),
    ("DEPISTAGE ORGANISE DU CANCER DU SEIN", "ADEC"),
    ("SECONDE LECTURE DES MAMMOGRAPHIES", "ADEC"),
    ("DEPISTAGE ORGANISE DU CANCER COLORECTAL", "ADECAM"),
    ("RADIOGRAPHIE DU THORAX", "RP"),
    ("RADIOGRAPHIE PULMONAIRE", "RP"),
    ("RADIOGRAPHIE DU BASSIN", "RADIO"),
    ("RADIOGRAPHIE DU RACHIS LOMBAIRE", "RADIO"),
    ("RADIOGRAPHIE", "RADIO"),
    ("TOMODENSITOMETRIE ABDOMINO-PELVIENNE", "RADIO"),
    ("SCANNER THORACIQUE", "RADIO"),
    ("COMPTE RENDU D'IMAGERIE", "RADIO"),
    ("IRM PELVIENNE", "IRM"),
    ("IRM MAMMAIRE", "IRM"),
    ("IRM CEREBRALE", "IRM"),
    ("IMAGERIE PAR RESONANCE MAGNETIQUE", "IRM"),
    ("OSTEODENSITOMETRIE", "DMO"),
    ("DENSITOMETRIE OSSEUSE", "DMO"),
    ("HYSTEROSALPINGOGRAPHIE", "HSG"),
    # laboratory
    ("COMPTE RENDU D'ANALYSES DE BIOLOGIE MEDICALE", "BIO"),
    ("LABORATOIRE DE BIOLOGIE MEDICALE", "BIO"),
    ("RESULTATS D'ANALYSES", "BIO"),
    ("RECHERCHE D'AGGLUTININES IRREGULIERES", "BIO"),
    ("PRELEVEMENT VAGINAL", "BIO"),
    ("EXAMEN CYTOBACTERIOLOGIQUE DES URINES", "ECBU"),
    ("SPERMOGRAMME", "SPERMO"),
    ("SPERMOCYTOGRAMME", "SPERMO"),
    ("MARQUEURS SERIQUES MATERNELS", "TRIPLOTEST"),
    ("DEPISTAGE DE LA TRISOMIE 21", "TRIPLOTEST"),
    ("DEPISTAGE PRENATAL NON INVASIF", "DPNI"),
    ("ADN FOETAL LIBRE CIRCULANT", "DPNI"),
    ("CARYOTYPE FOETAL", "CYTOGENETIQUE"),
    ("CARYOTYPE", "CYTOGENETIQUE"),
    ("GENOTYPAGE RHD FOETAL", "GENOTYPE RH"),
    ("CARTE DE GROUPE SANGUIN", "CARTE"),
    ("BILAN DE COAGULATION", "BC"),
    # pathology
    ("COMPTE RENDU ANATOMO-PATHOLOGIQUE", "ANAPATH"),
    ("ANATOMIE ET CYTOLOGIE PATHOLOGIQUES", "ANAPATH"),
    ("EXAMEN HISTOLOGIQUE", "ANAPATH"),
    ("FROTTIS CERVICO-UTERIN", "ANAPATH"),
    ("EXAMEN FOETOPATHOLOGIQUE", "FOETOPATH"),
    ("EXAMEN DU PLACENTA", "FOETOPATH"),
    # surgery
    ("COMPTE RENDU OPERATOIRE", "CHIR"),
    ("COMPTE RENDU D'INTERVENTION", "CHIR"),
    ("HYSTEROSCOPIE", "CHIR"),
    ("COELIOSCOPIE", "CHIR"),
    ("COMPTE RENDU DE CESARIENNE", "CESAR"),
    ("FIBROSCOPIE OESO-GASTRO-DUODENALE", "GASTRO"),
    ("COLOSCOPIE", "GASTRO"),
    # stays, births, emergencies
    ("COMPTE RENDU D'HOSPITALISATION", "HOPITAL"),
    ("LETTRE DE SORTIE", "HOPITAL"),
    ("CENTRE HOSPITALIER UNIVERSITAIRE", "CHU"),
    ("CHU DE NANTES", "NANTES"),
    ("CHU DE RENNES", "RENNES"),
    ("GROUPE HOSPITALIER BRETAGNE SUD", "GHBS"),
    ("CLINIQUE", "CLINIQUE"),
    ("COMPTE RENDU D'ACCOUCHEMENT", "ACCOUCHEMENT"),
    ("RESUME D'ACCOUCHEMENT", "ACCOUCHEMENT"),
    ("SORTIE DE MATERNITE", "MATER"),
    ("EXAMEN DU NOUVEAU-NE", "N-NE"),
    ("CERTIFICAT DE SANTE DU HUITIEME JOUR", "N-NE"),
    ("COMPTE RENDU DE PASSAGE AUX URGENCES", "URGENCES"),
    ("URGENCES GYNECOLOGIQUES", "URGENCES"),
    # consultations and other letters
    ("COMPTE RENDU DE CONSULTATION", "CS"),
    ("CONSULTATION D'ANESTHESIE", "CS"),
    ("CONSULTATION DE GYNECOLOGIE", "GYNECO"),
    ("CONSULTATION D'ENDOCRINOLOGIE", "ENDOCRINO"),
    ("CONSULTATION DE NEPHROLOGIE", "NEPHRO"),
    ("CONSULTATION D'ONCOLOGIE", "ONCO"),
    ("CONSULTATION DE RHUMATOLOGIE", "RHUMATO"),
    ("CONSULTATION D'UROLOGIE", "URO"),
    ("CONSULTATION D'HEMATOLOGIE", "HEMATO"),
    ("CONSULTATION DE GASTRO-ENTEROLOGIE", "GASTRO"),
    ("CONSULTATION DE GENETIQUE", "CONSEIL GENETIQUE"),
    ("ASSISTANCE MEDICALE A LA PROCREATION", "PMA"),
    ("CENTRE PLURIDISCIPLINAIRE DE DIAGNOSTIC PRENATAL", "DAN"),
    ("REUNION DE CONCERTATION PLURIDISCIPLINAIRE", "RCP"),
    ("REEDUCATION PERINEALE", "KINE PER"),
    ("PREPARATION A LA NAISSANCE", "SAGESSE"),
    ("ORDONNANCE", "ORDO"),
    ("ARRET DE TRAVAIL", "AT"),
    # the table only
    ("COMPTE-RENDU OPERATOIRE", "CHIR"),
    ("COMPTE-RENDU D'HOSPITALISATION", "HOPITAL"),
    ("COMPTE-RENDU DE CONSULTATION", "CS"),
    ("ECHOGRAPHIE OBSTETRICALE DU 3EME TRIMESTRE", "ECHO T3"),
    ("ECHOGRAPHIE OBSTETRICALE DU 2EME TRIMESTRE", "ECHO T2"),
    ("MEDECINE DU TRAVAIL", "MDT"),
    ("DECLARATION DE MEDECIN TRAITANT", "MT"),
    ("SOINS INFIRMIERS A DOMICILE", "SOINS"),
]
TITLE_COUNT = 105


def write_list(out, name, entries):
    path = os.path.join(out, name)
    with open(path, 'wb') as f:
        f.write(''.join(e + '\r\n' for e in entries).encode('cp1252'))
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--data', default=os.path.join(os.path.dirname(REPO), 'shared', 'data'))
    parser.add_argument('--out', default=os.path.join(REPO, 'resources', 'lists'))
    args = parser.parse_args()

    assert len(CIVILITES) == 34 and len(CIV_EXCLUSION) == 35 and len(VILLES) == 31
    assert len(TITRES_COURTS) == 66 and len(set(TITRES_COURTS)) == 66
    assert len(TITRES) == 113 and len({t for t, _ in TITRES}) == 113
    assert all(short in TITRES_COURTS for _, short in TITRES)
    titles = [t for t, _ in TITRES[:TITLE_COUNT]]

    prenoms, combo, shown, rank, spellings = build_prenoms(args.data)
    nom_prenom = build_nom_prenom(args.data, shown, rank, spellings)

    os.makedirs(args.out, exist_ok=True)
    written = {
        'LISTE_CIVILITES.TXT': CIVILITES,
        'LISTE_CIV_EXCLUSION.TXT': CIV_EXCLUSION,
        'LISTE_VILLES.TXT': VILLES,
        'LISTE_TIT_EXCLUSION.TXT': TIT_EXCLUSION,
        'COMBO_TITRECOURT.TXT': TITRES_COURTS,
        'LISTE_TITRES.TXT': sort_by_size(titles),
        'VALEUR_TITRES_COURTS.TXT': sorted(f'{t}={s}' for t, s in TITRES),
        'LISTE_PRENOMS.TXT': prenoms,
        'COMBO_PRENOM.TXT': combo,
        'LISTE_NOMPRENOM.TXT': nom_prenom,
    }
    for name, entries in written.items():
        write_list(args.out, name, entries)
        print(f'{name}: {len(entries)}')


if __name__ == '__main__':
    main()
