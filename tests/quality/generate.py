#!/usr/bin/env python3
"""Writes the generated letters of the quality set and the truth file of the whole set.

    python3 tests/quality/generate.py [--dir tests/quality]

Every person, practice, street and telephone number is invented; the name lists below are
written into this script, so the output depends on nothing but the script (fixed seed, Python 3
standard library). The letters are written into letters/ as g###-KIND.rtf (older g*.rtf files are
removed first); the hand-written letters (h*.rtf) stay as they are and their truth rows, kept in
hand.tsv, are appended to truth.tsv. A summary of the set is printed on standard output.
"""

import argparse
import datetime as dt
import os
import random
import re
import struct
import sys
import zlib

SEED = 20240611
COUNT = 300

# ---------------------------------------------------------------------------------------------
# Names and places
# ---------------------------------------------------------------------------------------------

# Surnames as a family writes them in mixed case; capitals are derived with str.upper().
SURNAMES_COMMON = """Martin Bernard Dubois Thomas Robert Richard Petit Durand Leroy Moreau Simon Laurent
Lefebvre Michel Garcia David Bertrand Roux Vincent Fournier Morel Girard André Lefèvre Mercier
Dupont Lambert Bonnet François Legrand Garnier Faure Rousseau Blanc Guérin Henry Roussel Nicolas
Perrin Morin Mathieu Clément Gauthier Dumont Fontaine Chevalier Robin Masson Gérard Boyer Denis
Lemaire Duval Joly Gautier Roger Roche Roy Noël Meyer Lucas Meunier Marchand Dufour Blanchard
Barbier Brun Dumas Brunet Leroux Colin Renard Arnaud Rolland Caron Aubert Giraud Leclerc Vidal
Bourgeois Renaud Lemoine Picard Gaillard Philippe Lacroix Fabre Dupuis Olivier Hubert Louis
Charles Guillot Rivière Guillaume Adam Rey Moulin Berger Lecomte Ménard Fleury Deschamps
Carpentier Julien Benoit Maillard Marchal Aubry Vasseur Renault Jacquet Collet Prévost Poirier
Charpentier Royer Huet Baron Dupuy Pons Paul Lainé Carré Breton Rémy Perrot Guyot Barre Marty
Cousin Hébert Pélissier Lemaître Crépin Bénard Séguin Léger Chêne Jégou Besnard Bréhier""".split()

SURNAMES_REGIONAL = """Le_Goff Le_Bihan Kervella Thépaut Guéguen Abgrall Quéré Le_Bris Le_Floch Kerbrat
Le_Hir Le_Meur Tanguy Morvan Prigent Salaün Madec Cloarec Nédélec Le_Corre Le_Cam Le_Du Le_Moal
Coat Le_Bot Jaouen Tréguer Le_Guen Guillou Cadiou Le_Borgne Pennec Le_Scouarnec Kerhervé
Gourvennec Le_Berre Riou Quéméner Le_Roux Le_Gall Müller Schmitt Koenig Kieffer Schwartz Wagner
Hoffmann Zimmermann Fischer Weber Klein Wolff Stoeckel Burckel Albertini Santoni Pietri Luciani
Colonna Mattei Paoli Ottaviani Filippi Etcheverry Iturralde Larrouy Lafargue Laborde Dufau
Lacoste Bordenave Lassalle Capdevielle Bonnafous Malaval Castagné Peyrot Vandenbroucke Delattre
Deprez Wattel Van_de_Velde Decrocq Dhainaut Da_Silva Dos_Santos Ferreira Pereira Rodrigues
Gonçalves De_Sousa Da_Costa Oliveira Carvalho De_Almeida Martinez Fernandez López Sánchez Rossi
Bianchi Esposito Ricci Romano Giordano Benali Haddad Bouziane El_Amrani Belkacem Messaoudi
Ben_Salah Khelifi Mansouri Hamdi Zerrouki Cherif Boudjema El_Idrissi Benhamou Ouali Diallo
Konaté Traoré N'Diaye Diop Sow Camara Coulibaly Kouassi Dabo Sissoko Touré Fofana Keïta N'Goran
Mendy Nguyen Tran Pham Huynh Dang Chen Wang Truong N'Guyen Yilmaz Kaya Öztürk Demir Kowalski
Nowak""".split()

SURNAMES_COMPOUND = """Robert-Thomas Martin-Dupré Boyer-Lacoste Guérin-Lemoine Le_Goff-Morvan
Saint-Martin Sainte-Marie Bonnet-Rivière Chevalier-Kahn Aït-Kaci de_La_Fontaine du_Plessis
d'Almeida de_Villiers de_Lamotte d'Aubigny des_Garets de_Kerdrel Van_der_Berghe Van_Hoorebeke
MacLeod Mac_Intyre MacKenzie Lefèvre-Pontalis Denis-Lempereur Le_Bihan-Quéré""".split()

# Surnames that are also first names: the trap of a swapped identity.
SURNAMES_FIRSTNAME = """Martin Thomas Robert Simon Laurent Michel David Bertrand Vincent André François
Gérard Clément Nicolas Mathieu Benoit Denis Noël Lucas Louis Charles Julien Philippe Olivier Rémy
Paul Pierre Jean Marie Adam Roger Henry Guillaume""".split()


def surname(raw):
    return raw.replace("_", " ")


# First names: name, sex. "Common" names are ones a letter's doctor may carry too.
FIRST_COMMON_F = """Marie Nathalie Isabelle Sylvie Catherine Françoise Monique Christine Sophie Sandrine
Valérie Stéphanie Céline Aurélie Émilie Julie Élodie Anne Denise Jacqueline Germaine Simone
Madeleine Yvette Odette Huguette Paulette Josiane Chantal Martine Brigitte Nadine Véronique
Patricia Corinne Karine Delphine Virginie Mélanie Laetitia Audrey Jessica Marine Pauline Clara
Inès Lina Zoé Anaïs Océane Nolwenn Maëlle Gaëlle Morgane Camille Léa Manon Chloé Emma Louise Jade
Hélène Claire Agnès Béatrice Geneviève Thérèse Jeanne Suzanne Annick Solange Fatima Sarah Yasmine
Marie-Claire Marie-Thérèse Anne-Sophie Marie-Christine Marie-Pierre Anne-Marie Marie-France
Lucie Margaux Juliette Elise Laure Carole Murielle Florence Cécile Danielle Michèle""".split()
FIRST_COMMON_M = """Jean Michel Pierre Philippe Nicolas Julien Lucas Hugo Louis Gabriel Arthur Jules
Léo Raphaël Thomas Christophe Frédéric Laurent Stéphane Patrick Alain Bernard Jacques Daniel
Gérard André Claude Dominique Yves Yann Bruno Olivier Didier Thierry Pascal Éric Marcel René
Roger Henri Lucien Fernand Maurice Georges Paul Erwan Loïc Ronan Mathéo Théo Noah Ethan Mohamed
Karim Youssef Jean-Pierre Jean-Claude Jean-Luc Jean-François Pierre-Yves Jean-Marc Guy Serge
Francis Joël Gilles Hervé François Antoine Vincent Sébastien Mickaël Cédric Jérôme Guillaume
Benoît Maxime Romain Kévin Adrien Baptiste Clément Mathis Enzo""".split()
# Rarer and foreign first names, most of them absent from the program's built-in list.
FIRST_RARE_F = """Mélissandre Eileen Houda Ysaline Gwenola Soizic Katell Aziliz Rozenn Bleuenn Fatoumata
Aminata Khady Awa Mariama Svetlana Oksana Ioana Siobhan Aoife Saoirse Niamh Priscille Aliénor
Bertille Sixtine Domitille Philomène Ombeline Mahault Iseult Ségolène Oriane Hortense Zélie
Eulalie Léontine Séraphine Sidonie Nour Rania Houria Zineb Kheira Djamila Farida Kenza Tifenn
Lenaïg Morwenna Donatienne Roseline Honorine Chiara Giulia Francesca Conceição Fernanda
Agnieszka Jolanta Ekaterina Xiaoling Yuki Bintou Assa Hawa Dieynaba Thi_Hoa Linh Maïwenn
Gwendal_F Anouchka Perrine Armelle""".split()
FIRST_RARE_M = """Tugdual Goulven Ousmane Ibrahima Abdoulaye Seydou Minh Thanh Björn Aurèle Clotaire
Eudes Albéric Enguerrand Tancrède Wandrille Gonzague Anselme Ambroise Anis Walid Ilyes Nassim
Soufiane Tarik Bilal Ulysse Achille Youenn Gurvan Brieuc Guénolé Wenceslas Pacôme Matteo
Lorenzo Giuseppe Joaquim João Dmitri Hiroshi Kwame Fei Gwenaël Corentin Malo""".split()


def first(raw):
    return raw.replace("_F", "").replace("_", " ")


# Towns with their postcode, all over France; several are small towns.
TOWNS = """Brest 29200|Quimper 29000|Rennes 35000|Lorient 56100|Vannes 56000|Nantes 44000|Pontivy 56300
Saint-Brieuc 22000|Morlaix 29600|Landerneau 29800|Paimpol 22500|Lannion 22300|Guingamp 22200
Douarnenez 29100|Pont-l'Abbé 29120|Concarneau 29900|Ploërmel 56800|Auray 56400|Redon 35600
Fougères 35300|Vitré 35500|Saint-Malo 35400|Dinan 22100|Loudéac 22600|Carhaix-Plouguer 29270
Paris 75014|Lyon 69003|Marseille 13005|Toulouse 31059|Bordeaux 33000|Lille 59037|Strasbourg 67091
Montpellier 34295|Nice 06001|Grenoble 38043|Dijon 21079|Clermont-Ferrand 63003|Limoges 87042
Poitiers 86021|Tours 37044|Angers 49933|Caen 14033|Rouen 76031|Amiens 80054|Reims 51092|Metz 57038
Nancy 54035|Besançon 25030|Ajaccio 20000|Bastia 20200|Corte 20250|Porto-Vecchio 20137|Sartène 20100
Calvi 20260|Saint-Flour 15100|Aurillac 15000|Millau 12100|Rodez 12000|Figeac 46100|Cahors 46000
Mende 48000|Le Puy-en-Velay 43000|Yssingeaux 43200|Oloron-Sainte-Marie 64400|Pau 64000
Bayonne 64100|Dax 40100|Mont-de-Marsan 40000|Lourdes 65100|Tarbes 65000|Auch 32000|Foix 09000
Saint-Girons 09200|Perpignan 66000|Narbonne 11100|Carcassonne 11000|Limoux 11300|Castelnaudary 11400
Béziers 34500|Sète 34200|Lodève 34700|Alès 30100|Uzès 30700|Arles 13200|Manosque 04100
Digne-les-Bains 04000|Barcelonnette 04400|Gap 05000|Briançon 05100|Embrun 05200|Annecy 74000
Chambéry 73000|Albertville 73200|Moûtiers 73600|Bourg-en-Bresse 01000|Oyonnax 01100
Lons-le-Saunier 39000|Pontarlier 25300|Dole 39100|Vesoul 70000|Belfort 90000|Montbéliard 25200
Mulhouse 68100|Thann 68800|Colmar 68000|Sélestat 67600|Haguenau 67500|Saint-Dié-des-Vosges 88100
Épinal 88000|Remiremont 88200|Lunéville 54300|Sarreguemines 57200|Forbach 57600|Thionville 57100
Verdun 55100|Bar-le-Duc 55000|Chaumont 52000|Langres 52200|Troyes 10000|Sens 89100|Auxerre 89000
Avallon 89200|Nevers 58000|Moulins 03000|Montluçon 03100|Vichy 03200|Guéret 23000|Tulle 19000
Brive-la-Gaillarde 19100|Ussel 19200|Périgueux 24000|Sarlat-la-Canéda 24200|Bergerac 24100
Marmande 47200|Agen 47000|Villeneuve-sur-Lot 47300|Montauban 82000|Castres 81100|Albi 81000
Mazamet 81200|Pamiers 09100|Saint-Gaudens 31800|Châteauroux 36000|Issoudun 36100|Bourges 18000
Vierzon 18100|Blois 41000|Vendôme 41100|Romorantin-Lanthenay 41200|Chartres 28000|Dreux 28100
Châteaudun 28200|Évreux 27000|Bernay 27300|Alençon 61000|Argentan 61200|Flers 61100|Mayenne 53100
Château-Gontier 53200|Laval 53000|La Flèche 72200|Sablé-sur-Sarthe 72300|Le Mans 72000
Ancenis 44150|Guérande 44350|Pornic 44210|Challans 85300|Fontenay-le-Comte 85200|Luçon 85400
Les Sables-d'Olonne 85100|Bressuire 79300|Niort 79000|Loudun 86200|Châtellerault 86100
Montmorillon 86500|Confolens 16500|Cognac 16100|Angoulême 16000|Jonzac 17500|Saintes 17100
Rochefort 17300|La Rochelle 17000|Dieppe 76200|Fécamp 76400|Lisieux 14100|Bayeux 14400
Granville 50400|Avranches 50300|Saint-Lô 50000|Cherbourg-en-Cotentin 50100|Abbeville 80100
Dunkerque 59140|Hazebrouck 59190|Cambrai 59400|Maubeuge 59600|Arras 62000|Berck 62600
Saint-Omer 62500|Laon 02000|Soissons 02200|Compiègne 60200|Beauvais 60000|Charleville-Mézières 08000
Sedan 08200|Épernay 51200|Vitry-le-François 51300|Saint-Pierre 97410|Saint-Denis 97400
Fort-de-France 97200|Pointe-à-Pitre 97110|Cayenne 97300|Saint-Laurent-du-Maroni 97320""".replace("\n", "|").split("|")
TOWNS = [(t.rsplit(" ", 1)[0], t.rsplit(" ", 1)[1]) for t in TOWNS]

