/*
 * Decides whether an extracted identity looks sound enough for automatic filing. identityFacts
 * gathers the surname, first name, dates and the three lines around the identity from the form,
 * together with the birth dates already filed under the same name, which it reads from the
 * correspondents' ledger. identityChecks then runs independent tests on these facts and returns
 * the names of the ones that fail. Controles_Identite returns nothing while the option box is
 * unchecked, and controlesPasses reads the failures the identity object already holds. The ledger
 * is cached in a static keyed on path, modification time and size.
 */
#include "filing/controles.h"

#include "filing/hprim.h"
#include "filing/journal.h"
#include "form/unit1.h"
#include "lists/liste.h"
#include "recognition/hprim_fonctions.h"
#include "recognition/tk32_dates.h"
#include "support/clock.h"
#include "support/errors.h"
#include "support/regex.h"
#include "support/text.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

// Format of the date fields; any other text gives an invalid QDate, which the checks treat as no
// date.
const QString kDay = QStringLiteral("dd/MM/yyyy");

QDate dateOf(const QString &text)
{
    return QDate::fromString(text, kDay);
}

// `part` occurs in `line` as whole words: no letter or digit just before or after it.
bool occursAsWords(const QString &line, const QString &part)
{
    // Blanks around the part are ignored; an empty part never counts as found.
    const QString wanted = part.trimmed();
    if (wanted.isEmpty())
        return false;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = line.indexOf(wanted, from, Qt::CaseInsensitive);
        if (at < 0)
            return false;
        const qsizetype end = at + wanted.size();
        const bool startsWord = at == 0 || !line.at(at - 1).isLetterOrNumber();
        const bool endsWord = end >= line.size() || !line.at(end).isLetterOrNumber();
        if (startsWord && endsWord)
            return true;
        // A hit glued to a letter is skipped by moving one character on: «ANNE» in «JOANNE ANNE»
        // fails at index 2 (after 'O') and is found at index 7.
        from = at + 1;
    }
}

// Whole years from `born` to `at`.
int yearsBetween(const QDate &born, const QDate &at)
{
    // The year difference, less one while the anniversary is still to come: born 15/06/1950, at
    // 14/06/2020 gives 70 - 1 = 69.
    int years = at.year() - born.year();
    if (at.month() < born.month() || (at.month() == born.month() && at.day() < born.day()))
        --years;
    return years;
}

