/*
 * Computes the bookkeeping that a filing leaves behind and opens it for viewing. The yearly
 * journal and two ledgers sit in the archives folder; the first-name statistics and occurrences
 * sit in the application folder. journalUpdates loads each file as INI text and sets the filing's
 * keys in memory. It returns each path with its bytes without writing anything, so the filing
 * transaction can write them together with the letter's other files. Stat_Prenoms does the
 * first-name part alone and saves it at once. Every name taken from the letter passes through
 * safeIniName or safeIniValue before it becomes a section, key or value.
 */
#include "filing/journal.h"

#include "form/unit1.h"
#include "filing/safe_name.h"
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

// The statistics of one more filing with this first name, and its line of the occurrences.
void countFirstName(IniText &statistics, IniText &occurrences, const QString &prenomIn, const QDate &today)
{
    // The section name is contained, while the occurrences value below uses the raw first name
    // contained only as a value.
    const QString prenom = safeIniName(prenomIn);
    // NOMBRE reads 0 for a new section, so the first filing of a name stores 1. PREMIER is written
    // only while it is empty and keeps the first date; DERNIER moves forward on every filing.
    const int n = statistics.readInteger(prenom, QStringLiteral("NOMBRE"), 0) + 1;
    if (statistics.readString(prenom, QStringLiteral("PREMIER"), QString()).isEmpty())
        statistics.setValue(prenom, QStringLiteral("PREMIER"), shortDate(today));
    statistics.setValue(prenom, QStringLiteral("DERNIER"), shortDate(today));
    statistics.setValue(prenom, QStringLiteral("NOMBRE"), QString::number(n));
    // The occurrences file has a single NOMBRE section whose keys are counts and whose values are
    // first names, so each count holds the name last written at that count.
    occurrences.setValue(QStringLiteral("NOMBRE"), QString::number(n), safeIniValue(prenomIn));
}

} // namespace

QString journalFile(const TForm1 &form)
{
    // One journal per year of the form's clock, named JOURNAL_ followed by that year and .LOG.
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
    // Unlike the journal and ledgers, the two first-name files live in the application folder and
    // carry no year in their name.
    return Prog_Folder() + QStringLiteral("STATISTIQUE_PRENOMS.LOG");
}

QString occurrencesFile()
{
    return Prog_Folder() + QStringLiteral("OCCURENCE_PRENOMS.LOG");
}

QList<JournalUpdate> journalUpdates(TForm1 &form)
{
    const THprim &e = form.ENTETE;
    const QDate today = form.clock().today();
    // Names from the letter stay data: none of them can open a section or a key of its own.
    const QString patient = safeIniName(e.Patient);
    const QString labo = safeIniValue(e.LABO);

    // The journal's day has no leading zero ("2020-09-5").
    IniText journal = IniText::load(journalFile(form));
    // Each day is a section and each patient a key within it, whose value is the sender.
    journal.setValue(today.toString(QStringLiteral("yyyy-MM-d")), patient, labo);
    journal.formate(1);

    IniText patients = IniText::load(patientLedgerFile(form));
    // The patient ledger uses one section per surname and first name and one key per filing date.
    // The correspondents ledger turns this around: one section per sender, the patient as key and
    // the letter's date as value.
    patients.setValue(safeIniName(form.Identite.NOM + u' ' + form.Identite.PRENOM), shortDate(today), labo);
    patients.formate(0);

    IniText correspondents = IniText::load(correspondentLedgerFile(form));
    correspondents.setValue(safeIniName(e.LABO), patient, safeIniValue(e.DATE));
    correspondents.formate(0);

    IniText statistics = IniText::load(statisticsFile());
    IniText occurrences = IniText::load(occurrencesFile());
    countFirstName(statistics, occurrences, form.Identite.PRENOM, today);

    QList<JournalUpdate> updates;
    // Collected only after every file has been changed in memory, in the order the header states.
    for (const IniText *file : {&journal, &patients, &correspondents, &statistics, &occurrences})
        updates.append({file->path(), file->bytes()});
    return updates;
}

void Stat_Prenoms(TForm1 &form, const QString &prenom)
{
    // Unlike journalUpdates, this writes both files straight away, outside any filing transaction.
    IniText statistics = IniText::load(statisticsFile());
    IniText occurrences = IniText::load(occurrencesFile());
    countFirstName(statistics, occurrences, prenom, form.clock().today());
    statistics.save();
    occurrences.save();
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
