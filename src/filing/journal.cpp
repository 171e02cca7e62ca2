#include "filing/journal.h"

#include "form/unit1.h"
#include "support/clock.h"
#include "support/shell.h"
#include "support/tk32_file.h"
#include "support/tk32_ini.h"

namespace velmora {

namespace {

QString shortDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// Every INI write rewrites its whole file; one that would leave it as it is can be spared.
void writeDateIfChanged(const QString &section, const QString &key, const QDate &date, const QString &file)
{
    const QString missing = QStringLiteral("\x01");
    if (Ini_ReadString(section, key, missing, file) != shortDate(date))
        Ini_WriteDate(section, key, date, file);
}

} // namespace

QString journalFile(const TForm1 &form)
{
    return withSeparator(form.DOSSIER.Archives) + QStringLiteral("JOURNAL_")
           + QString::number(form.clock().today().year()) + QStringLiteral(".LOG");
}

QString patientLedgerFile(const TForm1 &form)
{
    return withSeparator(form.DOSSIER.Archives) + QStringLiteral("LIVRE_PATIENTS.LOG");
}

QString correspondentLedgerFile(const TForm1 &form)
{
    return withSeparator(form.DOSSIER.Archives) + QStringLiteral("LIVRE_CORRESPONDANTS.LOG");
}

QString statisticsFile()
{
    return Prog_Folder() + QStringLiteral("STATISTIQUE_PRENOMS.LOG");
}

QString occurrencesFile()
{
    return Prog_Folder() + QStringLiteral("OCCURENCE_PRENOMS.LOG");
}

void Journal_Ecrire(TForm1 &form)
{
    const THprim &e = form.ENTETE;
    Dialogs &dialogs = form.dialogs();
    // Each write reads the clock itself: a filing just before midnight may straddle two days.
    // The journal's day has no leading zero ("2020-09-5").
    const QString journal = journalFile(form);
    Ini_WriteString(form.clock().today().toString(QStringLiteral("yyyy-MM-d")), e.Patient, e.LABO, journal);
    Inifile_Formate(dialogs, journal, 1);

    const QString patients = patientLedgerFile(form);
    Ini_WriteString(form.Identite.NOM + u' ' + form.Identite.PRENOM, shortDate(form.clock().today()), e.LABO, patients);
    Inifile_Formate(dialogs, patients, 0);

    const QString correspondents = correspondentLedgerFile(form);
    Ini_WriteString(e.LABO, e.Patient, e.DATE, correspondents);
    Inifile_Formate(dialogs, correspondents, 0);

    Stat_Prenoms(form, form.Identite.PRENOM);
}

void Stat_Prenoms(TForm1 &form, const QString &prenom)
{
    const QString statistics = statisticsFile();
    const int n = Ini_ReadInteger(prenom, QStringLiteral("NOMBRE"), 0, statistics) + 1;
    if (Ini_ReadString(prenom, QStringLiteral("PREMIER"), QString(), statistics).isEmpty())
        Ini_WriteDate(prenom, QStringLiteral("PREMIER"), form.clock().today(), statistics);
    writeDateIfChanged(prenom, QStringLiteral("DERNIER"), form.clock().today(), statistics);
    Ini_WriteInteger(prenom, QStringLiteral("NOMBRE"), n, statistics);
    Ini_WriteString(QStringLiteral("NOMBRE"), QString::number(n), prenom, occurrencesFile());
}

namespace {

// Shown in the text editor; when none could be started the user is told so.
void consult(TForm1 &form, const QString &path)
{
    reportLaunchFailure(form.dialogs(), Shell_BlocNotes(form.shell(), path), LaunchTarget::TextFile, path);
}

} // namespace

void ConsulterleJournal1(TForm1 &form)
{
    consult(form, journalFile(form));
}

void Consulterlegrandlivre1(TForm1 &form)
{
    consult(form, patientLedgerFile(form));
}

void Consulterlegrandlivredescorrespondants1(TForm1 &form)
{
    consult(form, correspondentLedgerFile(form));
}

void StatistiquesdesPrnoms1(TForm1 &form)
{
    consult(form, statisticsFile());
}

void OccurencesdesPrnoms1(TForm1 &form)
{
    consult(form, occurrencesFile());
}

} // namespace velmora
