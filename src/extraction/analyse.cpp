#include "extraction/analyse.h"

#include "filing/historique.h"
#include "form/unit1.h"
#include "extraction/lignemagique.h"
#include "extraction/magic_context.h"
#include "lists/tk32_listes.h"
#include "recognition/hprim_fonctions.h"
#include "recognition/tk32_dates.h"
#include "support/clock.h"
#include "support/guard.h"
#include "support/regex.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_rtf.h"
#include "support/tk32_win.h"

#include <QDate>

#include <algorithm>
#include <utility>
#include <QRegularExpression>
#include <QSet>

namespace velmora {

namespace {

const QString kNl = QStringLiteral("\r\n");
const QString kDay = QStringLiteral("dd/MM/yyyy");

// Pieces of the lines that date a letter. A date is numeric once the letter is loaded.
const QString kNumericDate = QStringLiteral("(\\d{1,2})/(\\d{1,2})/(\\d{4})");
const QString kWeekday = QStringLiteral("(?:(?:lundi|mardi|mercredi|jeudi|vendredi|samedi|dimanche)\\s+)?");
const QString kLineEnd = QStringLiteral("\\s*[.,]?\\s*$");
// A place: capitalised words with their small joining words («Pont-l'Abbé», «Les Sables-d'Olonne»,
// «Saint-Jean-de-Luz»), not a participle that dates something else («Enregistré le …»).
const QString kPlace = QStringLiteral(
    "(?!(?:enregistr|re[çc]u|[ée]dit|imprim|dict|frapp|valid|sign|vu|revu|pr[ée]lev|op[ée]r|sorti|entr|"
    "hospitalis|n[ée]|d[ée]c[ée]d)[\\p{L}]*\\s)"
    "\\p{Lu}[\\p{L}.'\\x{2019}]*(?:(?:[ -]+|['\\x{2019}])(?:\\p{Lu}[\\p{L}.'\\x{2019}]*|sur|sous|l[èe]s|lez|le|"
    "la|de|du|des|d|l|en|aux|et|à)){0,6}");

// Words that label a field of an identity or announce a person: never a surname or a first name.
bool isLabelWord(const QString &word)
{
    static const QSet<QString> labels = [] {
        QSet<QString> set;
        for (const char *w : {"NOM", "NOMS", "PRENOM", "PRÉNOM", "PRENOMS", "PRÉNOMS", "NE", "NEE", "NÉ", "NÉE", "DATE",
                              "DDN", "DN", "SEXE", "IPP", "NDA", "NIP", "PATIENT", "PATIENTE", "MADAME", "MONSIEUR",
                              "MADEMOISELLE", "MME", "MLLE", "MELLE", "MR", "ENFANT", "NAISSANCE", "OBJET", "CONCERNE",
                              "IDENTITE", "IDENTITÉ", "AGE", "ÂGE", "ANS", "MOIS", "SEJOUR", "SÉJOUR", "DR", "DOCTEUR",
                              "PR", "PROFESSEUR", "RESIDENT", "RÉSIDENT", "RESIDENTE", "RÉSIDENTE", "EPOUSE", "ÉPOUSE",
                              "VEUVE", "COMPTE", "RENDU", "EXAMEN", "BILAN", "OBSERVATION", "LE", "LA", "LES", "DE",
                              "DU", "DES", "ET", "POUR", "CHEZ", "REF", "RÉF", "DDR", "INS", "NIR", "UF", "ORL"})
            set.insert(QString::fromUtf8(w));
        return set;
    }();
    return labels.contains(word.toUpper());
}

// The words of a text: letters, with the hyphens and apostrophes inside a name.
QStringList nameWords(const QString &text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.isLetter() || ((c == u'-' || c == u'\'' || c == u'\u2019') && !word.isEmpty())) {
            word += c;
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    for (QString &w : words) {
        while (w.endsWith(u'-') || w.endsWith(u'\'') || w.endsWith(u'\u2019'))
            w.chop(1);
    }
    return words;
}

// Labels of the other dates a letter gives near the identity.
bool isDateLabel(const QString &word)
{
    static const QSet<QString> labels = {
        QStringLiteral("DDR"),    QStringLiteral("IPP"),    QStringLiteral("NDA"),     QStringLiteral("NIP"),
        QStringLiteral("ENTREE"), QStringLiteral("ENTRÉE"), QStringLiteral("SORTIE"),  QStringLiteral("ADMISSION"),
        QStringLiteral("TERME"),  QStringLiteral("DPA"),    QStringLiteral("EXAMEN"),  QStringLiteral("PRESCRIPTION"),
        QStringLiteral("RDV"),    QStringLiteral("VU"),     QStringLiteral("VUE"),     QStringLiteral("LE"),
        QStringLiteral("DU"),     QStringLiteral("AU")};
    return labels.contains(word.toUpper());
}

// The small words of a surname («DE LA FONTAINE», «Da Costa», «du Plessis», «Mac Intyre»).
bool isParticle(const QString &word)
{
    static const QSet<QString> particles = {
        QStringLiteral("DE"), QStringLiteral("DU"),  QStringLiteral("DES"), QStringLiteral("DA"),
        QStringLiteral("DOS"), QStringLiteral("DI"), QStringLiteral("DEL"), QStringLiteral("LE"),
        QStringLiteral("LA"), QStringLiteral("LES"), QStringLiteral("VAN"), QStringLiteral("VON"),
        QStringLiteral("DER"), QStringLiteral("DEN"), QStringLiteral("TER"), QStringLiteral("MAC"),
        QStringLiteral("MC"), QStringLiteral("EL"), QStringLiteral("AL"), QStringLiteral("BEN")};
    return particles.contains(word.toUpper());
}

// The surname that starts or ends at words[at], with the particles written before it and the
// word a particle at `at` announces: «Le Guen», «Da Costa», «DE LA FONTAINE».
QString surnameAround(const QStringList &words, qsizetype at, bool forward)
{
    qsizetype first = at;
    qsizetype last = at;
    if (forward) {
        while (last + 1 < words.size() && isParticle(words[last]) && words[last + 1].front().isUpper())
            ++last;
    }
    while (first > 0 && isParticle(words[first - 1]))
        --first;
    if (isParticle(words[last]))
        return {};
    return words.mid(first, last - first + 1).join(u' ');
}

// Written as a first name: a capital, then small letters («Mélissandre», «Anne-Laure»).
bool isMixedCase(const QString &word)
{
    return !word.isEmpty() && word.front().isUpper() && word != word.toUpper();
}

bool isAllCapitals(const QString &word)
{
    return !word.isEmpty() && word == word.toUpper() && word != word.toLower();
}

// A date as the boxes hold it, dd/mm/yyyy, from a date read with one or two digits for the day
// and the month («5/3/2020»); an empty text when it is no calendar date.
QString paddedDate(const QString &day, const QString &month, const QString &year)
{
    const QDate date(year.toInt(), month.toInt(), day.toInt());
    return date.isValid() ? date.toString(kDay) : QString();
}

class Analysis : public MagicContext
{
public:
    using MagicContext::MagicContext;

