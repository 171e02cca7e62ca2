// Velmora — the rules file "EXPRESSIONS_REGULIERES.INI" (section "REGLES") and its day-of-week
// copies.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace velmora {

class RuleField;

// In the program folder, found whatever the letter case of its name on disk.
QString rulesFilePath();
// The copy for a day of the week, 1 for Sunday to 7 for Saturday: «EXPRESSIONS_REGULIERES (3).INI».
QString rulesBackupPath(const QString &rulesFile, int dayOfWeek);
// 1 for Sunday to 7 for Saturday.
int weekdayNumber(const QDate &date);

// A missing key or file leaves the rule as it is; the value read is also the value at opening.
// Nothing is written.
void readRule(RuleField &rule, const QString &file);
void writeRule(const RuleField &rule, const QString &file);
// The section of the rules, "REGLES".
extern const QString kRegles;

} // namespace velmora