STREETS = ["rue de la République", "avenue du Général de Gaulle", "rue Jean Jaurès", "boulevard Pasteur",
           "rue des Écoles", "place de la Mairie", "rue du Docteur Roux", "avenue de la Libération",
           "rue Victor Hugo", "chemin des Vignes", "rue de l'Hôpital", "allée des Tilleuls", "rue Saint-Yves",
           "quai des Indes", "route de Quimper", "rue du Château", "boulevard Gambetta", "rue des Lilas",
           "impasse des Mimosas", "rue de Verdun", "avenue Foch", "rue Lamartine", "place du Marché"]

MONTHS = ["janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre",
          "novembre", "décembre"]
WEEKDAYS = ["lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"]

KINDS = [("crh", 40), ("cro", 24), ("bio", 34), ("radio", 34), ("anapath", 18), ("sagefemme", 16), ("kine", 14),
         ("mg", 26), ("consult", 40), ("urgences", 16), ("pediatrie", 16), ("onco", 12), ("ssr", 10)]

# ---------------------------------------------------------------------------------------------
# Small helpers
# ---------------------------------------------------------------------------------------------


def capitalise(name):
    """A first name as it is filed: each part capitalised, accents as written."""
    return re.sub(r"[^\s-]+", lambda m: m.group(0)[:1].upper() + m.group(0)[1:].lower(), name)


STRIP = str.maketrans("ÉÈÊËÀÂÄÎÏÔÖÛÜÙÇéèêëàâäîïôöûüùçãáó", "EEEEAAAIIOOUUUCeeeeaaaiioouuucaao")


def strip_accents(text):
    return text.translate(STRIP)


def num(d, sep="/", year2=False, zero=True):
    day = f"{d.day:02d}" if zero else str(d.day)
    month = f"{d.month:02d}" if zero else str(d.month)
    year = f"{d.year % 100:02d}" if year2 else str(d.year)
    return f"{day}{sep}{month}{sep}{year}"


def words(d, weekday=False, first_er=True):
    day = "1er" if d.day == 1 and first_er else str(d.day)
    text = f"{day} {MONTHS[d.month - 1]} {d.year}"
    return f"{WEEKDAYS[d.weekday()]} {text}" if weekday else text


def truth_date(d):
    return num(d) if d else ""


def add_years(d, years):
    try:
        return d.replace(year=d.year + years)
    except ValueError:
        return d.replace(year=d.year + years, day=28)


def age_at(born, when):
    return when.year - born.year - ((when.month, when.day) < (born.month, born.day))


PHONE_ZONES = {"01": "75 77 78 91 92 93 94 95", "03": "02 08 10 21 25 39 51 52 54 55 57 58 59 60 62 67 68 70 71 80 88 89 90",
               "04": "01 04 05 06 07 11 13 15 20 26 30 34 38 42 43 48 63 66 69 73 74 83 84",
               "05": "09 12 16 17 19 23 24 31 32 33 40 46 47 64 65 79 81 82 86 87"}


def phone_prefix(postcode):
    if postcode.startswith("974"):
        return "02"
    if postcode.startswith("97"):
        return "05"
    for prefix, zone in PHONE_ZONES.items():
        if postcode[:2] in zone.split():
            return prefix
    return "02"


def de(name):
    """«de Rennes», «d'Alençon»."""
    return ("d'" if strip_accents(name[:1]).lower() in "aeiouy" else "de ") + name


class Ctx:
    """The random source of one letter and what the letter has said so far."""

    def __init__(self, rng):
        self.rng = rng

    def pick(self, seq):
        return self.rng.choice(seq)

    def chance(self, p):
        return self.rng.random() < p

    def weighted(self, pairs):
        total = sum(w for _, w in pairs)
        x = self.rng.random() * total
        for value, w in pairs:
            x -= w
            if x < 0:
                return value
        return pairs[-1][0]

    def phone(self, town=None):
        lead = phone_prefix(town[1]) if town else "02"
        return " ".join([lead] + [f"{self.rng.randint(10, 99)}" for _ in range(4)])

    def day_between(self, start, end):
        return start + dt.timedelta(days=self.rng.randint(0, (end - start).days))


# ---------------------------------------------------------------------------------------------
# People
# ---------------------------------------------------------------------------------------------


class Person:
    def __init__(self, sex, prenom, nom, born=None):
        self.sex, self.prenom, self.nom, self.born = sex, prenom, nom, born

    def g(self, female, male):
        return female if self.sex == "F" else male


def random_first(c, sex, rare_share):
    if c.chance(rare_share):
        return first(c.pick(FIRST_RARE_F if sex == "F" else FIRST_RARE_M))
    return first(c.pick(FIRST_COMMON_F if sex == "F" else FIRST_COMMON_M))


def random_surname(c):
    pool = c.weighted([(SURNAMES_COMMON, 45), (SURNAMES_REGIONAL, 35), (SURNAMES_COMPOUND, 12),
                       (SURNAMES_FIRSTNAME, 8)])
    return surname(c.pick(pool))


def doctor(c, title=None):
    sex = c.pick("FM")
    p = Person(sex, random_first(c, sex, 0.08), random_surname(c))
    p.title = title or c.weighted([("Dr", 70), ("Docteur", 15), ("Pr", 10), ("Professeur", 5)])
    return p


def doctor_name(c, d, style=None):
    style = style or c.weighted([("tPN", 45), ("tNP", 10), ("tP.N", 10), ("tN", 10), ("tPn", 15), ("PN", 10)])
    nom = d.nom.upper()
    return {"tPN": f"{d.title} {d.prenom} {nom}", "tNP": f"{d.title} {nom} {d.prenom}",
            "tP.N": f"{d.title} {d.prenom[0]}. {nom}", "tN": f"{d.title} {nom}",
            "tPn": f"{d.title} {d.prenom} {d.nom}", "PN": f"{d.prenom} {nom}"}[style]


# ---------------------------------------------------------------------------------------------
# How a letter writes its patient
# ---------------------------------------------------------------------------------------------


class Identity:
    """The written forms of the patient in one letter and the truth they give."""

    def __init__(self, c, person, when, software=False):
        self.c, self.p, self.when = c, person, when
        # Surname spelling: capitals with accents, or without them (printing software often
        # drops them); the letter keeps one spelling throughout.
        nom_caps = person.nom.upper()
        if software and nom_caps != strip_accents(nom_caps) and c.chance(0.5):
            nom_caps = strip_accents(nom_caps)
        self.NOM = nom_caps
        self.Nom = person.nom if nom_caps == person.nom.upper() else strip_accents(person.nom)
        prenom = person.prenom
        if software and c.chance(0.3):
            prenom = strip_accents(prenom)
        self.Prenom = prenom
        self.PRENOM = prenom.upper()
        self.truth_nom = self.NOM
        self.truth_prenom = capitalise(prenom)
        self.truth_ddn = ""
        self.shape, self.ddn_form = "", "age only"
        self.age = age_at(person.born, when) if person.born else None
        self.civ_long = person.g("Madame", "Monsieur")
        self.civ = c.weighted([(person.g("Madame", "Monsieur"), 45), (person.g("Mme", "M."), 35),
                               (person.g("Mme.", "Mr"), 12), (person.g("MME", "MR"), 5),
                               (person.g("Mlle" if self.age and self.age < 30 else "Madame", "Mr."), 3)])
        if self.age is not None and self.age < 16:
            self.civ = c.pick(["Enfant", person.g("la petite", "le petit"), ""]) if c.chance(0.4) else ""

    # -- birth date -------------------------------------------------------------------------
    def ddn_text(self, allow_words=True):
        """A birth date as the letter writes it; records it as the truth."""
        c, d = self.c, self.p.born
        self.truth_ddn = num(d)
        year2 = 0 if self.age is not None and self.age >= 95 else 1
        form = c.weighted([("slash", 48), ("slash2", 9 * year2), ("dot", 11), ("dash", 7), ("words", 13 if allow_words else 0),
                           ("nozero", 5), ("space", 3), ("dot2", 4 * year2)])
        self.ddn_form = form
        return {"slash": num(d), "slash2": num(d, year2=True), "dot": num(d, "."), "dash": num(d, "-"),
                "words": words(d, first_er=c.chance(0.8)), "nozero": num(d, zero=False), "space": num(d, " "),
                "dot2": num(d, ".", year2=True)}[form]

    def born_phrase(self, allow_words=True):
        """«née le 12/05/1987», «DDN : 12.05.1987»…"""
        c, p = self.c, self.p
        lead = c.weighted([(p.g("née le", "né le"), 50), ("né(e) le", 12), ("Né(e) le :", 6), ("DDN :", 10),
                           ("DDN", 3), ("date de naissance :", 8), ("D.N. :", 3), (p.g("Née le", "Né le"), 8)])
        return f"{lead} {self.ddn_text(allow_words)}"

    def age_phrase(self):
        c, p, a = self.c, self.p, self.age
        if a is not None and a < 2:
            months = (self.when - p.born).days // 30
            return f"âgé{p.g('e', '')} de {months} mois"
        return c.weighted([(f"âgé{p.g('e', '')} de {a} ans", 50), (f"{a} ans", 35), (f"({a} ans)", 15)])

    # -- names ------------------------------------------------------------------------------
    def names(self, order=None):
        """The surname and first name in one of the orders and cases letters use."""
        c = self.c
        order = order or c.weighted([("NOM Prenom", 40), ("Prenom NOM", 30), ("Prenom Nom", 10), ("Nom Prenom", 5),
                                     ("PRENOM NOM", 7), ("NOM PRENOM", 8)])
        return {"NOM Prenom": f"{self.NOM} {self.Prenom}", "Prenom NOM": f"{self.Prenom} {self.NOM}",
                "Prenom Nom": f"{self.Prenom} {self.Nom}", "Nom Prenom": f"{self.Nom} {self.Prenom}",
                "PRENOM NOM": f"{self.PRENOM} {self.NOM}", "NOM PRENOM": f"{self.NOM} {self.PRENOM}"}[order]

    def with_civ(self, text):
        return f"{self.civ} {text}" if self.civ else text

    def short(self):
        """How the body of the letter names the patient again."""
        civ = self.civ if self.civ and self.civ not in ("Enfant",) else self.civ_long
        if self.age is not None and self.age < 16:
            return self.Prenom
        return f"{civ} {self.NOM}"


# ---------------------------------------------------------------------------------------------
# Document model: paragraphs, tables, header and footer; RTF writers
# ---------------------------------------------------------------------------------------------


class Doc:
    def __init__(self):
        self.blocks, self.header, self.footer = [], [], []
        self.picture = False

    def p(self, text="", align="l", bold=False, size=None):
        if text is None:  # a date line the letter does not have
            return
        self.blocks.append(("p", text, align, bold, size))

    def lines(self, texts, align="l", bold=False):
        """One paragraph whose lines are cut by line breaks."""
        self.blocks.append(("p", "\n".join(texts), align, bold, None))

    def table(self, rows, widths=None, borders=True):
        self.blocks.append(("table", rows, widths, borders))

    def blank(self):
        self.blocks.append(("p", "", "l", False, None))


def encode(text, style):
    out = []
    for ch in text:
        o = ord(ch)
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ch == "\t":
            out.append("\\tab ")
        elif ch == "\n":
            out.append("\\line ")
        elif ch == "\u00a0":
            out.append("\\~")
        elif o < 128:
            out.append(ch)
        else:
            signed = o if o < 32768 else o - 65536
            try:
                b = ch.encode("cp1252")[0]
            except UnicodeEncodeError:
                out.append(f"\\u{signed}?")
                continue
            if style == "wordpad" and ch == "\u2019":
                out.append("\\rquote ")
            elif style in ("word", "libre") and (o > 255 or style == "libre"):
                out.append(f"\\u{signed}\\'{b:02x}")
            else:
                out.append(f"\\'{b:02x}")
    return "".join(out)


def runs(text, style, c):
    """Text with **bold** stretches, cut into the groups an editor writes."""
    parts = re.split(r"(\*\*.*?\*\*)", text)
    out = []
    for part in parts:
        if not part:
            continue
        bold = part.startswith("**")
        if bold:
            part = part[2:-2]
        body = encode(part, style)
        if style == "word":
            # Word cuts runs where the revision session changes, even inside a word.
            pieces, rest = [], part
            while len(rest) > 12 and c.chance(0.3):
                cut = c.rng.randint(3, len(rest) - 3)
                pieces.append(rest[:cut])
                rest = rest[cut:]
            pieces.append(rest)
            ab, b = ("\\ab", "\\b") if bold else ("", "")
            for piece in pieces:
                rsid = c.rng.randint(1000000, 16000000)
                out.append(f"{{\\rtlch\\fcs1 \\af0{ab} \\ltrch\\fcs0 {b}\\insrsid{rsid} "
                           + encode(piece, style) + "}")
        elif style == "libre":
            ab, b = ("\\ab", "\\b") if bold else ("", "")
            out.append(f"{{\\rtlch{ab} \\ltrch\\loch{b} {body}}}")
        else:
            out.append(f"{{\\b {body}}}" if bold else body)
    return "".join(out)