    // Methods 1 and 7: the first upper-case word of the rule, case-sensitive, that is not a label
    // («NOM», «PRENOM», «DDN» of a table row are no surnames).
    QString upperCaseWord(const QString &in)
    {
        for (const RegexMatch &m : Regex(M()).matchAll(in)) {
            const QString n = text::trim(m.captured());
            const QStringList words = nameWords(n);
            if (!n.isEmpty() && !words.isEmpty() && !isLabelWord(words.last()))
                return n;
        }
        return {};
    }

    // Methods 2 and 4: the word between the civility and the first name. A name is made of
    // letters, accented ones included.
    QString betweenCivilityAndFirstName(const QString &in)
    {
        const QString pattern = QStringLiteral("(%1)\\s([\\p{L}][\\p{L}'\\x{2019}-]*)[,]?\\s?(%2)")
                                    .arg(f.Identite.Civilite, f.Identite.PRENOM);
        const QString n = Regex(pattern).match(in).captured(2);
        return isLabelWord(n) ? QString() : n.toUpper();
    }

    // Methods 3 and 6: the first known surname that matches.
    QString knownSurname(const QString &in)
    {
        for (const QString &entry : f.LISTE_NOMS.entries()) {
            const RegexMatch m = Regex(entry, Regex::Case::Insensitive).match(in);
            if (m.hasMatch())
                return m.captured();
        }
        return {};
    }

