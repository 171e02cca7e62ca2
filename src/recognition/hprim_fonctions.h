// Velmora — the candidate searches of a loaded document (first names, cities and date markers,
// civilities), the placeholders of the rules, and small pattern helpers.
#pragma once

#include "recognition/documentreplace.h"

#include <QString>
#include <QStringList>

namespace velmora {

class Dialogs;
class Liste;

extern const QString kPlaceholderCivilite; // "<CIVILITE>"
extern const QString kPlaceholderPrenom;   // "<PRENOM>"
extern const QString kPlaceholderVille;    // "<VILLE>"
extern const QString kPlaceholderJourSem;  // "<JOURSEM>"
// The weekday names that replace <JOURSEM>, Monday first.
extern const QStringList JOURS_SEMAINE;

// The civility rule for one entry: the placeholder replaced by the trimmed entry, then every dot
// that is not already escaped escaped, so that a dot only matches a dot.
QString civilitePattern(const QString &ruleCiv, const QString &entry);

// Each entry of `prenoms` in turn inside `rulePrenom` (caseless) against `text`; every name found
// once into `target`, longest and compound names first. A compound name found is taken out of the
// working copy so that its parts are not found again. Gives the number of names added.
// An invalid rule or entry throws VelmoraError.
int PRENOMS_Collecte(Dialogs &dialogs, const QString &text, const Liste &prenoms, Liste &target,
                     const QString &rulePrenom);
// "\b" + entry + "\W" (caseless) for each entry of `villes`, <JOURSEM> tried with each weekday;
// what the text holds is put into `target`. Gives the number of entries of `target`.
int VILLES_Collecte(const QString &text, const Liste &villes, Liste &target);
// Each entry of `source` inside `ruleCiv` (caseless) against `text`; what is found goes into
// `target` unless `civilites` or `target` already holds it, and is capitalised in the displayed
// document through `replace`. `target` ends longest first. Gives the number of entries of `target`.
int CIVILITES_Collecte(const QString &text, const Liste &source, Liste &target, const Liste &civilites,
                       const QString &ruleCiv, const DocumentReplace &replace);

bool NOM_Particule(const QString &text);
bool PRENOM_Connu(const QString &text, const Liste &list);
// Whether some entry of the list, used as a case-insensitive pattern, matches the whole text (not
// a part of it: «Marie» is no match for «Marie-Claire»). An entry that is no pattern matches nothing.
bool matchesWholeEntry(const QString &text, const Liste &list);

// First match of `pattern` in `text`. REGEX_Premier is caseless and empties `found` when nothing
// matches; REGEX_Cherche is case-sensitive and leaves `found` as it was.
bool REGEX_Premier(const QString &text, const QString &pattern, QString &found);
bool REGEX_Cherche(const QString &text, const QString &pattern, QString &found);
QString REGEX_Valeur(const QString &text, const QString &pattern);
bool REGEX_Present(const QString &text, const QString &pattern);

} // namespace velmora