// Words of a line, split at anything but letters, digits, apostrophes and hyphens.
QStringList wordsOf(const QString &line)
{
    QStringList words;
    QString word;
    for (const QChar c : line) {
        // Straight and typographic apostrophes and hyphens stay inside words, so «D'ARC» and
        // «JEAN-PIERRE» are one word each; dots and commas split.
        if (c.isLetterOrNumber() || c == u'\'' || c == u'\u2019' || c == u'-') {
            word += c;
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

bool isTitleWord(const QString &word)
{
    static const QStringList titles = {QStringLiteral("DR"),         QStringLiteral("DRS"),
                                       QStringLiteral("DOCTEUR"),    QStringLiteral("DOCTEURS"),
                                       QStringLiteral("PR"),         QStringLiteral("PROF"),
                                       QStringLiteral("PROFESSEUR"), QStringLiteral("PROFESSEURS")};
    // Compared in upper case, so «Dr» and «dr» both count; a trailing dot has already been cut off
    // by wordsOf.
    return titles.contains(word.toUpper());
}

// How `name` is written where it first occurs on `line` as whole words: 1 in capitals, 0 in small
// letters, -1 when it does not occur.
int writtenInCapitals(const QString &line, const QString &name)
{
    const QStringList words = wordsOf(line);
    const QStringList wanted = wordsOf(name);
    if (wanted.isEmpty())
        return -1;
    // Slides the name's words along the line's words; the first run that matches without regard to
    // case decides.
    for (qsizetype i = 0; i + wanted.size() <= words.size(); ++i) {
        bool same = true;
        for (qsizetype k = 0; k < wanted.size() && same; ++k)
            same = words[i + k].compare(wanted[k], Qt::CaseInsensitive) == 0;
        if (!same)
            continue;
        bool capitals = true;
        for (qsizetype k = 0; k < wanted.size(); ++k)
            capitals = capitals && words[i + k] == words[i + k].toUpper();
        return capitals ? 1 : 0;
    }
    return -1;
}

} // namespace

bool nameOrderUncertain(const IdentityFacts &f, const Liste &firstNames, const Liste &bothNames)
{
    // «Nom» before «Prénom» on one line, neither glued to a preceding letter, so «Surnom» does not
    // count as a label.
    static const Regex labels(QStringLiteral("(?<![\\p{L}])Nom\\b[^\\n]*?(?<![\\p{L}])Pr[ée]nom"), Regex::Case::Insensitive);
    // A table's header row above the values, or the labels on the line itself.
    if (labels.matches(f.line) || labels.matches(f.ceil))
        return false;
    const int nom = writtenInCapitals(f.line, f.nom);
    const int prenom = writtenInCapitals(f.line, f.prenom);
    // No verdict unless both names are found and written alike; «DUPONT Marie» already shows the
    // order by its case.
    if (nom < 0 || prenom < 0 || nom != prenom)
        return false;
    // Written alike, the order is in doubt only when the surname is a known first name or either
    // name matches an entry that may be both.
    return isKnownFirstName(f.nom, firstNames) || matchesWholeEntry(f.nom, bothNames)
           || matchesWholeEntry(f.prenom, bothNames);
}

bool isKnownFirstName(const QString &name, const Liste &firstNames)
{
    return matchesWholeEntry(name, firstNames);
}

bool isSenderLine(const QString &line, const QString &nom, const QString &prenom)
{
    // A doctor's title with the patient's name among the next words: «Dr Hélène KONATÉ».
    const QStringList words = wordsOf(line);
    const QStringList nameWords = wordsOf(nom) + wordsOf(prenom);
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!isTitleWord(words[i]))
            continue;
        // Looks up to three words past the title: in «Dr Jean-Marc A. DUPONT» the surname sits at
        // the third word after «Dr» and still matches.
        for (qsizetype k = i + 1; k < words.size() && k <= i + 3; ++k) {
            for (const QString &name : nameWords) {
                if (words[k].compare(name, Qt::CaseInsensitive) == 0)
                    return true;
            }
        }
    }
    // The marks of a letterhead or of a signature block.
    static const Regex addressBlock(
        QStringLiteral("(?:\\b0\\d(?:[ .]?\\d\\d){4}\\b|\\+33|\\bT[ée]l\\b|\\bT[ée]l[ée]phone\\b|\\bFax\\b|@|\\bwww\\."
                       "|\\bCEDEX\\b|\\bFINESS\\b|\\bRPPS\\b|\\bADELI\\b|\\bSIRET\\b|\\bB\\.?P\\.? ?\\d)"),
        Regex::Case::Insensitive);
    // A carer's trade written beside the name: «Yvette TRAN, sage-femme», «M. Yann LE BRIS,
    // masseur-kinésithérapeute».
    static const Regex trade(
        QStringLiteral("(?<![\\p{L}])(?:masseur|kin[ée]sith[ée]rapeute|sage-femme|infirmi[èe]re?|IBODE|IADE|interne|"
                       "m[ée]decin|psychologue|orthophoniste|ost[ée]opathe|p[ée]dicure|podologue|pharmacien(?:ne)?|"
                       "biologiste|di[ée]t[ée]ticien(?:ne)?|secr[ée]taire|praticien(?:ne)?|chef de service)(?![\\p{L}])"),
        Regex::Case::Insensitive);
    // The line counts as the sender's when either pattern matches anywhere on it, whatever the
    // names.
    return addressBlock.matches(line) || trade.matches(line);
}