ALIGN = {"l": "\\ql", "c": "\\qc", "r": "\\qr", "j": "\\qj"}


def png_logo():
    """A 12 x 12 two-colour picture, the kind of logo a letterhead carries."""
    rows = b""
    for y in range(12):
        rows += b"\x00" + b"".join(b"\x1f\x4e\x9a" if (x + y) % 5 < 2 else b"\xff\xff\xff" for x in range(12))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 12, 12, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
    return png.hex()


def write_rtf(doc, style, c, meta):
    if style == "wordpad":
        return rtf_wordpad(doc, c)
    if style == "word":
        return rtf_word(doc, c, meta)
    if style == "libre":
        return rtf_libre(doc, c, meta)
    return rtf_plain(doc, c)


def rtf_wordpad(doc, c):
    out = ["{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1036{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
           "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"]
    if doc.picture:
        out.append("\\pard\\qc{\\pict{\\*\\picprop}\\wmetafile8\\picw317\\pich317\\picwgoal180\\pichgoal180 \r\n"
                   + "0100090000035000000000002700000000000400000003010800050000000b0200000000"
                   + "}\\par\r\n")
    for block in doc.header + doc.blocks + doc.footer:
        if block[0] == "p":
            _, text, align, bold, size = block
            fs = f"\\fs{size}" if size else "\\fs22"
            body = runs(f"**{text}**" if bold and text else text, "wordpad", c)
            out.append(f"\\pard\\sa200\\sl276\\slmult1{ALIGN[align]}\\f0{fs}\\lang12 {body}\\par\r\n")
        else:
            _, rows, widths, borders = block
            for row in rows:
                widths_ = widths or [int(9000 * (i + 1) / len(row)) for i in range(len(row))]
                cells = "".join(f"\\cellx{w}" for w in widths_)
                out.append(f"\\trowd\\trgaph108\\trleft-108{cells}\r\n\\pard\\intbl\\sa200\\sl276\\slmult1\\f0\\fs22 ")
                out.append("".join(runs(cell, "wordpad", c) + "\\cell " for cell in row) + "\\row \r\n")
            out.append("\\pard\\sa200\\sl276\\slmult1\\par\r\n")
    out.append("}\r\n")
    return "".join(out)


def rtf_word(doc, c, meta):
    r = c.rng.randint
    head = ("{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff31507\\deff0\\stshfdbch31505\\stshfloch31506"
            "\\stshfhich31506\\stshfbi31507\\deflang1036\\deflangfe1036\\themelang1036\\themelangfe0\\themelangcs0"
            "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
            "{\\f37\\fbidi \\fswiss\\fcharset0\\fprq2{\\*\\panose 020f0502020204030204}Calibri;}"
            "{\\flomajor\\f31500\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}}\r\n"
            "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red31\\green78\\blue121;}\r\n"
            "{\\*\\defchp \\f31506\\fs22\\lang1036\\langfe1033\\langfenp1033 }{\\*\\defpap \\ql \\li0\\ri0\\sa160\\sl259"
            "\\slmult1\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 }\r\n"
            "{\\stylesheet{\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto"
            "\\adjustright\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af0\\afs22\\alang1025 \\ltrch\\fcs0 \\f31506\\fs22"
            "\\lang1036\\langfe1033\\cgrid\\langnp1036\\langfenp1033 \\snext0 \\sqformat \\spriority0 Normal;}"
            "{\\*\\ts11\\tsrowd\\trftsWidthB3\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3"
            "\\tblind0\\tblindtype3\\tsvertalt\\tsbrdrt\\tsbrdrl\\tsbrdrb\\tsbrdrr\\tsbrdrdgl\\tsbrdrdgr\\tsbrdrh"
            "\\tsbrdrv \\ql \\li0\\ri0\\sa160\\sl259\\slmult1 \\snext11 \\ssemihidden \\sunhideused Normal Table;}}\r\n"
            f"{{\\*\\rsidtbl \\rsid{r(100000, 999999)}\\rsid{r(1000000, 9999999)}\\rsid{r(1000000, 9999999)}}}\r\n"
            f"{{\\*\\generator Microsoft Word 16.0;}}{{\\info{{\\author {encode(meta['author'], 'word')}}}"
            f"{{\\operator {encode(meta['author'], 'word')}}}"
            f"{{\\creatim\\yr{meta['when'].year}\\mo{meta['when'].month}\\dy{meta['when'].day}\\hr{r(8, 18)}\\min{r(0, 59)}}}"
            f"{{\\version{r(1, 9)}}}{{\\edmins{r(1, 40)}}}{{\\nofpages1}}}}\r\n"
            "\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1417\\gutter0\\ltrsect \r\n"
            "\\widowctrl\\ftnbj\\aenddoc\\hyphhotz425\\trackmoves0\\trackformatting1\\donotembedsysfont1\\relyonvml0"
            "\\donotembedlingdata0\\grfdocevents0\\validatexml1\\showplaceholdtext0\\ignoremixedcontent0\\saveinvalidxml0"
            "\\showxmlerrors1\\noxlattoyen\\expshrtn\\noultrlspc\\dntblnsbdb\\nospaceforul\\formshade\\horzdoc\\dgmargin"
            "\\dghspace180\\dgvspace180\\dghorigin1417\\dgvorigin1417\\dghshow1\\dgvshow1\\jexpand\\viewkind1\\viewscale100"
            "\\pgbrdrhead\\pgbrdrfoot\\splytwnine\\ftnlytwnine\\htmautsp\\nolnhtadjtbl\\useltbaln\\alntblind\\lytcalctblwd"
            "\\lyttblrtgr\\lnbrkrule\\nobrkwrptbl\\snaptogridincell\\allowfieldendsel\\wrppunct\\asianbrkrule\\rsidroot"
            f"{r(100000, 999999)}\\newtblstyruls\\nogrowautofit\\usenormstyforlist\\noindnmbrts\\felnbrelev\\nocxsptable"
            "\\indrlsweleven\\noafcnsttbl\\afelev\\utinl\\hwelev\\spltpgpar\\notcvasp\\notbrkcnstfrctbl\\notvatxbx"
            "\\krnprsnet\\cachedcolbal \\nouicompat \\fet0{\\*\\wgrffmtfilter 2450}\\nofeaturethrottle1\\ilfomacatclnup0"
            "\\ltrpar \\sectd \\ltrsect\\linex0\\headery708\\footery708\\colsx708\\endnhere\\sectlinegrid360"
            "\\sectdefaultcl\\sftnbj \r\n")
    out = [head]

    def para(text, align="l", bold=False, size=None, intbl=False):
        fs = size or 22
        tbl = "\\intbl" if intbl else ""
        return (f"\\pard\\plain \\ltrpar{ALIGN[align]} \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar{tbl}\\wrapdefault"
                f"\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af0\\afs{fs}\\alang1025 "
                f"\\ltrch\\fcs0 \\f37\\fs{fs}\\lang1036\\langfe1033\\cgrid\\langnp1036\\langfenp1033 "
                f"{runs(f'**{text}**' if bold and text else text, 'word', c)}")

    if doc.header:
        out.append("{\\header \\ltrpar ")
        for _, text, align, bold, size in doc.header:
            out.append(para(text, align, bold, size) + "\\par\r\n")
        out.append("}\r\n")
    if doc.footer and c.chance(0.6):
        out.append("{\\footer \\ltrpar ")
        for _, text, align, bold, size in doc.footer:
            out.append(para(text, align, bold, 16) + "\\par\r\n")
        out.append("}\r\n")
        footer_in_body = []
    else:
        footer_in_body = doc.footer
    if doc.picture:
        out.append("{\\*\\shppict{\\pict{\\*\\picprop}\\picscalex100\\picscaley100\\piccropl0\\piccropr0\\piccropt0"
                   f"\\piccropb0\\picw423\\pich423\\picwgoal240\\pichgoal240\\pngblip\\bliptag{r(100000, 999999)}\r\n"
                   f"{png_logo()}}}}}\\par\r\n")
    for block in doc.blocks + footer_in_body:
        if block[0] == "p":
            _, text, align, bold, size = block
            out.append(para(text, align, bold, size) + "\\par\r\n")
        else:
            _, rows, widths, borders = block
            for i, row in enumerate(rows):
                widths_ = widths or [int(9072 * (k + 1) / len(row)) for k in range(len(row))]
                brd = ("\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 \\clbrdrr\\brdrs"
                       "\\brdrw10 ") if borders else ""
                rowdef = (f"\\trowd \\irow{i}\\irowband{i}\\ltrrow\\ts11\\trgaph108\\trleft-108\\trftsWidth1"
                          "\\trftsWidthB3\\trautofit1\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddft3\\trpaddfb3"
                          "\\trpaddfr3\\tblrsid1\\tbllkhdrrows\\tbllklastrow\\tbllkhdrcols\\tbllklastcol\\tblind0"
                          "\\tblindtype3 " + "".join(f"\\clvertalt{brd}\\cltxlrtb\\clftsWidth3\\clwWidth"
                                                     f"{widths_[0]}\\clshdrawnil \\cellx{w}" for w in widths_) + "\r\n")
                out.append(rowdef)
                for cell in row:
                    out.append(para(cell, intbl=True) + "\\cell ")
                out.append("\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\intbl\\wrapdefault"
                           f"\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0 {{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 "
                           f"\\insrsid{r(1000000, 9999999)} {rowdef}\\row }}\r\n")
    out.append("{\\*\\themedata 504b0304}}\r\n")
    return "".join(out)


def rtf_libre(doc, c, meta):
    when = meta["when"]
    head = ("{\\rtf1\\ansi\\deff4\\adeflang1025\r\n{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}"
            "{\\f1\\froman\\fprq2\\fcharset2 Symbol;}{\\f2\\fswiss\\fprq2\\fcharset0 Arial;}{\\f3\\froman\\fprq2"
            "\\fcharset0 Liberation Serif{\\*\\falt Times New Roman};}{\\f4\\fswiss\\fprq2\\fcharset0 Liberation Sans"
            "{\\*\\falt Arial};}{\\f5\\fnil\\fprq2\\fcharset0 Noto Sans CJK SC;}}\r\n"
            "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue128;\\red128\\green128\\blue128;}\r\n"
            "{\\stylesheet{\\s0\\snext0\\widctlpar\\hyphpar0\\cf0\\kerning1\\dbch\\af5\\langfe2052\\dbch\\af5\\afs24"
            "\\alang1081\\loch\\f3\\hich\\af3\\fs24\\lang1036 Normal;}\r\n{\\s15\\sbasedon0\\snext16\\sb240\\sa120"
            "\\keepn\\dbch\\af5\\dbch\\af5\\afs28\\loch\\f4\\fs28 Heading;}\r\n{\\s16\\sbasedon0\\snext16\\sl276"
            "\\slmult1\\sb0\\sa140 Text Body;}\r\n{\\s20\\sbasedon0\\snext20\\noline Table Contents;}\r\n}"
            "{\\*\\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2}"
            f"{{\\info{{\\creatim\\yr{when.year}\\mo{when.month}\\dy{when.day}\\hr10\\min12}}{{\\revtim\\yr{when.year}"
            f"\\mo{when.month}\\dy{when.day}\\hr10\\min31}}{{\\printim\\yr0\\mo0\\dy0\\hr0\\min0}}}}"
            "{\\*\\userprops}\\deftab709\r\n\\hyphauto1\\viewscale100\r\n{\\*\\pgdsctbl\r\n{\\pgdsc0\\pgdscuse451"
            "\\pgwsxn11906\\pghsxn16838\\marglsxn1134\\margrsxn1134\\margtsxn1134\\margbsxn1134\\pgdscnxt0 Default Page"
            " Style;}}\r\n\\formshade\\paperh16838\\paperw11906\\margl1134\\margr1134\\margt1134\\margb1134\\sectd"
            "\\sbknone\\pgndec\\sftnnar\\saftnnrlc\\sectunlocked1\\pgwsxn11906\\pghsxn16838\\marglsxn1134\\margrsxn1134"
            "\\margtsxn1134\\margbsxn1134\\ftnbj\\ftnstart1\\ftnrstcont\\ftnnar\\aenddoc\\aftnrstcont\\aftnstart1"
            "\\aftnnrlc\r\n{\\*\\ftnsep\\chftnsep}")
    out = [head]
    pstyle = ("\\pard\\plain \\s0\\widctlpar\\hyphpar0\\cf0\\kerning1\\dbch\\af5\\langfe2052\\dbch\\af5\\afs24"
              "\\alang1081\\loch\\f3\\hich\\af3\\fs24\\lang1036")
    if doc.header:
        out.append("{\\header\\pard\\plain \\s0\\sb0\\sa0 ")
        for _, text, align, bold, size in doc.header:
            out.append(f"{ALIGN[align]}{runs(f'**{text}**' if bold and text else text, 'libre', c)}\\par ")
        out.append("}\r\n")
    for block in doc.blocks + doc.footer:
        if block[0] == "p":
            _, text, align, bold, size = block
            out.append(f"{pstyle}{ALIGN[align]}\\sb0\\sa0{runs(f'**{text}**' if bold and text else text, 'libre', c)}\r\n"
                       "\\par ")
        else:
            _, rows, widths, borders = block
            for row in rows:
                widths_ = widths or [int(9638 * (k + 1) / len(row)) for k in range(len(row))]
                brd = "\\clbrdrt\\brdrs\\brdrw2\\brdrcf1\\clbrdrl\\brdrs\\brdrw2\\brdrcf1\\clbrdrb\\brdrs\\brdrw2\\brdrcf1" \
                      if borders else ""
                out.append("\\trowd\\trql\\trleft0\\ltrrow\\trpaddft3\\trpaddt0\\trpaddfl3\\trpaddl0\\trpaddfb3\\trpaddb0"
                           "\\trpaddfr3\\trpaddr0" + "".join(f"{brd}\\clpadfl3\\clpadl55\\cellx{w}" for w in widths_))
                for cell in row:
                    out.append(f"\\pard\\plain \\s20\\noline\\intbl{runs(cell, 'libre', c)}\\cell")
                out.append("\\row\r\n")
            out.append(f"{pstyle}\\par ")
    out.append("}")
    return "".join(out)


