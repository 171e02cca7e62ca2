/*
 * Puts the seven rule fields into the main window's settings pass, each read from and written to
 * the rules file. After a save, the rules file is backed up to a copy named for the day of the
 * week, and its "DATE" key is stamped with the time.
 */
#include "app/rules_settings.h"

#include "form/unit1.h"
#include "recognition/rulefield.h"
#include "recognition/rulesfile.h"
#include "support/clock.h"
#include "support/guard.h"
#include "support/tk32_file.h"
#include "support/tk32_ini.h"

#include <QFile>

namespace velmora {

QList<RuleField *> rulesOf(TForm1 &form)
{
    return {&form.EDIT_REGEXCIV,    &form.EDIT_REGEXNomDEB, &form.EDIT_REGEXNomFIN, &form.EDIT_REGEXMAJ,
            &form.EDIT_REGEXPrenom, &form.EDIT_REGEXDATE,   &form.EDIT_REGEXVille};
}

void backupRulesFile(TForm1 &form)
{
    const QString file = rulesFilePath();
    // The time is read once, so the weekday of the copy and the written DATE come from the same
    // moment.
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
        // rulesFilePath is called at each load and save, not captured, so a changed path is
        // followed.
        form.settingsComponents.append({rule->objectName(), [rule](TForm1 &) { readRule(*rule, rulesFilePath()); },
                                        [rule](TForm1 &) { writeRule(*rule, rulesFilePath()); }});
    }
    form.backupRules = backupRulesFile;
}
} // namespace velmora
