// Velmora — the rules file "EXPRESSIONS_REGULIERES.INI" (section "REGLES") and its day-of-week
// copies, and the place of the rules in the settings load and save.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace velmora {

class RuleField;
class TForm1;

// In the program folder, found whatever the letter case of its name on disk.
QString rulesFilePath();
// The copy for a day of the week, 1 for Sunday to 7 for Saturday: «EXPRESSIONS_REGULIERES (3).INI».
QString rulesBackupPath(const QString &rulesFile, int dayOfWeek);
// 1 for Sunday to 7 for Saturday.
int weekdayNumber(const QDate &date);

// The seven rules of the main window in component order.
QList<RuleField *> rulesOf(TForm1 &form);

// A missing key or file leaves the rule as it is; the value read is also the value at opening.
// Nothing is written.
void readRule(RuleField &rule, const QString &file);
void writeRule(const RuleField &rule, const QString &file);
// After the rules are written: the file is copied to the copy of today's weekday, then "DATE" is
// set to now. A copy that cannot be written does not stop the save.
void backupRulesFile(TForm1 &form);

// Adds the rules to the settings pass of the main window (after the components already there) and
// sets the rules backup of the settings save.
void registerRuleComponents(TForm1 &form);

} // namespace velmora