def rtf_plain(doc, c):
    """What hospital and laboratory software export: one font, lines cut with \\line, tabs for columns."""
    out = ["{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}"
           "{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}\r\n{\\colortbl ;\\red0\\green0\\blue0;}\r\n"
           "\\paperw11907\\paperh16840\\margl567\\margr567\\margt567\\margb567\\pard\\plain\\f0\\fs18\r\n"]
    for block in doc.header + doc.blocks + doc.footer:
        if block[0] == "p":
            _, text, align, bold, size = block
            body = runs(f"**{text}**" if bold and text else text, "plain", c)
            out.append(("\\qc " if align == "c" else "\\ql ") + body + "\\par\r\n")
        else:
            _, rows, widths, borders = block
            for row in rows:
                out.append("\\ql " + "\\tab ".join(runs(cell, "plain", c) for cell in row) + "\\par\r\n")
    out.append("}\r\n")
    return "".join(out)


# ---------------------------------------------------------------------------------------------
# Shared pieces of letters
# ---------------------------------------------------------------------------------------------

LEGAL = [
    "Conformément à la loi n° 78-17 du 6 janvier 1978 modifiée relative à l'informatique, aux fichiers et aux "
    "libertés, le patient dispose d'un droit d'accès et de rectification des données le concernant.",
    "Informations couvertes par le secret médical (article L.1110-4 du code de la santé publique) et protégées par "
    "la loi Informatique et Libertés du 6 janvier 1978 modifiée.",
    "Données traitées conformément au Règlement (UE) 2016/679 du 27 avril 2016 et à la loi du 6 janvier 1978 "
    "modifiée. Délégué à la protection des données : dpo@{dom}.fr",
    "Établissement certifié par la Haute Autorité de Santé le {cert}.",
    "Document à conserver dans le dossier médical. Loi n° 2002-303 du 4 mars 2002 relative aux droits des malades.",
]
LAB_LEGAL = [
    "Examens réalisés conformément à l'arrêté du 26 novembre 1999 relatif à la bonne exécution des analyses de "
    "biologie médicale.",
    "Laboratoire accrédité COFRAC Examens médicaux, accréditation n° 8-{cofrac}, portée disponible sur www.cofrac.fr",
    "Ordonnance n° 2010-49 du 13 janvier 2010 relative à la biologie médicale.",
]
ANTECEDENTS = [("Appendicectomie en {y}", 8), ("Cholécystectomie en {y}", 25), ("Amygdalectomie dans l'enfance", 3),
               ("Fracture du poignet droit le {d}", 10), ("Infarctus du myocarde en {m} {y}", 40),
               ("Hystérectomie ({y})", 35), ("Prothèse totale de hanche gauche le {d}", 45),
               ("Hernie inguinale opérée en {y}", 20), ("Tuberculose pulmonaire traitée en {y}", 18),
               ("Accident vasculaire cérébral ischémique le {d}", 50), ("Césarienne en {y}", 22),
               ("Diabète de type 2 découvert en {y}", 35), ("Hypertension artérielle depuis {y}", 30),
               ("Embolie pulmonaire le {d}", 25), ("Méniscectomie interne droite en {y}", 18)]
FAMILY_F = ["sa fille", "sa sœur", "sa nièce", "sa belle-fille"]
FAMILY_M = ["son fils", "son frère", "son neveu", "son gendre"]


def antecedents(c, idn, n):
    born, when = idn.p.born, idn.when
    out = []
    for text, min_age in c.rng.sample(ANTECEDENTS, n):
        if idn.age is None or idn.age < min_age + 1:
            continue
        if "Hystérectomie" in text or "Césarienne" in text:
            if idn.p.sex != "F":
                continue
        d = c.day_between(add_years(born, min_age), when - dt.timedelta(days=60))
        out.append(text.format(y=d.year, m=MONTHS[d.month - 1], d=num(d) if c.chance(0.7) else words(d)))
    return out


def town(c, near=None):
    return c.pick(TOWNS)


def address(c, tw):
    return f"{c.rng.randint(1, 120)}, {c.pick(STREETS)} - {tw[1]} {tw[0].upper() if c.chance(0.5) else tw[0]}"


def date_line(c, tw, when, form=None):
    """The letter's own date as letters write it; the first part says where it goes."""
    form = form or c.weighted([("ville_words", 34), ("ville_num", 16), ("le_num", 10), ("fait_a", 10),
                               ("ville_weekday", 7), ("le_words", 8), ("words_only", 5), ("ville_dot", 5),
                               ("date_label", 5)])
    town_name = tw[0] if c.chance(0.8) else tw[0].upper()
    text = {"ville_words": f"{town_name}, le {words(when)}",
            "ville_num": f"{town_name}, le {num(when)}",
            "ville_dot": f"{town_name} le {num(when, '.')}",
            "le_num": f"Le {num(when)}",
            "le_words": f"Le {words(when)}",
            "fait_a": f"Fait à {town_name}, le {words(when) if c.chance(0.5) else num(when)}",
            "ville_weekday": f"{town_name}, le {words(when, weekday=True)}",
            "words_only": words(when),
            "date_label": f"Date : {num(when)}"}[form]
    return form, text


def signature(c, doc, docs, role=None, where=None):
    d = docs[0]
    doc.blank()
    if c.chance(0.15):
        doc.p(f"P/o {doctor_name(c, d)}")
    else:
        doc.p(doctor_name(c, d), align=c.pick("lr"))
    if role:
        doc.p(role, align="l")
    if len(docs) > 1 and c.chance(0.4):
        doc.p("   ".join(doctor_name(c, x, "tPN") for x in docs[1:3]))


def copies(c, doc, practice):
    if c.chance(0.45):
        other = doctor(c, "Dr")
        items = [f"{doctor_name(c, other, 'tPN')} ({c.pick(['cardiologue', 'néphrologue', 'kinésithérapeute', 'IDE'])})"]
        if practice:
            items.insert(0, "Docteur Jean EXEMPLE, médecin traitant")
        doc.p("Copie à : " + " ; ".join(items))


def footer(c, doc, when, tw, lab=False, printed=False, hospital=True):
    """Legal notices and the traces of the sender's software; a practice's own letter has fewer."""
    items = []
    if c.chance(0.55 if hospital else 0.15):
        items.append(c.pick(LEGAL).format(dom=c.pick(["chu-exemple", "ch-armor", "clinique-des-pins", "gh-sud"]),
                                          cert=num(c.day_between(dt.date(2012, 1, 1), dt.date(2019, 12, 31)))))
    if lab:
        items.append(c.pick(LAB_LEGAL).format(cofrac=c.rng.randint(1000, 3999)))
    if hospital and c.chance(0.2):
        items.append(f"Document validé et signé électroniquement le {num(when + dt.timedelta(days=c.rng.randint(0, 3)))}")
    if printed and c.chance(0.3):
        items.append(f"Imprimé le {num(when + dt.timedelta(days=c.rng.randint(0, 12)))} à "
                     f"{c.rng.randint(7, 19):02d}:{c.rng.randint(0, 59):02d} - Page 1/1")
    if hospital and c.chance(0.25):
        items.append(f"FINESS {c.rng.randint(100000000, 979999999)} - SIRET {c.rng.randint(10000000, 99999999)}"
                     f"{c.rng.randint(100000, 999999)}")
    for item in items:
        doc.footer.append(("p", item, "c", False, 16))


def appointment(c, when, idn):
    later = when + dt.timedelta(days=c.rng.randint(20, 200))
    form = c.weighted([("num", 60), ("words", 40)])
    day = num(later) if form == "num" else words(later, weekday=c.chance(0.3))
    return c.pick([f"Prochain rendez-vous le {day} à {c.rng.randint(8, 17)}h{c.pick(['00', '15', '30', '45'])}.",
                   f"Je {idn.p.g('la', 'le')} reverrai en consultation le {day}.",
                   f"Un contrôle est programmé le {day}.",
                   f"RDV de suivi : {day}"])


def trusted_person(c, idn):
    rel = c.pick(FAMILY_F if c.chance(0.6) else FAMILY_M)
    fem = rel.split()[1] in ("fille", "sœur", "nièce", "belle-fille")
    other = Person("F" if fem else "M", random_first(c, "F" if fem else "M", 0.1),
                   idn.p.nom if c.chance(0.5) else random_surname(c))
    civ = "Mme" if fem else "M."
    return (f"Personne de confiance : {civ} {other.prenom} {other.nom.upper()} ({rel.split()[1]}), "
            f"tél. {c.phone()}.")


# ---------------------------------------------------------------------------------------------
# Identity blocks
# ---------------------------------------------------------------------------------------------