    // Between methods 3 and 4: the surname written beside the first name in small letters, as in
    // «Madame Louise Clement» or «Mme Élodie Rémy, née le …»: the word after the first name, or
    // the one before it.
    QString besideFirstName()
    {
        const QString &prenom = f.Identite.PRENOM;
        if (prenom.isEmpty())
            return {};
        const QStringList words = nameWords(f.Magic.line);
        const QStringList prenomWords = nameWords(prenom);
        if (prenomWords.isEmpty())
            return {};
        for (qsizetype i = 0; i + prenomWords.size() <= words.size(); ++i) {
            bool same = true;
            for (qsizetype k = 0; k < prenomWords.size() && same; ++k)
                same = words[i + k].compare(prenomWords[k], Qt::CaseInsensitive) == 0;
            if (!same)
                continue;
            const qsizetype after = i + prenomWords.size();
            for (const qsizetype at : {after, i - 1}) {
                if (at < 0 || at >= words.size())
                    continue;
                const QString &w = words[at];
                const bool particle = isParticle(w) && at == after;
                if (w.size() > 1 && (w.front().isUpper() || particle) && (particle || !isLabelWord(w))
                    && !isCivilityWord(w)) {
                    // Before the first name, the particles stop at the first name's own words.
                    const QString n = surnameAround(at == after ? words : words.mid(0, i), at, at == after);
                    if (!n.isEmpty())
                        return n.toUpper();
                }
            }
            break;
        }
        return {};
    }

    // Method 5: the word after a civility in the line above («Patiente : Madame LE GALL»).
    QString afterCivilityAbove()
    {
        const QStringList words = f.MAGIC_CEIL.entries();
        for (const QString &c : f.ListBox_CIV.entries()) {
            const RegexMatch m = Regex(c, Regex::Case::Insensitive).match(f.Magic.ceil);
            if (!m.hasMatch())
                continue;
            const QString matched = m.captured();
            for (qsizetype k = 0; k < words.size(); ++k) {
                if (words[k] != matched || k + 1 >= words.size())
                    continue;
                QString n = text::upperAZ(words[k + 1]);
                if (n == QStringLiteral("LE") && k + 2 < words.size())
                    n += u' ' + text::upperAZ(words[k + 2]);
                if (!n.isEmpty())
                    return n;
                break;
            }
        }
        return {};
    }

    bool isCivilityWord(const QString &word) const
    {
        for (const QString &c : f.ListBox_CIV.entries()) {
            if (text::trim(c).compare(word, Qt::CaseInsensitive) == 0)
                return true;
        }
        static const QSet<QString> civilities = {QStringLiteral("MADAME"), QStringLiteral("MONSIEUR"),
                                                 QStringLiteral("MME"),    QStringLiteral("MLLE"),
                                                 QStringLiteral("M"),      QStringLiteral("MR"),
                                                 QStringLiteral("MADEMOISELLE")};
        return civilities.contains(word.toUpper());
    }

