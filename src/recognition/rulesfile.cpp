#include "recognition/rulesfile.h"

#include "app/unit1.h"
#include "recognition/rulefield.h"
#include "support/clock.h"
#include "support/guard.h"
#include "support/tk32_file.h"
#include "support/tk32_ini.h"

#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

const QString kRegles = QStringLiteral("REGLES");

} // namespace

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

QList<RuleField *> rulesOf(TForm1 &form)
{
    return {&form.EDIT_REGEXCIV,    &form.EDIT_REGEXNomDEB, &form.EDIT_REGEXNomFIN, &form.EDIT_REGEXMAJ,
            &form.EDIT_REGEXPrenom, &form.EDIT_REGEXDATE,   &form.EDIT_REGEXVille};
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

void backupRulesFile(TForm1 &form)
{
    const QString file = rulesFilePath();
    const QDateTime now = form.clock().now();
    // The copy is a convenience: a missing rules file or a locked copy must not cost the save.
    guarded([&] {
        QFile source(file);
        if (source.open(QIODevice::ReadOnly))
            writeFileAtomic(rulesBackupPath(file, weekdayNumber(now.date())), source.readAll());
    });
    Ini_WriteString(kRegles, QStringLiteral("DATE"), formatDelphiDateTime(now, QStringLiteral("dddd dd/mm/yyyy")),
                    file);
}

void registerRuleComponents(TForm1 &form)
{
    for (RuleField *rule : rulesOf(form)) {
        form.settingsComponents.append({rule->objectName(), [rule](TForm1 &) { readRule(*rule, rulesFilePath()); },
                                        [rule](TForm1 &) { writeRule(*rule, rulesFilePath()); }});
    }
    form.backupRules = backupRulesFile;
}

} // namespace velmora