def identity_block(c, doc, idn, shape, ddn_mode, label=None):
    """Writes the patient's identity in one of the shapes letters use."""
    idn.shape = shape
    def ddn_part(sep=", "):
        if ddn_mode == "age":
            return sep + idn.age_phrase()
        if ddn_mode == "both":
            return sep + idn.born_phrase() + f" ({idn.age} ans)"
        if ddn_mode == "below":
            return ""
        return sep + idn.born_phrase()

    if shape == "line":
        label = label or c.weighted([("", 35), ("Patient" + idn.p.g("e", "") + " : ", 15), ("Patient(e) : ", 8),
                                     ("Objet : ", 10), ("Concerne : ", 10), ("Identité : ", 5), ("Nom : ", 4),
                                     ("Réf. : ", 3), ("Pour : ", 3), ("Votre patient" + idn.p.g("e", "") + " : ", 7)])
        name = idn.with_civ(idn.names()) if c.chance(0.85) else idn.names()
        doc.p(f"{label}{name}{ddn_part(c.pick([', ', ' ', ' - ', ', ']))}", bold=c.chance(0.3))
        if ddn_mode == "below":
            doc.p(f"{c.pick(['Date de naissance : ', 'Né(e) le ', idn.p.g('Née le ', 'Né le '), 'DDN : '])}"
                  f"{idn.ddn_text()}")
    elif shape == "table":
        nom = idn.NOM if c.chance(0.8) else idn.Nom
        born = idn.ddn_text(allow_words=False) if ddn_mode != "age" else ""
        labels = c.pick([("Nom", "Prénom", "Date de naissance"), ("NOM", "PRENOM", "DDN"),
                         ("Nom de naissance", "Prénom", "Né(e) le"), ("Nom :", "Prénom :", "Date de naissance :")])
        sep = "" if labels[0].endswith(":") else c.pick([" : ", ": ", " "])
        if c.chance(0.5):
            rows = [[f"{labels[0]}{sep}{nom}", f"{labels[1]}{sep}{idn.Prenom}"]]
            if born:
                rows.append([f"{labels[2]}{sep}{born}", f"Sexe{sep}{idn.p.g('F', 'M')}"])
        else:
            rows = [[labels[0], labels[1], labels[2] if born else "Âge"],
                    [nom, idn.Prenom, born or f"{idn.age} ans"]]
        doc.table(rows)
    elif shape == "tabs":
        nom = idn.NOM if c.chance(0.6) else idn.Nom
        lab = c.pick([("Nom: ", "PRENOM: ", "DDN : "), ("NOM : ", "Prénom : ", "Né(e) le : "),
                      ("Nom : ", "Prénom : ", "Date de naissance : ")])
        born = idn.ddn_text(allow_words=False) if ddn_mode != "age" else None
        parts = [f"{lab[0]}{nom}", f"{lab[1]}{idn.Prenom}"]
        if born:
            parts.append(f"{lab[2]}{born}")
        doc.p(c.pick(["\t", "  ", "\t\t", "   "]).join(parts))
        if not born:
            doc.p(f"Âge : {idn.age} ans")
    elif shape == "sticker":
        born = idn.ddn_text(allow_words=False) if ddn_mode != "age" else None
        lines = [idn.names(c.pick(["NOM Prenom", "NOM PRENOM", "NOM Prenom"]))]
        if c.chance(0.3):
            lines[0] = f"{idn.p.g('MME', 'M.')} {lines[0]}"
        if born:
            lines.append(f"{c.pick(['Né(e) le ', 'Né(e) le : ', 'DDN : ', idn.p.g('Née le ', 'Né le ')])}{born}"
                         f"{c.pick(['  Sexe : ' + idn.p.g('F', 'M'), '  (' + idn.p.g('F', 'M') + ')', ''])}")
        else:
            lines.append(f"{idn.age} ans  Sexe : {idn.p.g('F', 'M')}")
        lines.append(f"IPP : {c.rng.randint(10000000, 99999999)}   {c.pick(['Séjour', 'NDA', 'Venue'])} : "
                     f"{c.rng.randint(2300000, 2599999)}")
        if c.chance(0.4):
            lines.append(f"UF {c.rng.randint(1000, 9999)} - {c.pick(['Médecine', 'Chirurgie', 'Consultations'])}")
        doc.lines(lines)
    elif shape == "ins":
        born = idn.ddn_text(allow_words=False) if ddn_mode != "age" else num(idn.p.born)
        idn.truth_ddn, idn.ddn_form = num(idn.p.born), idn.ddn_form if ddn_mode != "age" else "slash"
        doc.lines([f"Nom de naissance : {idn.NOM}", f"Premier prénom de naissance : {idn.Prenom}",
                   f"Date de naissance : {born}", f"Sexe : {idn.p.g('F', 'M')}",
                   f"Lieu de naissance (code INSEE) : {c.rng.randint(1001, 95690):05d}",
                   f"Matricule INS : {idn.p.g('2', '1')} {str(idn.p.born.year)[2:]} {idn.p.born.month:02d} "
                   f"{c.rng.randint(10, 99)} {c.rng.randint(100, 999)} {c.rng.randint(100, 999)} {c.rng.randint(10, 97)}"])
    elif shape == "child":
        parent = Person(c.pick("FM"), random_first(c, "F", 0.15), idn.p.nom if c.chance(0.7) else random_surname(c))
        parent.prenom = random_first(c, parent.sex, 0.15)
        rel = idn.p.g("fille", "fils")
        pciv = parent.g(c.pick(["Mme", "Madame"]), c.pick(["M.", "Monsieur"]))
        pname = f"{parent.prenom} {parent.nom.upper()}" if c.chance(0.6) else f"{parent.nom.upper()} {parent.prenom}"
        name = idn.names(c.pick(["Prenom NOM", "NOM Prenom", "Prenom NOM"]))
        lead = c.pick(["Enfant ", "Objet : ", "Concerne l'enfant ", "", idn.p.g("la petite ", "le petit ")])
        born = idn.born_phrase() if ddn_mode != "age" else idn.age_phrase()
        doc.p(f"{lead}{name}, {born}, {rel} de {pciv} {pname}")
        if c.chance(0.4):
            pborn = c.day_between(add_years(idn.p.born, -45), add_years(idn.p.born, -19))
            doc.p(f"{parent.g('Mère', 'Père')} : {parent.nom.upper()} {parent.prenom}, "
                  f"{parent.g('née', 'né')} le {num(pborn)}")


def sentence_identity(c, idn, ddn_mode, verb):
    """The identity inside a sentence: «J'ai vu Madame Louise Clement, née le …, pour …»."""
    idn.shape = "sentence"
    name = idn.with_civ(idn.names(c.weighted([("NOM Prenom", 35), ("Prenom NOM", 40), ("Prenom Nom", 15),
                                              ("Nom Prenom", 5), ("PRENOM NOM", 5)])))
    if ddn_mode == "age":
        tail = f", {idn.age_phrase()},"
    elif ddn_mode == "both":
        tail = f", {idn.age} ans, {idn.born_phrase()},"
    elif ddn_mode == "below":
        tail = f" ({idn.born_phrase()})"
    else:
        tail = f", {idn.born_phrase()},"
    return f"{verb} {name}{tail}"


# ---------------------------------------------------------------------------------------------
# The kinds of letters
# ---------------------------------------------------------------------------------------------

SPECIALTIES = {
    "cardiologie": ("cardiologue", ["une dyspnée d'effort", "des palpitations", "le suivi d'une cardiopathie "
                                    "ischémique", "une douleur thoracique atypique"],
                    ["L'électrocardiogramme est en rythme sinusal à {n30}0/min, sans trouble de la repolarisation.",
                     "L'échocardiographie retrouve une FEVG conservée à {n} %.",
                     "Le Holter ECG de 24 heures ne retrouve pas de trouble du rythme."]),
    "pneumologie": ("pneumologue", ["une toux chronique", "une BPCO", "un nodule pulmonaire", "un asthme mal contrôlé"],
                    ["Les EFR montrent un VEMS à {n} % de la théorique.", "La saturation est à {n} % en air ambiant.",
                     "Le scanner thoracique est superposable au précédent."]),
    "gastro-entérologie": ("gastro-entérologue", ["des douleurs abdominales", "une anémie ferriprive",
                                                  "le dépistage du cancer colorectal"],
                           ["La coloscopie retrouve {n10} polypes réséqués.", "La FOGD est normale.",
                            "Le bilan hépatique est normal."]),
    "neurologie": ("neurologue", ["des céphalées", "une épilepsie", "une maladie de Parkinson", "des vertiges"],
                   ["L'examen neurologique est normal.", "L'EEG est sans anomalie.",
                    "L'IRM cérébrale ne montre pas de lésion évolutive."]),
    "rhumatologie": ("rhumatologue", ["des lombalgies", "une polyarthrite rhumatoïde", "une gonarthrose"],
                     ["L'examen retrouve une raideur rachidienne.", "La CRP est à {n} mg/l.",
                      "L'ostéodensitométrie montre un T-score à -{n10},1."]),
    "dermatologie": ("dermatologue", ["un naevus atypique", "un psoriasis", "un eczéma chronique"],
                     ["L'examen dermoscopique est rassurant.", "Une exérèse est programmée.",
                      "Le traitement local est poursuivi {n} semaines."]),
    "ORL": ("ORL", ["une hypoacousie", "des sinusites à répétition", "des acouphènes"],
            ["L'audiogramme montre une perte de {n} dB.", "La nasofibroscopie est normale."]),
    "ophtalmologie": ("ophtalmologiste", ["une baisse d'acuité visuelle", "le suivi d'un glaucome", "une cataracte"],
                      ["L'acuité visuelle est de {n10}/10 à droite.", "Le tonus oculaire est à {n30} mmHg."]),
    "endocrinologie": ("endocrinologue", ["un diabète de type 2", "un nodule thyroïdien", "une obésité"],
                       ["L'HbA1c est à {n10},2 %.", "La TSH est normale.", "L'échographie thyroïdienne est stable."]),
    "urologie": ("urologue", ["une hypertrophie bénigne de la prostate", "une colique néphrétique",
                              "une hématurie"], ["Le PSA est à {n10},4 ng/ml.", "L'uroscanner est normal."]),
    "néphrologie": ("néphrologue", ["une insuffisance rénale chronique", "une protéinurie"],
                    ["La créatininémie est à {n30}0 µmol/l.", "Le DFG est estimé à {n} ml/min/1,73 m²."]),
    "gériatrie": ("gériatre", ["des chutes à répétition", "des troubles cognitifs", "une dénutrition"],
                  ["Le MMS est à {n30}/30.", "L'albuminémie est à {n30} g/l."]),
    "psychiatrie": ("psychiatre", ["un épisode dépressif", "des troubles anxieux"],
                    ["Le traitement antidépresseur est bien toléré.", "Un suivi au CMP est proposé."]),
}


def sender_hospital(c, tw, specialty):
    kind = c.weighted([("CHU", 30), ("CH", 40), ("clinique", 20), ("hp", 10)])
    name = {"CHU": f"Centre Hospitalier Universitaire {de(tw[0])}",
            "CH": f"Centre Hospitalier {c.pick(['', '', 'du Pays ', 'intercommunal '])}{de(tw[0])}",
            "clinique": f"Clinique {c.pick(['des Pins', 'Saint-Joseph', 'du Parc', 'de l’Océan', 'Sainte-Anne', 'Pasteur', 'des Cèdres', 'Kéraudren', 'du Val d’Olt'])}",
            "hp": f"Hôpital privé {c.pick(['des Côtes', 'du Ter', 'Saint-Martin', 'de la Loire', 'des Monts'])}"}[kind]
    return name, f"Service {de(specialty)}"


def doctors_line(c, docs):
    style = c.pick(["tPN", "tN", "tPn", "tP.N"])
    sep = c.pick([" - ", " – ", "   ", ", ", " / "])
    return sep.join(doctor_name(c, d, style) for d in docs)


def letterhead(c, doc, org, service, tw, docs, into_header=False, extra=None):
    lines = [org]
    if service:
        lines.append(service)
    if docs and c.chance(0.75):
        if len(docs) > 2 and c.chance(0.6):
            chief = docs[0]
            lines.append(f"Chef de service : {doctor_name(c, chief, 'tPN')}")
            lines.append(f"{c.pick(['Praticiens hospitaliers', 'Médecins', 'Docteurs'])} : {doctors_line(c, docs[1:])}")
        else:
            lines.append(doctors_line(c, docs))
    if extra:
        lines += extra
    lines.append(address(c, tw))
    lines.append(f"{c.pick(['Tél', 'Tél.', 'Secrétariat'])} : {c.phone(tw)}" +
                 (f" - Fax : {c.phone(tw)}" if c.chance(0.4) else ""))
    target = doc.header if into_header else doc.blocks
    if c.chance(0.5):
        target.append(("p", "\n".join(lines), "l", False, 18))
    else:
        for i, line in enumerate(lines):
            target.append(("p", line, "l", i == 0, 18 if i else 24))


def addressee(c, doc, practice):
    if practice and c.chance(0.7):
        doc.lines(["Docteur Jean EXEMPLE", f"{c.rng.randint(1, 40)}, {c.pick(STREETS)}",
                   f"{c.pick(TOWNS)[1]} {c.pick(TOWNS)[0].upper()}"], align="r")
    elif c.chance(0.5):
        d = doctor(c, "Docteur")
        doc.lines([doctor_name(c, d, "tPN"), c.pick(["Médecin généraliste", "Maison de santé pluriprofessionnelle"]),
                   address(c, c.pick(TOWNS))], align="r")


class Letter:
    def __init__(self, c, kind, when):
        self.c, self.kind, self.when = c, kind, when
        self.doc = Doc()
        self.truth_date = when
        self.date_form = ""
        # A few short letters carry no date at all.
        self.undated = kind in ("mg", "consult", "kine") and c.chance(0.06)


def make_patient(c, kind, when):
    sex = "F" if kind == "sagefemme" else c.pick("FM")
    rare = 0.28
    p = Person(sex, random_first(c, sex, rare), random_surname(c))
    if kind == "pediatrie":
        years = c.weighted([(0, 20), (1, 15), (3, 20), (6, 25), (10, 20)])
        p.born = when - dt.timedelta(days=years * 365 + c.rng.randint(20, 364))
    elif kind == "sagefemme":
        p.born = when - dt.timedelta(days=c.rng.randint(19 * 365, 43 * 365))
    elif kind in ("ssr", "onco"):
        p.born = when - dt.timedelta(days=c.rng.randint(45 * 365, 97 * 365))
    else:
        p.born = when - dt.timedelta(days=c.rng.randint(16 * 365, 96 * 365))
    return p


def ddn_mode_for(c, kind):
    if kind in ("kine", "mg"):
        return c.weighted([("date", 50), ("age", 35), ("both", 5), ("below", 10)])
    if kind in ("bio", "anapath", "cro"):
        return c.weighted([("date", 90), ("age", 2), ("below", 8)])
    return c.weighted([("date", 70), ("age", 8), ("both", 7), ("below", 15)])


def place_date(c, L, tw, at_top=True, form=None):
    if L.undated:
        L.truth_date, L.date_form = None, "none"
        return None, at_top
    form, text = date_line(c, tw, L.when, form)
    L.date_form = form
    if form == "fait_a" and at_top:
        at_top = False
    return text, at_top


def body_paragraphs(c, idn, texts):
    out = []
    for t in texts:
        out.append(t.format(n=c.rng.randint(2, 95), n10=c.rng.randint(1, 10), n30=c.rng.randint(12, 30), P=idn.short(), p=idn.p.g("la patiente", "le patient"),
                            il=idn.p.g("elle", "il"), Il=idn.p.g("Elle", "Il"), e=idn.p.g("e", "")))
    return out