    // A table row or labelled lines: «Nom : Carre  Prénom : Germaine». The values of the labels
    // are read as written, on the identity line and the lines around it.
    struct Labelled
    {
        QString nom;
        QString prenom;
        QString ddn;
    };
    Labelled labelledIdentity() const
    {
        Labelled out;
        // A table's header row of labels with the values in the row below, cell under cell.
        static const Regex surnameHeader(QStringLiteral("^Nom(?:\\s+de\\s+naissance|\\s+d['\\x{2019}]usage)?\\s*:?$"),
                                         Regex::Case::Insensitive);
        static const Regex firstNameHeader(QStringLiteral("^(?:Premier\\s+)?Pr[ée]noms?\\s*:?$"), Regex::Case::Insensitive);
        static const Regex birthHeader(
            QStringLiteral("^(?:Date\\s+de\\s+naissance|DDN|D\\.?N\\.?|N[ée]e?(?:\\s+e)?(?:\\s+le)?)\\s*:?$"),
            Regex::Case::Insensitive);
        const auto cells = [](const QString &row) {
            QStringList out;
            for (const QString &c : row.split(u'\t', Qt::SkipEmptyParts)) {
                if (!text::trim(c).isEmpty())
                    out.append(text::trim(c));
            }
            return out;
        };
        for (const auto &[header, values] : {std::pair{f.Magic.ceil, f.Magic.line}, std::pair{f.Magic.line, f.Magic.floor}}) {
            const QStringList labels = cells(header);
            const QStringList row = cells(values);
            if (labels.size() < 2 || labels.size() != row.size())
                continue;
            Labelled read;
            for (qsizetype i = 0; i < labels.size(); ++i) {
                if (surnameHeader.matches(labels[i]))
                    read.nom = row[i].toUpper();
                else if (firstNameHeader.matches(labels[i]))
                    read.prenom = row[i];
                else if (birthHeader.matches(labels[i]))
                    read.ddn = birthDateIn(row[i], false);
            }
            if (!read.nom.isEmpty() && !read.prenom.isEmpty())
                return read;
        }
        const QString block = f.Magic.ceil + u'\n' + f.Magic.line + u'\n' + f.Magic.floor;
        static const QString value = QStringLiteral("((?:[\\p{L}][\\p{L}'\\x{2019}-]*)(?:[ ][\\p{L}][\\p{L}'\\x{2019}-]*){0,3})");
        static const Regex surnameLabel(
            QStringLiteral("(?<![\\p{L}])Nom(?:\\s+(?:de\\s+naissance|d['\\x{2019}]usage|marital|de\\s+famille))?\\s*:[ \\t]*")
                + value,
            Regex::Case::Insensitive);
        static const Regex firstNameLabel(
            QStringLiteral("(?<![\\p{L}])(?:Premier\\s+)?Pr[ée]noms?(?:\\s+de\\s+naissance)?\\s*:[ \\t]*") + value,
            Regex::Case::Insensitive);
        // A value stops at the next label of the row.
        const auto cut = [](QString v) {
            const QStringList words = v.split(u' ', Qt::SkipEmptyParts);
            QStringList kept;
            for (const QString &w : words) {
                if (isLabelWord(w))
                    break;
                kept.append(w);
            }
            return kept.join(u' ');
        };
        const RegexMatch n = surnameLabel.match(block);
        const RegexMatch p = firstNameLabel.match(block);
        if (!n.hasMatch() || !p.hasMatch())
            return out;
        QStringList nom = cut(n.captured(1)).split(u' ', Qt::SkipEmptyParts);
        // «Nom : Monsieur DE LA FONTAINE Bilal»: a civility is no part of the surname.
        while (!nom.isEmpty() && isCivilityWord(nom.first()))
            nom.removeFirst();
        out.nom = nom.join(u' ').toUpper();
        out.prenom = cut(p.captured(1));
        return out;
    }

    // The first name `F` as the writing of the identity line shows it (see step 7 of the analysis).
    QString firstNameByWriting(const QString &F) const
    {
        const QStringList words = nameWords(f.Magic.line);
        const QStringList wanted = nameWords(F);
        if (wanted.isEmpty())
            return F;
        for (qsizetype i = 0; i + wanted.size() <= words.size(); ++i) {
            bool same = true;
            for (qsizetype k = 0; k < wanted.size() && same; ++k)
                same = words[i + k].compare(wanted[k], Qt::CaseInsensitive) == 0;
            if (!same)
                continue;
            const qsizetype after = i + wanted.size();
            const auto plainName = [&](qsizetype at) {
                return at >= 0 && at < words.size() && isMixedCase(words[at]) && !isLabelWord(words[at])
                       && !isCivilityWord(words[at]) && !isParticle(words[at]);
            };
            bool capitals = true;
            for (qsizetype k = i; k < after; ++k)
                capitals = capitals && isAllCapitals(words[k]);
            if (capitals) {
                if (plainName(after))
                    return words[after];
                if (plainName(i - 1))
                    return words[i - 1];
                return F;
            }
            // Small letters followed by the surname in capitals: the words before belong to it.
            if (after < words.size() && isAllCapitals(words[after]) && !isLabelWord(words[after])) {
                qsizetype first = i;
                while (plainName(first - 1) && first - 1 >= 0)
                    --first;
                if (first < i)
                    return words.mid(first, after - first).join(u' ');
            }
            return F;
        }
        return F;
    }

