// Velmora — dates in French text (numeric and in words), the date of a file name, the dates of a
// document, and a patient's age as a text.
#pragma once

#include "recognition/documentreplace.h"

#include <QDateTime>
#include <QString>

namespace velmora {

class Clock;
class Liste;

// Month names as recognised in a date written in words.
extern const QString kMoisAlternative;

// The first date in words («12 mars 2020»): `matched` is the whole match, `date` its dd/mm/yyyy
// form. Both are emptied when none is found.
bool DATE_LongueCherche(const QString &text, QString &matched, QString &date);
// The dd/mm/yyyy form of the first date in words, alone; the text unchanged when there is none.
QString DATE_LongueConvert(const QString &text);
QString DATE_Extraire(const QString &text);
// Replaces `text` by the first date found with its separators replaced by `separator`; the year
// keeps its two to four digits. Gives false and leaves `text` alone when there is none.
bool DATE_Separateur(QString &text, const QString &separator);
bool DATE_EstJJMMAAAA(const QString &text);
bool DATE_Presente(const QString &text);
QString DATE_Chiffres(const QString &text);
// «12/05/1987» and «-» give «1987-05-12»; anything that is not a ten-character date gives «».
QString DATE_Inverse(const QString &date, const QString &separator);
// The date that the document's file name carries (yyyy_mm_dd), as dd/mm/yyyy; «» when none. A
// folder in front of the name is ignored.
QString DATE_NomFichier(const QString &documentFileName);

// Fills `list` with the dates that `ruleDate` finds in `text` (case-sensitive), in the order met,
// each in its normal form ("." " " "-" become "/") and once; `replace` rewrites each found date in
// the displayed document. The date of the file name is appended last, always, even when empty.
// Gives the number of dates found in the text. An invalid rule throws VelmoraError.
int DATES_Collecte(const QString &text, Liste &list, const QString &ruleDate, const QString &documentFileName,
                   const DocumentReplace &replace);

// «45,3 ans»: the whole mean months (30.4375 days) between the two instants, in years rounded
// half to even on the tenths. An invalid `reference` (the "0" of the callers) means now, read from
// `clock`; an invalid birth gives «».
QString Age_STR(const QDateTime &birth, const QDateTime &reference, const Clock &clock);

} // namespace velmora
