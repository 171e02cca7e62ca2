/*
 * Locates the rules file and its weekday copies, and moves a RuleField's text to and from the
 * REGLES section. readRule passes the rule's current text as the default, so a missing key leaves
 * the rule unchanged.
 */
#include "recognition/rulesfile.h"

#include "recognition/rulefield.h"
#include "support/clock.h"
#include "support/guard.h"
#include "support/tk32_file.h"
#include "support/tk32_ini.h"

#include <QFile>
#include <QFileInfo>

namespace velmora {

const QString kRegles = QStringLiteral("REGLES");

QString rulesFilePath()
{
    return resolvePathNoCase(Prog_Folder() + QStringLiteral("EXPRESSIONS_REGULIERES.INI"));
}

QString rulesBackupPath(const QString &rulesFile, int dayOfWeek)
{
    const QFileInfo info(rulesFile);
    const QString stem = info.path() + u'/' + info.completeBaseName();
    return resolvePathNoCase(stem + QStringLiteral(" (%1).INI").arg(dayOfWeek));
}

int weekdayNumber(const QDate &date)
{
    // Qt counts from Monday = 1 to Sunday = 7.
    return date.dayOfWeek() % 7 + 1;
}

void readRule(RuleField &rule, const QString &file)
{
    const QString value = Ini_ReadString(kRegles, rule.objectName(), rule.text(), file);
    rule.setText(value);
    rule.setHint(value);
}

void writeRule(const RuleField &rule, const QString &file)
{
    Ini_WriteString(kRegles, rule.objectName(), rule.text(), file);
}

} // namespace velmora