    // The first name when no entry of the first-name list is on the identity line: the word beside
    // the surname. It counts as read only when the two are told apart by their writing (surname in
    // capitals, first name in small letters); otherwise it is shown as a guess.
    QString firstNameBesideSurname(const QString &nom, bool &read) const
    {
        read = false;
        const QStringList words = nameWords(f.Magic.line);
        const QStringList surname = nameWords(nom);
        if (surname.isEmpty())
            return {};
        for (qsizetype i = 0; i + surname.size() <= words.size(); ++i) {
            bool same = true;
            for (qsizetype k = 0; k < surname.size() && same; ++k)
                same = words[i + k].compare(surname[k], Qt::CaseInsensitive) == 0;
            if (!same)
                continue;
            const qsizetype after = i + surname.size();
            for (const qsizetype at : {after, i - 1}) {
                if (at < 0 || at >= words.size())
                    continue;
                const QString &w = words[at];
                if (w.size() < 2 || !w.front().isUpper() || isLabelWord(w) || isCivilityWord(w) || isParticle(w))
                    continue;
                read = isMixedCase(w) && isAllCapitals(words[i]);
                if (!read || at == after)
                    return w;
                // Before the surname, a first name may take several words («Thi Hoa MENDY»).
                qsizetype first = at;
                while (first > 0 && isMixedCase(words[first - 1]) && !isLabelWord(words[first - 1])
                       && !isCivilityWord(words[first - 1]) && !isParticle(words[first - 1]))
                    --first;
                return words.mid(first, at - first + 1).join(u' ');
            }
            break;
        }
        return {};
    }

    // The birth date of a text that follows a name: the first date (the date rule, or a date with
    // a two-digit year, «03/11/45») that a birth announces («née le», «DDN :», «D.N.»), or that
    // only names precede («LEROY  Lucien  09/01/1959»). Any other date of the
    // line dates something else («hospitalisée le …»). A two-digit year takes the century that
    // does not put the birth in the future.
    QString birthDateIn(const QString &in, bool afterName) const
    {
        struct Found
        {
            qsizetype start;
            qsizetype end;
            QString date;
        };
        QList<Found> dates;
        static const Regex parts(QStringLiteral("^(\\d{1,2})\\D(\\d{1,2})\\D(\\d{4})$"));
        for (const RegexMatch &m : Regex(D()).matchAll(in)) {
            // «25/8/1965» is read as 25/08/1965; a match that is no calendar date stays as written.
            const RegexMatch p = parts.match(m.captured());
            const QString padded = p.hasMatch() ? paddedDate(p.captured(1), p.captured(2), p.captured(3)) : QString();
            dates.append({m.capturedStart(), m.capturedEnd(), padded.isEmpty() ? m.captured() : padded});
        }
        static const Regex shortYear(
            QStringLiteral("(?<![\\d/.-])(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2})(?![\\d/.-]?\\d)"));
        const int thisYear = f.clock().today().year();
        for (const RegexMatch &m : shortYear.matchAll(in)) {
            int year = 2000 + m.captured(3).toInt();
            if (year > thisYear)
                year -= 100;
            const QString date = paddedDate(m.captured(1), m.captured(2), QString::number(year));
            if (!date.isEmpty())
                dates.append({m.capturedStart(), m.capturedEnd(), date});
        }
        std::sort(dates.begin(), dates.end(), [](const Found &x, const Found &y) { return x.start < y.start; });
        static const Regex birth(QStringLiteral("(?<![\\p{L}])(?:n[ée]e?|naissance|ddn|d\\.?\\s?n\\.?)(?![\\p{L}])"),
                                 Regex::Case::Insensitive);
        // Before the first date, names only: no word in small letters nor a label («DDR :», «IPP»)
        // that says what else the date is. Below the identity line, nothing may come before it.
        const auto onlyNames = [afterName](const QString &before) {
            for (const QString &w : nameWords(before)) {
                if (!afterName || !w.front().isUpper() || isLabelWord(w) || isDateLabel(w))
                    return false;
            }
            return true;
        };
        qsizetype from = 0;
        for (const Found &d : std::as_const(dates)) {
            if (d.start < from)
                continue;
            const QString before = in.mid(from, d.start - from);
            if (birth.matches(before) || (from == 0 && onlyNames(before)))
                return d.date;
            from = d.end;
        }
        return {};
    }

    // The birth date of the working line or of the line below. An age alone gives no birth date:
    // 1 January of a year would be a made-up one.
    QString birthDate(const QString &W)
    {
        QString searched = W;
        const QString &prenom = f.Identite.PRENOM;
        if (!prenom.isEmpty()) {
            const qsizetype at = W.indexOf(prenom);
            if (at >= 0)
                searched = W.mid(at + prenom.size() + 1);
        }
        QString result = birthDateIn(searched, true);
        if (result.isEmpty())
            result = birthDateIn(f.MAGIC_FLOOR.entries().join(u' '), false);
        return result;
    }