def letter_consult(c, L, idn, tw, practice, specialty=None):
    doc = L.doc
    specialty = specialty or c.pick(list(SPECIALTIES))
    role, reasons, findings = SPECIALTIES[specialty]
    docs = [doctor(c) for _ in range(c.weighted([(1, 50), (2, 25), (3, 15), (4, 10)]))]
    hospital = c.chance(0.5)
    if hospital:
        org, service = sender_hospital(c, tw, specialty)
    else:
        org, service = f"Cabinet {de(specialty)}", None
    letterhead(c, doc, org, service, tw, docs, into_header=c.chance(0.2))
    date_text, top = place_date(c, L, tw)
    doc.blank()
    if top:
        doc.p(date_text, align="r")
    addressee(c, doc, practice)
    ddn_mode = ddn_mode_for(c, L.kind)
    shape = c.weighted([("sentence", 45), ("line", 40), ("tabs", 5), ("table", 5), ("sticker", 5)])
    if shape != "sentence":
        identity_block(c, doc, idn, shape, ddn_mode)
    doc.blank()
    doc.p(c.pick(["Cher Confrère,", "Chère Consœur,", "Cher ami,", "Mon cher Confrère,", "Chère amie,",
                  "Cher Confrère, chère Consœur,"]))
    verb = c.pick(["J'ai revu en consultation", "J'ai vu ce jour en consultation", "Je vous remercie de m'avoir adressé"
                   + idn.p.g("e", ""), "J'ai reçu en consultation", "Merci de m'avoir confié"])
    if shape == "sentence":
        doc.p(sentence_identity(c, idn, ddn_mode, verb) + f" pour {c.pick(reasons)}.")
    else:
        doc.p(f"{verb} {idn.short()} pour {c.pick(reasons)}.")
    ants = antecedents(c, idn, 3)
    if ants:
        doc.p("Antécédents : " + " ; ".join(ants) + ".")
    for t in body_paragraphs(c, idn, c.rng.sample(findings, min(2, len(findings)))):
        doc.p(t)
    if c.chance(0.4):
        doc.p(appointment(c, L.when, idn))
    if c.chance(0.15):
        doc.p(trusted_person(c, idn))
    doc.p(c.pick(["Bien confraternellement,", "Je vous prie de croire, cher Confrère, à mes sentiments les meilleurs.",
                  "Amitiés,", "Bien cordialement,", "Confraternellement,"]))
    if not top:
        doc.blank()
        doc.p(date_text)
    signature(c, doc, docs, role=c.pick([role.capitalize(), None, f"Praticien hospitalier - {specialty}"]))
    copies(c, doc, practice)
    footer(c, doc, L.when, tw, hospital=hospital)


def letter_crh(c, L, idn, tw, practice):
    doc = L.doc
    specialty = c.pick(["médecine interne", "cardiologie", "pneumologie", "gériatrie", "néphrologie",
                        "gastro-entérologie", "neurologie", "maladies infectieuses", "médecine polyvalente"])
    docs = [doctor(c) for _ in range(c.weighted([(2, 30), (3, 30), (4, 25), (5, 15)]))]
    org, service = sender_hospital(c, tw, specialty)
    letterhead(c, doc, org, service, tw, docs, into_header=c.chance(0.25))
    date_text, top = place_date(c, L, tw)
    if top:
        doc.p(date_text, align="r")
    addressee(c, doc, practice)
    doc.blank()
    doc.p(c.pick(["COMPTE RENDU D'HOSPITALISATION", "Compte rendu d'hospitalisation", "LETTRE DE LIAISON",
                  "Lettre de sortie", "COMPTE-RENDU D'HOSPITALISATION"]), align="c", bold=True)
    admit = L.when - dt.timedelta(days=c.rng.randint(3, 30))
    out = admit + dt.timedelta(days=c.rng.randint(1, 15))
    if out > L.when:
        out = L.when
    ddn_mode = ddn_mode_for(c, L.kind)
    shape = c.weighted([("line", 45), ("sticker", 20), ("sentence", 20), ("table", 8), ("ins", 7)])
    stay = f"du {num(admit)} au {num(out)}" if c.chance(0.7) else f"du {words(admit)} au {words(out)}"
    if shape == "sentence":
        doc.p(c.pick(["Cher Confrère,", "Chère Consœur,", "Madame, Monsieur,"]))
        doc.p(sentence_identity(c, idn, ddn_mode, c.pick(["Votre patient" + idn.p.g("e", ""),
                                                          "Nous avons pris en charge"])) +
              f" {c.pick(['a été hospitalisé' + idn.p.g('e', ''), 'dans notre service'])} {stay}.")
    else:
        identity_block(c, doc, idn, shape, ddn_mode)
        doc.p(f"Hospitalisation {stay} dans le service de {specialty}.")
        doc.p(c.pick(["Cher Confrère,", "Chère Consœur,", "Madame, Monsieur,"]))
        doc.p(f"{idn.short()} a été hospitalisé{idn.p.g('e', '')} pour "
              f"{c.pick(['une pneumopathie', 'une décompensation cardiaque', 'une altération de l’état général', 'une pyélonéphrite', 'une chute', 'un syndrome confusionnel'])}.")
    ants = antecedents(c, idn, 4)
    if ants:
        doc.p("**Antécédents :**")
        for a in ants:
            doc.p(f"- {a}")
    doc.p("**Histoire de la maladie :**")
    doc.p(f"{idn.p.g('La patiente', 'Le patient')} consulte aux urgences le {num(admit)} pour "
          f"{c.pick(['une fièvre à 39 °C', 'une dyspnée', 'des douleurs abdominales', 'une confusion'])}.")
    doc.p("**Évolution :** favorable sous traitement. " + c.pick([
        "Apyrexie obtenue à J3.", "Reprise de la marche avec le kinésithérapeute.", "Le bilan biologique de sortie est normal."]))
    doc.p("**Traitement de sortie :** " + c.pick(["Amoxicilline 1 g x 3/j pendant 7 jours.", "Furosémide 40 mg le matin.",
                                                  "Paracétamol 1 g si douleur, maximum 4 g/j.", "Apixaban 5 mg x 2/j."]))
    if c.chance(0.45):
        doc.p(appointment(c, L.when, idn))
    if c.chance(0.2):
        doc.p(trusted_person(c, idn))
    if not top:
        doc.p(date_text)
    signature(c, doc, docs)
    if c.chance(0.3):
        dictated = L.when - dt.timedelta(days=c.rng.randint(1, 6))
        doc.p(f"Dicté le {num(dictated)} - frappé le {num(L.when + dt.timedelta(days=c.rng.randint(0, 4)))} "
              f"({''.join(x[0] for x in docs[0].prenom.split('-'))}{docs[0].nom[0]}/{c.pick(['MB', 'CL', 'SG', 'AP'])})")
    copies(c, doc, practice)
    footer(c, doc, L.when, tw)


def letter_cro(c, L, idn, tw, practice):
    doc = L.doc
    surgery = c.pick(["orthopédique et traumatologique", "viscérale et digestive", "urologique", "gynécologique",
                      "vasculaire", "ophtalmologique", "ORL et cervico-faciale"])
    docs = [doctor(c) for _ in range(3)]
    org = c.pick([f"Clinique {c.pick(['du Ter', 'des Pins', 'Saint-Michel', 'de la Baie', 'du Littoral'])}",
                  f"Centre Hospitalier {de(tw[0])}", f"Polyclinique {de(tw[0])}"])
    letterhead(c, doc, org, f"Chirurgie {surgery}", tw, docs[:1] if c.chance(0.5) else docs,
               into_header=c.chance(0.2))
    doc.blank()
    doc.p(c.pick(["COMPTE RENDU OPERATOIRE", "Compte rendu opératoire", "COMPTE-RENDU OPÉRATOIRE"]), align="c", bold=True)
    op_day = L.when - dt.timedelta(days=c.rng.randint(0, 3))
    ddn_mode = ddn_mode_for(c, L.kind)
    shape = c.weighted([("table", 40), ("line", 30), ("sticker", 15), ("tabs", 15)])
    identity_block(c, doc, idn, shape, ddn_mode)
    has_own_date = c.chance(0.7)
    if op_day == L.when or not has_own_date:
        L.truth_date = op_day
        has_own_date = False
    lead = c.pick(["Date d’intervention :", "Date d'intervention :", "Intervention du"])
    doc.p(f"{lead} {num(op_day)}")
    doc.lines([f"Opérateur : {doctor_name(c, docs[0], 'tPN')}",
               f"Aide : {doctor_name(c, docs[1], 'tPN') if c.chance(0.5) else docs[1].prenom + ' ' + docs[1].nom.upper() + ' (IBODE)'}",
               f"Anesthésiste : {doctor_name(c, docs[2], 'tPN')}"])
    doc.p(f"Intervention : {c.pick(['arthroscopie du genou droit', 'cholécystectomie coelioscopique', 'cure de hernie inguinale gauche', 'résection transurétrale de prostate', 'hystérectomie totale', 'prothèse totale de hanche', 'phacoémulsification avec implant', 'thyroïdectomie totale'])}.")
    doc.p("Installation en décubitus dorsal. Antibioprophylaxie par céfazoline 2 g. " +
          c.pick(["Suites simples.", "Pas d'incident peropératoire.", "Hémostase soigneuse, fermeture plan par plan."]))
    doc.p(c.pick(["Ablation des fils à J15.", "Anticoagulation préventive 10 jours.", "Reprise de l'appui immédiate."]))
    if c.chance(0.3):
        doc.p(appointment(c, L.when, idn))
    if has_own_date:
        date_text, _ = place_date(c, L, tw, form=c.pick(["ville_num", "ville_words", "le_num", "fait_a"]))
        doc.p(date_text)
    else:
        L.date_form = "intervention"
    signature(c, doc, docs[:1])
    copies(c, doc, practice)
    footer(c, doc, L.when, tw)


LAB_TESTS = [("Hémoglobine", "g/dl", (11.5, 16.5)), ("Leucocytes", "G/l", (4.0, 10.0)),
             ("Plaquettes", "G/l", (150, 400)), ("Sodium", "mmol/l", (136, 145)), ("Potassium", "mmol/l", (3.5, 5.0)),
             ("Créatinine", "µmol/l", (50, 100)), ("DFG (CKD-EPI)", "ml/min/1,73m²", (60, 120)),
             ("Glycémie à jeun", "g/l", (0.70, 1.10)), ("HbA1c", "%", (4.0, 6.0)), ("CRP", "mg/l", (0, 5)),
             ("TSH", "mUI/l", (0.27, 4.2)), ("Ferritine", "µg/l", (30, 300)), ("Cholestérol LDL", "g/l", (0.5, 1.6)),
             ("ASAT", "UI/l", (10, 35)), ("ALAT", "UI/l", (10, 35)), ("Gamma GT", "UI/l", (10, 50)),
             ("INR", "", (2.0, 3.0)), ("Vitamine D", "ng/ml", (30, 100))]


def letter_bio(c, L, idn, tw, practice):
    doc = L.doc
    name = c.pick(["Laboratoire de biologie médicale", "LBM", "Laboratoire d'analyses médicales", "Biopôle",
                   "Laboratoire"])
    org = f"{name} {c.pick(['Bio-Armor', 'des Trois Rivières', 'du Léon', 'Océalab', 'BioSud', 'des Volcans', 'de la Vallée', 'Biolam', 'Alpabio'])}"
    docs = [doctor(c, c.pick(["Dr", "Dr", "Pr"])) for _ in range(c.weighted([(2, 30), (3, 40), (5, 30)]))]
    extra = [f"Site de {tw[0]}"] if c.chance(0.5) else None
    letterhead(c, doc, org, "Biologistes" if c.chance(0.5) else None, tw, docs, extra=extra,
               into_header=c.chance(0.15))
    sample = L.when - dt.timedelta(days=c.rng.randint(0, 1) if c.chance(0.5) else 0)
    L.truth_date = sample
    edited = sample + dt.timedelta(days=c.rng.randint(0, 2))
    doc.blank()
    ddn_mode = ddn_mode_for(c, L.kind)
    shape = c.weighted([("sticker", 40), ("line", 25), ("table", 20), ("tabs", 15)])
    identity_block(c, doc, idn, shape, ddn_mode)
    prescriber = doctor(c, "Dr")
    lines = [f"{c.pick(['Prescrit par', 'Prescripteur', 'Médecin prescripteur'])} : {doctor_name(c, prescriber, 'tN')}",
             f"{c.pick(['Date De Prélèvement :', 'Prélevé le', 'Prélèvement du', 'Date de prélèvement :'])} "
             f"{num(sample)} à {c.rng.randint(7, 11):02d}h{c.rng.randint(0, 59):02d}",
             f"{c.pick(['Dossier enregistré le:', 'Reçu le', 'Enregistré le'])} {num(sample)}",
             f"{c.pick(['Edité le', 'Édité le', 'Compte rendu édité le'])} {num(edited)}"]
    c.rng.shuffle(lines)
    doc.lines(lines)
    L.date_form = "prelevement"
    doc.blank()
    doc.p(c.pick(["COMPTE RENDU D'ANALYSES DE BIOLOGIE MEDICALE", "RESULTATS D'ANALYSES", "Biochimie - Hématologie"]),
          bold=True)
    tests = c.rng.sample(LAB_TESTS, c.rng.randint(4, 9))
    old = sample - dt.timedelta(days=c.rng.randint(40, 900))
    rows = [["Analyse", "Résultat", "Unité", "Valeurs de référence", f"Antériorité du {num(old, '/', year2=c.chance(0.5))}"]]
    for name_, unit, (lo, hi) in tests:
        value = c.rng.uniform(lo * 0.8, hi * 1.2)
        prev = c.rng.uniform(lo * 0.8, hi * 1.2)
        fmt = "{:.0f}" if hi >= 100 else "{:.2f}" if hi < 2 else "{:.1f}"
        rows.append([name_, fmt.format(value).replace(".", ","), unit, f"{fmt.format(lo)} - {fmt.format(hi)}".replace(".", ","),
                     fmt.format(prev).replace(".", ",")])
    doc.table(rows, widths=[3000, 4400, 5800, 8000, 9600], borders=c.chance(0.5))
    doc.blank()
    if c.chance(0.5):
        doc.p(f"{c.pick(['Dossier validé biologiquement par:', 'Validé par', 'Biologiste :'])} "
              f"{doctor_name(c, docs[c.rng.randint(0, len(docs) - 1)], 'tPN')}")
    footer(c, doc, L.when, tw, lab=True, printed=True)