QSet<QString> filedBirthDates(const QString &ledgerFile, const QString &patientPrefix)
{
    // Read once per change of the file: the checks run at each change of a field.
    struct Cache
    {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        QMultiMap<QString, QString> dates; // upper-case folder prefix -> dd-mm-yyyy
    };
    // One static cache serves every call; a change of path, modification time or size reloads it
    // whole.
    static Cache cache;
    const QFileInfo info(ledgerFile);
    // A missing ledger gives no known dates, which leaves the AutreDdn check silent.
    if (!info.isFile())
        return {};
    if (cache.path != ledgerFile || cache.modified != info.lastModified() || cache.size != info.size()) {
        cache = Cache{ledgerFile, info.lastModified(), info.size(), {}};
        QFile file(ledgerFile);
        if (file.open(QIODevice::ReadOnly)) {
            // Keys end with a space and a dd-mm-yyyy date; the text before is the folder prefix,
            // so «DUPONT MARIE 01-02-1960=…» files 01-02-1960 under «DUPONT MARIE».
            static const Regex key(QStringLiteral("^(.+) (\\d{2}-\\d{2}-\\d{4})$"));
            for (const QString &line : text::splitLines(text::decode(file.readAll()).text)) {
                const qsizetype equals = line.indexOf(u'=');
                // Section headers and lines with no key before '=' are skipped.
                if (line.startsWith(u'[') || equals <= 0)
                    continue;
                const RegexMatch m = key.match(text::trim(line.left(equals)));
                if (m.hasMatch())
                    cache.dates.insert(m.captured(1).toUpper(), m.captured(2));
            }
        }
    }
    // The prefix is compared in upper case; a date filed twice appears once in the set.
    const QStringList dates = cache.dates.values(patientPrefix.toUpper());
    return QSet<QString>(dates.cbegin(), dates.cend());
}

QStringList identityChecks(const IdentityFacts &f, const Liste &firstNames, const Liste &bothNames)
{
    QStringList failed;
    if (f.ddn.isValid()) {
        // Age is measured at the letter's date, or at today when the letter has none.
        const QDate at = f.date.isValid() ? f.date : f.today;
        // A birth after the letter, after today, or more than 120 whole years before the letter
        // fails.
        if (f.ddn > at || f.ddn > f.today || yearsBetween(f.ddn, at) > 120)
            failed.append(controle::Age);
        // A birth date equal to the letter's date or to the file name's date fails.
        if (f.ddn == f.date || f.ddn == f.fileNameDate)
            failed.append(controle::DdnEgaleDate);
    }
    // The first name must appear as whole words on the identity line or on the line below it.
    if (!f.prenom.trimmed().isEmpty() && !occursAsWords(f.line, f.prenom) && !occursAsWords(f.floor, f.prenom))
        failed.append(controle::PrenomHorsLigne);
    // Needs both names; fails when the surname is a known first name and the first name is not, or
    // when nameOrderUncertain finds the order in doubt.
    if (!f.nom.trimmed().isEmpty() && !f.prenom.trimmed().isEmpty()
        && ((isKnownFirstName(f.nom, firstNames) && !isKnownFirstName(f.prenom, firstNames))
            || nameOrderUncertain(f, firstNames, bothNames)))
        failed.append(controle::Inverses);
    if (!f.line.isEmpty() && isSenderLine(f.line, f.nom, f.prenom))
        failed.append(controle::Expediteur);
    // Only when the ledger holds dates for this name: a birth date not among them fails, compared
    // as dd-MM-yyyy like the ledger keys.
    if (f.ddn.isValid() && !f.knownBirthDates.isEmpty()
        && !f.knownBirthDates.contains(f.ddn.toString(QStringLiteral("dd-MM-yyyy"))))
        failed.append(controle::AutreDdn);
    return failed;
}

IdentityFacts identityFacts(TForm1 &form)
{
    IdentityFacts f;
    f.nom = form.COMBONOM.text();
    f.prenom = form.COMBO_PRENOM.text();
    f.ddn = dateOf(form.DDN.value());
    f.date = dateOf(form.DATE.value());
    f.fileNameDate = dateOf(DATE_NomFichier(form.JvFileListBox1.currentName()));
    f.today = form.clock().today();
    f.ceil = form.Magic.ceil;
    f.line = form.Magic.line;
    f.floor = form.Magic.floor;
    // The ledger is read only with both names and an archives folder set; the empty birth date
    // makes the patient name the folder prefix without a date.
    if (!f.nom.isEmpty() && !f.prenom.isEmpty() && !form.DOSSIER.Archives.isEmpty()) {
        const QString prefix = buildHprimNames(f.nom, f.prenom, QString(), QString(), QString()).patient;
        f.knownBirthDates = filedBirthDates(correspondentLedgerFile(form), prefix);
    }
    return f;
}

QStringList Controles_Identite(TForm1 &form)
{
    if (!form.chk_ControlesIdentite.isChecked())
        return {};
    return identityChecks(identityFacts(form), form.LISTE_Prenoms, form.LISTE_NomPrenom);
}

bool controlesPasses(const TForm1 &form)
{
    // Reads the failures the identity object holds rather than running the checks again.
    return form.identity.failedChecks().isEmpty();
}

} // namespace velmora