    // A line that dates the letter: «Brest, le 12/03/2024», «Fait à Saint-Malo, le 3/5/2024»,
    // «Le 12/03/2024», the date alone on its line, «Date : 12/03/2024». The first such line from
    // the top wins. Dates in words were made numeric at loading.
    QString placeAndDateLine() const
    {
        static const QList<Regex> dateLines = {
            Regex(QStringLiteral("^\\s*(?:fait\\s+[àa]\\s+)?") + kPlace + QStringLiteral("\\s*,?\\s+le\\s+") + kWeekday
                      + kNumericDate + kLineEnd,
                  Regex::Case::Insensitive),
            Regex(QStringLiteral("^\\s*le\\s+") + kWeekday + kNumericDate + kLineEnd, Regex::Case::Insensitive),
            Regex(QStringLiteral("^\\s*") + kWeekday + kNumericDate + kLineEnd, Regex::Case::Insensitive),
            Regex(QStringLiteral("^\\s*(?:date(?:\\s+du\\s+(?:compte[- ]rendu|courrier|document))?\\s*:|"
                                 "compte[- ]rendu\\s+valid[ée]\\s+le)\\s*")
                      + kNumericDate,
                  Regex::Case::Insensitive),
        };
        return firstDateLine(dateLines);
    }

    // Dates labelled by what happened on them, when nothing dates the letter itself: «Examen du
    // …», «Compte rendu validé le …», «Date d'intervention : …».
    QString labelledDateLine() const
    {
        static const QList<Regex> labelled = {
            Regex(QStringLiteral("^\\s*(?:date\\b[^:\\n]{0,30}:|examen\\s+du|intervention\\s+du|"
                                 "(?:compte[- ]rendu\\s+)?valid[ée]\\s+le)\\s*")
                      + kNumericDate,
                  Regex::Case::Insensitive),
        };
        return firstDateLine(labelled);
    }

    // The date of the first line, from the top, that one of the rules matches. The rules hold no
    // group of their own: groups 1 to 3 are the day, the month and the year.
    QString firstDateLine(const QList<Regex> &rules) const
    {
        for (const QString &line : f.JvRichEdit1.lines()) {
            for (const Regex &rule : rules) {
                if (const RegexMatch m = rule.match(line); m.hasMatch())
                    return paddedDate(m.captured(1), m.captured(2), m.captured(3));
            }
        }
        return {};
    }