def letter_radio(c, L, idn, tw, practice):
    doc = L.doc
    org = c.pick([f"Centre d'imagerie médicale {c.pick(['du Parc', 'des Lices', 'Saint-Pierre', 'de la Mer', 'Arago', 'des Alpes'])}",
                  f"Cabinet de radiologie {de(tw[0])}", f"Imagerie Médicale {c.pick(['Sud', 'Nord', 'Ouest'])} {tw[0]}",
                  f"Service d'imagerie - Centre Hospitalier {de(tw[0])}"])
    docs = [doctor(c) for _ in range(c.weighted([(1, 20), (3, 40), (5, 40)]))]
    letterhead(c, doc, org, None, tw, docs, into_header=c.chance(0.2))
    doc.blank()
    ddn_mode = ddn_mode_for(c, L.kind)
    exam_day = L.when
    exam = c.pick(["ECHOGRAPHIE ABDOMINALE", "RADIOGRAPHIE DU THORAX", "IRM DU GENOU DROIT", "SCANNER THORACIQUE",
                   "MAMMOGRAPHIE BILATERALE", "ECHO-DOPPLER VEINEUX DES MEMBRES INFERIEURS", "IRM LOMBAIRE",
                   "SCANNER CEREBRAL SANS INJECTION", "RADIOGRAPHIE DU BASSIN", "ECHOGRAPHIE THYROIDIENNE",
                   "OSTEODENSITOMETRIE"])
    form = c.weighted([("exam_label", 35), ("ville", 40), ("both", 25)])
    if form in ("ville", "both"):
        date_text, top = place_date(c, L, tw)
        if top:
            doc.p(date_text, align="r")
    shape = c.weighted([("line", 55), ("sticker", 20), ("table", 10), ("tabs", 15)])
    identity_block(c, doc, idn, shape, ddn_mode)
    if form in ("exam_label", "both"):
        lead = c.pick(["Date de l'examen :", "Date de l’examen :", "Examen réalisé le", "Examen du"])
        doc.p(f"{lead} {num(exam_day)}")
        if form == "exam_label":
            L.date_form = "examen"
    if c.chance(0.4):
        doc.p(f"Médecin demandeur : {doctor_name(c, doctor(c, 'Dr'))}")
    doc.blank()
    doc.p(exam, bold=True, align="c")
    doc.p(f"Indication : {c.pick(['douleurs', 'bilan de suivi', 'dépistage', 'traumatisme', 'dyspnée'])}.")
    if c.chance(0.5):
        prev = exam_day - dt.timedelta(days=c.rng.randint(90, 3000))
        doc.p(f"Comparaison avec l'examen du {num(prev) if c.chance(0.6) else words(prev)}.")
    doc.p("Résultat : " + c.pick(["Absence d'anomalie décelable.", "Aspect stable par rapport au précédent examen.",
                                  "Lésion de 8 mm d'allure bénigne.", "Discrète arthrose sans épanchement."]))
    doc.p("**Conclusion :** " + c.pick(["examen normal.", "pas d'argument pour une lésion évolutive.",
                                        "ACR 2 ; contrôle dans un an.", "aspect rassurant."]))
    if form == "both" and not top:
        doc.p(date_text)
    elif form == "ville" and not top:
        doc.p(date_text)
    signature(c, doc, docs[:1], role=c.pick(["Radiologue", None]))
    footer(c, doc, L.when, tw)


def letter_anapath(c, L, idn, tw, practice):
    doc = L.doc
    org = c.pick([f"Cabinet de pathologie {c.pick(['Pasteur', 'Saint-Luc', 'du Golfe', 'des Remparts'])}",
                  f"Service d'anatomie et cytologie pathologiques - CHU {de(tw[0])}",
                  f"Laboratoire d'anatomie pathologique {de(tw[0])}"])
    docs = [doctor(c) for _ in range(c.weighted([(2, 40), (4, 60)]))]
    letterhead(c, doc, org, None, tw, docs, into_header=c.chance(0.2))
    doc.blank()
    doc.p(c.pick(["COMPTE RENDU ANATOMO-PATHOLOGIQUE", "Compte rendu d'anatomie et cytologie pathologiques",
                  "EXAMEN HISTOLOGIQUE"]), align="c", bold=True)
    ddn_mode = ddn_mode_for(c, L.kind)
    shape = c.weighted([("table", 35), ("sticker", 30), ("line", 35)])
    identity_block(c, doc, idn, shape, ddn_mode)
    taken = L.when - dt.timedelta(days=c.rng.randint(3, 12))
    received = taken + dt.timedelta(days=1)
    ref = f"{str(L.when.year)[2:]}{c.pick('HBC')}{c.rng.randint(1000, 99999):05d}"
    doc.lines([f"N° d'examen : {ref}", f"Prélèvement du {num(taken)} - reçu le {num(received)}",
               f"Médecin préleveur : {doctor_name(c, doctor(c, 'Dr'))}"])
    form = c.weighted([("ville", 60), ("valide", 40)])
    if form == "ville":
        date_text, top = place_date(c, L, tw, form=c.pick(["ville_num", "ville_words", "le_num", "date_label"]))
        doc.p(date_text, align="r")
    doc.p("**Macroscopie :** " + c.pick(["fragment biopsique de 4 mm.", "pièce d'exérèse cutanée fusiforme de 2 cm.",
                                          "trois fragments de muqueuse colique."]))
    doc.p("**Microscopie :** " + c.pick(["absence de dysplasie.", "naevus composé sans atypie.",
                                          "adénome tubuleux en dysplasie de bas grade.", "carcinome basocellulaire nodulaire, exérèse complète."]))
    doc.p("**Conclusion :** " + c.pick(["lésion bénigne.", "exérèse complète, marges saines.", "absence de malignité."]))
    if form == "valide":
        L.date_form = "valide"
        doc.p(f"Compte rendu validé le {num(L.when)} par {doctor_name(c, docs[0])}")
    else:
        signature(c, doc, docs[:1], role="Pathologiste")
    footer(c, doc, L.when, tw)


def letter_sagefemme(c, L, idn, tw, practice):
    doc = L.doc
    sf = Person("F", random_first(c, "F", 0.1), random_surname(c))
    sf.title = ""
    liberal = c.chance(0.5)
    org = (f"{sf.prenom} {sf.nom.upper()}\nSage-femme" if liberal else
           f"Maternité du Centre Hospitalier {de(tw[0])}\nPôle Femme-Enfant")
    doc.p(org, bold=True)
    doc.p(address(c, tw) + f"\nTél : {c.phone(tw)}")
    date_text, top = place_date(c, L, tw)
    if top:
        doc.p(date_text, align="r")
    addressee(c, doc, practice)
    ddn_mode = c.weighted([("date", 60), ("age", 20), ("both", 10), ("below", 10)])
    weeks = c.rng.randint(8, 39)
    ddr = L.when - dt.timedelta(weeks=weeks)
    shape = c.weighted([("sentence", 50), ("line", 50)])
    doc.p(c.pick(["Chère Consœur, cher Confrère,", "Cher Confrère,", "Docteur,"]))
    if shape == "sentence":
        doc.p(sentence_identity(c, idn, ddn_mode, c.pick(["Je vois ce jour", "J'ai reçu en consultation prénatale",
                                                          "Je suis en charge de"])) + f" enceinte de {weeks} SA.")
    else:
        identity_block(c, doc, idn, "line", ddn_mode)
        doc.p(f"Grossesse de {weeks} SA. G{c.rng.randint(1, 4)}P{c.rng.randint(0, 3)}.")
    doc.p(f"DDR : {num(ddr)}. Terme prévu le {num(ddr + dt.timedelta(days=287))}.")
    if c.chance(0.5):
        sex = c.pick("FM")
        baby = random_first(c, sex, 0.2)
        prev = L.when - dt.timedelta(days=c.rng.randint(500, 2500))
        doc.p(f"Premier enfant, {baby}, né{'e' if sex == 'F' else ''} le {num(prev)} par voie basse.")
    doc.p(c.pick(["Examen obstétrical normal, BCF perçus.", "Tension artérielle 12/7.", "Glycémie à jeun normale."]))
    doc.p(appointment(c, L.when, idn) if c.chance(0.6) else "Préparation à la naissance en cours.")
    if not top:
        doc.p(date_text)
    doc.p(f"{sf.prenom} {sf.nom.upper()}, sage-femme" if liberal else f"{random_first(c, 'F', 0.1)} {random_surname(c).upper()}, sage-femme")
    footer(c, doc, L.when, tw, hospital=not liberal)


def letter_kine(c, L, idn, tw, practice):
    doc = L.doc
    k = Person(c.pick("FM"), random_first(c, "F", 0.1), random_surname(c))
    k.prenom = random_first(c, k.sex, 0.1)
    doc.p(f"{k.prenom} {k.nom.upper()}\nMasseur-Kinésithérapeute D.E.\n{address(c, tw)}", bold=False)
    date_text, top = place_date(c, L, tw)
    if top:
        doc.p(date_text, align="r")
    doc.p(c.pick(["BILAN-DIAGNOSTIC KINÉSITHÉRAPIQUE", "Bilan de fin de rééducation", "BILAN KINESITHERAPIQUE"]),
          bold=True, align="c")
    ddn_mode = ddn_mode_for(c, L.kind)
    shape = c.weighted([("line", 50), ("sentence", 50)])
    presc = L.when - dt.timedelta(days=c.rng.randint(20, 90))
    if shape == "sentence":
        doc.p(sentence_identity(c, idn, ddn_mode, c.pick(["Je prends en charge", "J'ai suivi"])) +
              f" sur prescription du Dr {random_surname(c).upper()} du {num(presc)}.")
    else:
        identity_block(c, doc, idn, "line", ddn_mode)
        doc.p(f"Prescription du {num(presc)} : {c.rng.randint(10, 30)} séances.")
    doc.p(c.pick(["Rééducation post-opératoire d'une prothèse totale de genou.", "Lombalgie chronique.",
                  "Rééducation de l'épaule après rupture de la coiffe.", "Entorse de la cheville gauche."]))
    doc.p(f"Amplitudes : flexion {c.rng.randint(90, 130)}°, extension -{c.rng.randint(0, 10)}°. EVA {c.rng.randint(1, 6)}/10.")
    doc.p("Poursuite de l'autorééducation à domicile.")
    if not top:
        doc.p(date_text)
    doc.p(f"{k.prenom} {k.nom.upper()}")
    footer(c, doc, L.when, tw, hospital=False)


def letter_mg(c, L, idn, tw, practice):
    doc = L.doc
    d = doctor(c, c.pick(["Dr", "Docteur"]))
    sos = c.chance(0.25)
    head = [f"{c.pick(['Docteur', 'Dr'])} {d.prenom} {d.nom.upper()}",
            "SOS Médecins " + tw[0] if sos else c.pick(["Médecin généraliste", "Médecine générale",
                                                       "Maison de santé pluriprofessionnelle"]),
            address(c, tw), f"Tél : {c.phone(tw)}", f"RPPS {c.rng.randint(10000000000, 10999999999)}"]
    doc.lines(head)
    date_text, top = place_date(c, L, tw)
    if top:
        doc.p(date_text, align="r")
    ddn_mode = ddn_mode_for(c, L.kind)
    doc.p(c.pick(["Cher ami,", "Cher Confrère,", "Chère Consœur,", "Cher collègue,"]))
    shape = c.weighted([("sentence", 65), ("line", 35)])
    if shape == "sentence":
        doc.p(sentence_identity(c, idn, ddn_mode, c.pick(["J'ai vu en visite", "Je t'adresse", "Je vous adresse",
                                                          "J'ai été appelé auprès de"])) +
              f" pour {c.pick(['une fièvre', 'une lombalgie aiguë', 'une douleur thoracique', 'une dyspnée', 'un malaise'])}.")
    else:
        identity_block(c, doc, idn, "line", ddn_mode, label=c.pick(["Objet : ", "Concerne : ", ""]))
        doc.p(f"Je vous adresse {idn.short()} pour avis.")
    ants = antecedents(c, idn, 2)
    if ants:
        doc.p("ATCD : " + ", ".join(ants))
    doc.p(c.pick(["TA 14/8, FC 88, T° 38,2.", "Examen clinique sans particularité.", "Auscultation : crépitants à droite."]))
    doc.p(c.pick(["Merci de ton avis.", "Je te remercie de bien vouloir le voir.", "Merci de votre avis éclairé."]))
    if not top:
        doc.p(date_text)
    doc.p(f"Dr {d.nom.upper()}" if c.chance(0.5) else f"{d.prenom} {d.nom.upper()}")
    footer(c, doc, L.when, tw, hospital=False)