    // The date of writing: a line that dates the letter, then the town or marker of the date
    // lists, then a labelled date; what follows is a guess.
    void dateOfWriting()
    {
        Cherche_DATE_VILLE(f);
        if (const QString dated = placeAndDateLine(); !dated.isEmpty()) {
            f.DATE.setText(dated);
            return;
        }
        f.DATE.setText(DATE_Extraire(f.Magic.DATE));
        if (DATE_Presente(f.DATE.text()))
            return;
        if (const QString dated = labelledDateLine(); !dated.isEmpty()) {
            f.DATE.setText(dated);
            return;
        }
        QString result;
        bool read = false;
        const QString T = f.JvRichEdit1.text();
        const QString fileName = f.JvFileListBox1.currentName();
        for (const QString &d : f.LISTBOX_DDN.entries()) {
            for (const QString &v : f.ListBox_V.entries()) {
                if (Regex(v + QStringLiteral("(.+)") + d, Regex::Case::Insensitive).match(T).hasMatch()) {
                    read = true;
                    result = d;
                    break;
                }
                read = false;
                result = DATE_NomFichier(fileName);
            }
        }
        // The date of the file name and the most recent date of the letter are guesses.
        if (read)
            f.DATE.setText(result);
        else
            f.identity.guess(IdentityState::Date, result);
        const QString caption = f.btn_DATE.text();
        if (DATE_EstJJMMAAAA(caption) && !DATE_EstJJMMAAAA(f.DATE.text()))
            f.identity.guess(IdentityState::Date, caption);
    }
};

} // namespace

void Cherche_DATE_VILLE(TForm1 &form)
{
    Document &view = form.JvRichEdit1;
    form.Magic.DATE.clear();
    for (const QString &entry : form.ListBox_V.entries()) {
        QString v = entry;
        for (const QChar c : {u'[', u']', u'(', u')'})
            v.remove(c);
        const QString pattern = v + QStringLiteral("(.*)") + form.EDIT_REGEXDATE.text();
        try {
            const RegexMatch m = Regex(pattern, Regex::Case::Insensitive).match(view.text());
            if (!m.hasMatch())
                continue;
            QString found = m.captured();
            selectFindLine(view, found);
            found.remove(u'\n');
            found.remove(u'\r');
            form.Magic.DATE = found;
        } catch (const VelmoraError &e) {
            form.dialogs().Erreur_Rapport(QStringLiteral("4340") + kNl + QStringLiteral("Tregex.Match") + kNl + pattern
                                          + kNl + e.message());
        }
    }
}

void LigneMAGIC_Analyse(TForm1 &form)
{
    Analysis a(form);
    TPatient &id = form.Identite;
    // 1.
    form.btn_SAVE.setText(QStringLiteral("Traitement ligne magique ..."));
    if (a.debug)
        form.debug.Debug_Trace(debugTime(form) + u':' + QString(40, u'*') + kNl + QStringLiteral("=> LIGNE MAGIQUE=ANALYSE"));
    // 2.
    if (const auto failure = guarded([&] {
            id.Civilite = form.ListBox_CIV.currentText();
            id.NOM.clear();
            id.PRENOM.clear();
            id.DDN.clear();
        })) {
        form.dialogs().Erreur_Rapport(QStringLiteral("4440 LigneMagic.Analyse") + *failure);
    }
    // 3-4.
    QString W;
    if (const auto failure = guarded([&] {
            W = form.Magic.line;
            a.trace(QStringLiteral("LM=") + W);
            if (!id.Civilite.isEmpty()) {
                // The civility found in the letter is cut as written, a whole word: «M.» used
                // as a pattern would cut «Emma» after its «ma».
                const QString civility = QStringLiteral("(?<![\\p{L}\\d])") + QRegularExpression::escape(id.Civilite)
                                         + QStringLiteral("(?![\\p{L}\\d])");
                W = u' ' + Str_COUPE(W, civility, false) + u' ';
                a.trace(QStringLiteral("4723:DECOUPAGE APRES CIVILITE=") + id.Civilite, W);
            }
        })) {
        form.dialogs().Erreur_Rapport(QStringLiteral("UNIT1 4450") + kNl + W + kNl + *failure);
    }
    // 5.
    Liste &prenoms = form.LISTBOX_P;
    for (qsizetype i = 0; i < prenoms.count(); ++i)
        prenoms.setSelected(i, !prenoms.at(i).isEmpty() && form.Magic.line.contains(prenoms.at(i)));
    // A labelled identity («Nom : … Prénom : …») is read as written.
    const Analysis::Labelled labelled = a.labelledIdentity();
    // 6.
    QString F;
    const QList<qsizetype> selected = prenoms.selectedIndexes();
    if (prenoms.currentIndex() >= 0 && selected.size() > 1) {
        for (const qsizetype i : selected) {
            if (prenoms.at(i) != text::upperAZ(prenoms.at(i))) {
                F = prenoms.at(i);
                break;
            }
        }
    } else if (!selected.isEmpty()) {
        F = prenoms.at(selected.first());
    }
    // Of two first names of the identity line, one that is also a frequent surname («Madame Louise
    // Clement») is the surname.
    if (selected.size() > 1 && matchesWholeEntry(F, form.LISTE_NomPrenom)) {
        for (const qsizetype i : selected) {
            if (!matchesWholeEntry(prenoms.at(i), form.LISTE_NomPrenom)) {
                F = prenoms.at(i);
                break;
            }
        }
    }
    if (!labelled.prenom.isEmpty())
        F = labelled.prenom;
    id.PRENOM = F;
    // 7. The last entry that matches wins, but not over one that is no frequent surname.
    if (F.isEmpty() || !W.contains(F, Qt::CaseInsensitive)) {
        F.clear();
        QString notSurname;
        for (const QString &p : prenoms.entries()) {
            const RegexMatch m = Regex(a.P(p), Regex::Case::Insensitive).match(W);
            if (!m.hasMatch())
                continue;
            F = text::trim(m.captured());
            if (!matchesWholeEntry(F, form.LISTE_NomPrenom))
                notSurname = F;
        }
        if (!notSurname.isEmpty())
            F = notSurname;
        id.PRENOM = F;
    }
    // A name in capitals beside a name in small letters is the surname, whatever the first-name
    // list knows («Mme Ekaterina CHARLES», «Mme BENOIT Léa»); a first name in small letters takes
    // the small-letter words before it («Madame Thi Hoa MENDY»).
    if (!F.isEmpty() && labelled.prenom.isEmpty()) {
        F = a.firstNameByWriting(F);
        id.PRENOM = F;
    }
    // 8.
    if (!F.isEmpty()) {
        W.remove(F, Qt::CaseInsensitive);
        a.trace(QStringLiteral("4748:SUPPRESSION DU PRENOM=") + F, W);
    }
    // 9. A first name of the list written as a word of the identity line or of the line below.
    // When there is none, no other first name of the letter is taken: it would be the doctor's or
    // a relative's more often than the patient's.
    if (F.isEmpty()) {
        for (const QString &e : prenoms.entries()) {
            if (Liste_CONTAINS(form.MAGIC_LINE, e) || Liste_CONTAINS(form.MAGIC_FLOOR, e)) {
                id.PRENOM = e;
                break;
            }
        }
    }
    // 10. Surname cascade: each method runs while the surname is still empty.
    QString N = labelled.nom;
    const auto method = [&](const QString &label, const QString &shown, const std::function<QString()> &run) {
        if (!N.isEmpty())
            return;
        a.trace(label, shown);
        N = run();
    };
    method(QStringLiteral("RECHERCHE DU NOM 1 : Majuscules"), W, [&] { return a.upperCaseWord(W); });
    method(QStringLiteral("RECHERCHE DU NOM 2 : EntreCivEtPrenom"), form.Magic.line,
           [&] { return a.betweenCivilityAndFirstName(form.Magic.line); });
    method(QStringLiteral("RECHERCHE DU NOM 3 : RTF_LM_ChercheNomConnu"), W, [&] { return a.knownSurname(W); });
    method(QStringLiteral("RECHERCHE DU NOM 3 : RTF_LM_ChercheApresPrenom"), W, [&] { return a.besideFirstName(); });
    method(QStringLiteral("RTF_LM_ChercheEntreCivEtPrenom"), form.Magic.ceil,
           [&] { return a.betweenCivilityAndFirstName(form.Magic.ceil); });
    method(QStringLiteral("RTF_LM_ChercheApresCIV"), form.Magic.ceil, [&] { return a.afterCivilityAbove(); });
    method(QStringLiteral("RTF_LM_ChercheNomConnu"), form.Magic.ceil, [&] { return a.knownSurname(form.Magic.ceil); });
    method(QStringLiteral("RTF_LM_NOM_MAJUSCULES"), form.Magic.ceil, [&] { return a.upperCaseWord(form.Magic.ceil); });
    // The first name written beside a surname in capitals wins over a first name of the list met
    // further on the line («Mme Aziliz LE GUEN, …, après son accouchement de Maël»).
    if (!N.isEmpty() && labelled.prenom.isEmpty()) {
        bool beside = false;
        const QString candidate = a.firstNameBesideSurname(N, beside);
        if (beside && !nameWords(id.PRENOM).contains(candidate, Qt::CaseInsensitive))
            id.PRENOM = candidate;
    }
    // 11.
    if (!N.isEmpty() && id.PRENOM.contains(N, Qt::CaseInsensitive))
        id.PRENOM.remove(N, Qt::CaseInsensitive);
    // 12. Punctuation the first-name rule took («Marie,») never reaches the ledgers.
    id.NOM = N;
    form.COMBONOM.setText(N);
    for (const QChar c : {u'.', u',', u';', u':'})
        id.PRENOM.remove(c);
    id.PRENOM = text::trim(id.PRENOM);
    bool prenomRead = true;
    if (id.PRENOM.isEmpty() && !N.isEmpty())
        id.PRENOM = a.firstNameBesideSurname(N, prenomRead);
    if (prenomRead)
        form.COMBO_PRENOM.setText(id.PRENOM);
    else
        form.identity.guess(IdentityState::Prenom, id.PRENOM);
    // 13.
    form.DDN.setText(labelled.ddn.isEmpty() ? a.birthDate(W) : labelled.ddn);
    // 14. A birth date is read or left empty: the oldest date of the letter (a law quoted in a
    // footer, an old operation, the letter's own date) is never put in the field in its place. It
    // stays on btn_DDN and in the date lists, and "Date la plus ancienne" puts it there at once.
    // 15.
    a.dateOfWriting();
    // 16.
    Historique_Build(form);
}

void registerAnalyseActions(TForm1 &form)
{
    form.addAction(QStringLiteral("LigneMAGIC_Analyse"), LigneMAGIC_Analyse);
    form.addAction(QStringLiteral("Cherche_DATE_VILLE"), Cherche_DATE_VILLE);
}

} // namespace velmora