def letter_urgences(c, L, idn, tw, practice):
    doc = L.doc
    docs = [doctor(c) for _ in range(2)]
    letterhead(c, doc, f"Centre Hospitalier {de(tw[0])}", "Service d'Accueil des Urgences", tw, docs[:1])
    doc.p(c.pick(["OBSERVATION MEDICALE - URGENCES", "Compte rendu de passage aux urgences", "DOSSIER DES URGENCES"]),
          bold=True, align="c")
    ddn_mode = ddn_mode_for(c, L.kind)
    shape = c.weighted([("sticker", 40), ("line", 40), ("tabs", 20)])
    identity_block(c, doc, idn, shape, ddn_mode)
    arrival = L.when
    doc.p(f"Date d'entrée : {num(arrival)} à {c.rng.randint(0, 23):02d}:{c.rng.randint(0, 59):02d}")
    L.truth_date = arrival
    L.date_form = "entree"
    if c.chance(0.4):
        doc.p(f"Date de sortie : {num(arrival + dt.timedelta(days=c.rng.randint(0, 1)))}")
    doc.p(f"Motif : {c.pick(['chute', 'douleur abdominale', 'malaise', 'plaie de la main', 'dyspnée'])}.")
    doc.p(f"Médecin traitant : {c.pick(['Dr Jean EXEMPLE', 'Dr ' + random_surname(c).upper(), 'non renseigné'])}")
    ants = antecedents(c, idn, 2)
    if ants:
        doc.p("Antécédents : " + ", ".join(ants))
    doc.p("Examen : " + c.pick(["conscient, orienté, GCS 15.", "abdomen souple, indolore.", "plaie superficielle suturée."]))
    doc.p("Devenir : " + c.pick(["retour à domicile.", "hospitalisation en médecine.", "consultation de contrôle à J7."]))
    doc.p(f"Médecin urgentiste : {doctor_name(c, docs[1])}")
    footer(c, doc, L.when, tw, printed=True)


def letter_pediatrie(c, L, idn, tw, practice):
    doc = L.doc
    docs = [doctor(c) for _ in range(c.weighted([(1, 50), (3, 50)]))]
    if c.chance(0.5):
        letterhead(c, doc, f"Centre Hospitalier {de(tw[0])}", c.pick(["Service de pédiatrie", "Néonatologie",
                                                                     "Urgences pédiatriques"]), tw, docs)
    else:
        letterhead(c, doc, c.pick(["Cabinet de pédiatrie", "Centre de PMI", "Cabinet médical"]), None, tw, docs)
    date_text, top = place_date(c, L, tw)
    if top:
        doc.p(date_text, align="r")
    ddn_mode = c.weighted([("date", 80), ("age", 10), ("below", 10)])
    identity_block(c, doc, idn, "child", "age" if ddn_mode == "age" else "date")
    doc.p(c.pick(["Cher Confrère,", "Chère Consœur,"]))
    doc.p(f"J'ai vu {idn.Prenom} pour {c.pick(['une bronchiolite', 'une otite moyenne aiguë', 'le suivi de sa croissance', 'un eczéma', 'des douleurs abdominales'])}.")
    years = idn.age or 0
    weight = f"{3 + 2.5 * years + c.rng.uniform(0, 3):.1f}".replace(".", ",")
    doc.p(f"Poids {weight} kg, taille {50 + 7 * years + c.rng.randint(0, 15)} cm. Vaccinations à jour.")
    if c.chance(0.5):
        doc.p(appointment(c, L.when, idn))
    if not top:
        doc.p(date_text)
    signature(c, doc, docs, role="Pédiatre")
    footer(c, doc, L.when, tw)


def letter_onco(c, L, idn, tw, practice):
    doc = L.doc
    docs = [doctor(c, c.pick(["Dr", "Pr"])) for _ in range(c.rng.randint(4, 7))]
    org = c.pick([f"Institut régional de cancérologie {de(tw[0])}", f"Centre de lutte contre le cancer - {tw[0]}",
                  f"Centre Hospitalier Universitaire {de(tw[0])}"])
    letterhead(c, doc, org, "Réunion de Concertation Pluridisciplinaire", tw, docs[:2])
    rcp = L.when
    doc.p(f"FICHE RCP {c.pick(['DIGESTIVE', 'SENOLOGIE', 'THORACIQUE', 'UROLOGIE'])} du {num(rcp)}", bold=True)
    L.truth_date = rcp
    L.date_form = "rcp"
    doc.p("Médecins présents : " + ", ".join(doctor_name(c, d, "tPN") for d in docs))
    ddn_mode = c.weighted([("date", 85), ("below", 15)])
    shape = c.weighted([("table", 40), ("line", 40), ("ins", 20)])
    identity_block(c, doc, idn, shape, ddn_mode)
    doc.p(f"Médecin traitant : {c.pick(['Docteur Jean EXEMPLE', doctor_name(c, doctor(c, 'Dr'))])}")
    diag = L.when - dt.timedelta(days=c.rng.randint(20, 400))
    doc.p(f"Diagnostic : {c.pick(['adénocarcinome colique', 'carcinome canalaire infiltrant', 'adénocarcinome pulmonaire', 'adénocarcinome prostatique'])} "
          f"diagnostiqué le {num(diag)}.")
    doc.p("Proposition : " + c.pick(["chimiothérapie adjuvante.", "surveillance.", "radiothérapie.", "chirurgie."]))
    if c.chance(0.5):
        doc.p(appointment(c, L.when, idn))
    footer(c, doc, L.when, tw)


def letter_ssr(c, L, idn, tw, practice):
    doc = L.doc
    docs = [doctor(c) for _ in range(c.weighted([(1, 50), (2, 50)]))]
    org = c.pick([f"Centre de Soins de Suite et de Réadaptation {c.pick(['Les Glycines', 'Ker Joie', 'Le Bois Joli'])}",
                  f"EHPAD {c.pick(['Les Tilleuls', 'Résidence du Lac', 'Ty Maen', 'Les Hortensias'])}",
                  f"Centre Médico-Psychologique {de(tw[0])}"])
    letterhead(c, doc, org, None, tw, docs)
    date_text, top = place_date(c, L, tw)
    if top:
        doc.p(date_text, align="r")
    ddn_mode = ddn_mode_for(c, L.kind)
    label = c.pick(["Résident" + idn.p.g("e", "") + " : ", "Patient" + idn.p.g("e", "") + " : ", "Concerne : "])
    identity_block(c, doc, idn, "line", ddn_mode, label=label)
    entry = L.when - dt.timedelta(days=c.rng.randint(30, 900))
    doc.p(f"{c.pick(['Entré', 'Admis', 'Suivi'])}{idn.p.g('e', '')} depuis le {num(entry)}.")
    doc.p(c.pick(["Autonomie partielle pour les transferts.", "Poids stable.", "Pas de chute ce trimestre."]))
    if c.chance(0.4):
        doc.p(trusted_person(c, idn))
    if not top:
        doc.p(date_text)
    signature(c, doc, docs, role=c.pick(["Médecin coordonnateur", "Médecin", None]))
    footer(c, doc, L.when, tw)


BUILDERS = {"crh": letter_crh, "cro": letter_cro, "bio": letter_bio, "radio": letter_radio, "anapath": letter_anapath,
            "sagefemme": letter_sagefemme, "kine": letter_kine, "mg": letter_mg, "consult": letter_consult,
            "urgences": letter_urgences, "pediatrie": letter_pediatrie, "onco": letter_onco, "ssr": letter_ssr}
SOFTWARE = {"bio", "anapath", "urgences", "onco"}


def make_letter(c, kind, number):
    when = c.day_between(dt.date(2019, 1, 7), dt.date(2025, 6, 27))
    patient = make_patient(c, kind, when)
    L = Letter(c, kind, when)
    idn = Identity(c, patient, when, software=kind in SOFTWARE)
    tw = c.pick(TOWNS[:25]) if c.chance(0.3) else c.pick(TOWNS)
    practice = c.chance(0.6)
    BUILDERS[kind](c, L, idn, tw, practice)
    style = c.weighted([("wordpad", 30), ("word", 30), ("libre", 20), ("plain", 20)] if kind not in SOFTWARE else
                       [("wordpad", 15), ("word", 20), ("libre", 15), ("plain", 50)])
    if number in (17, 211):
        L.doc.picture = True
        style = "word" if number == 17 else "wordpad"
    meta = {"author": "Secrétariat médical", "when": when}
    rtf = write_rtf(L.doc, style, c, meta)
    # A share of working folders carry the scanning or receiving date in the file name.
    name = f"g{number:03d}-{kind}.rtf"
    if c.chance(0.1):
        got = when + dt.timedelta(days=c.rng.randint(0, 6))
        name = f"g{number:03d} {got.year}_{got.month:02d}_{got.day:02d} {kind}.rtf"
    truth = (idn.truth_nom, idn.truth_prenom, idn.truth_ddn, truth_date(L.truth_date))
    nom = patient.nom
    spelling = ("particle" if re.match(r"(?i)(le|la|de|du|des|da|dos|van|mac|d'|el|ben|ait|aït)[ '_]", nom)
                else "hyphen" if "-" in nom else "apostrophe" if "'" in nom
                else "accent" if nom != strip_accents(nom) else "plain")
    info = {"kind": kind, "style": style, "shape": idn.shape, "ddn_form": idn.ddn_form, "surname": spelling, "date_form": L.date_form or "?", "town": tw[0], "prenom": patient.prenom,
            "nom": patient.nom, "ddn": "given" if idn.truth_ddn else "age"}
    return name, rtf, truth, info


# ---------------------------------------------------------------------------------------------
# Summary against the program's built-in lists
# ---------------------------------------------------------------------------------------------


def read_list(path):
    try:
        with open(path, "rb") as f:
            return [line.strip() for line in f.read().decode("cp1252").splitlines() if line.strip()]
    except OSError:
        return None


def first_name_known(name, patterns):
    for pat in patterns:
        try:
            if re.fullmatch(pat, name, re.IGNORECASE):
                return True
        except re.error:
            continue
    return False


def town_known(name, entries):
    for entry in entries:
        if "<JOURSEM>" in entry or "\\" in entry:
            continue
        try:
            if re.search(r"\b" + entry + r"\W", name + " ", re.IGNORECASE):
                return True
        except re.error:
            continue
    return False


def summary(infos, lists_dir):
    from collections import Counter
    print(f"{len(infos)} generated letters")
    for key in ("kind", "style", "shape", "ddn_form", "date_form", "surname"):
        counts = Counter(i[key] for i in infos)
        print(f"  {key}: " + ", ".join(f"{k} {v}" for k, v in sorted(counts.items(), key=lambda kv: -kv[1])))
    prenoms = read_list(os.path.join(lists_dir, "LISTE_PRENOMS.TXT"))
    villes = read_list(os.path.join(lists_dir, "LISTE_VILLES.TXT"))
    if prenoms is not None:
        absent = sum(1 for i in infos if not first_name_known(i["prenom"], prenoms))
        print(f"  first name absent from the built-in list: {absent} ({100 * absent / len(infos):.1f} %)")
    if villes is not None:
        absent = sum(1 for i in infos if not town_known(i["town"], villes))
        print(f"  sender's town absent from the built-in list: {absent} ({100 * absent / len(infos):.1f} %)")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default=here, help="the quality folder (default: this script's folder)")
    args = parser.parse_args()
    letters = os.path.join(args.dir, "letters")
    os.makedirs(letters, exist_ok=True)
    for old in os.listdir(letters):
        if old.startswith("g") and old.endswith(".rtf"):
            os.remove(os.path.join(letters, old))
    rng = random.Random(SEED)
    kinds = [k for k, n in KINDS for _ in range(n)]
    assert len(kinds) == COUNT
    rng.shuffle(kinds)
    rows, infos = [], []
    for number, kind in enumerate(kinds, 1):
        c = Ctx(random.Random(rng.getrandbits(64)))
        name, rtf, truth, info = make_letter(c, kind, number)
        with open(os.path.join(letters, name), "wb") as f:
            f.write(rtf.encode("ascii"))
        rows.append((name,) + truth)
        infos.append(info)
    hand = os.path.join(args.dir, "hand.tsv")
    hand_rows = []
    if os.path.exists(hand):
        with open(hand, encoding="utf-8") as f:
            hand_rows = [line.rstrip("\n").split("\t") for line in f.readlines()[1:] if line.strip()]
    with open(os.path.join(args.dir, "truth.tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("file\tNOM\tPRENOM\tDDN\tDATE\n")
        for row in rows + [tuple(r) for r in hand_rows]:
            f.write("\t".join(row) + "\n")
    summary(infos, os.path.join(here, "..", "..", "resources", "lists"))
    print(f"  hand-written letters in hand.tsv: {len(hand_rows)}")


if __name__ == "__main__":
    sys.exit(main())
