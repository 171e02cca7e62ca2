/*
 * Finds candidate first names, cities and civilities in a document by putting each list entry into
 * a rule pattern and matching it against the text, and adds thin pattern helpers. Each collector
 * first clears its target list, then appends the matches it does not hold yet. The city and
 * civility collectors then select the first entry, while the first-name collector passes the list
 * to Liste_ORGANIZE. First-name and whole-entry patterns are compiled into static EntryPatterns
 * caches that outlive a call, so these functions share state between calls.
 */
#include "recognition/hprim_fonctions.h"

#include "lists/liste.h"
#include "lists/tk32_listes.h"
#include "support/errors.h"
#include "support/guard.h"
#include "support/regex.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"

#include <map>

namespace velmora {

const QString kPlaceholderCivilite = QStringLiteral("<CIVILITE>");
const QString kPlaceholderPrenom = QStringLiteral("<PRENOM>");
const QString kPlaceholderVille = QStringLiteral("<VILLE>");
const QString kPlaceholderJourSem = QStringLiteral("<JOURSEM>");
// Lower case is enough here, because findVille matches case-insensitively.
const QStringList JOURS_SEMAINE = {QStringLiteral("lundi"),    QStringLiteral("mardi"),  QStringLiteral("mercredi"),
                                   QStringLiteral("jeudi"),    QStringLiteral("vendredi"), QStringLiteral("samedi"),
                                   QStringLiteral("dimanche")};

namespace {

// Returns a copy of s with every character of chars removed: «(Lyon),» with u"()," gives «Lyon».
QString withoutChars(QString s, QStringView chars)
{
    s.removeIf([chars](QChar c) { return chars.contains(c); });
    return s;
}

// Tries one city candidate; gives the text found in the document, or a null string.
QString findVille(const QString &text, const QString &candidate)
{
    // The candidate goes into the pattern unescaped, so any pattern syntax it holds takes effect.
    // \W needs one non-word character after it, and that character becomes part of the capture.
    const RegexMatch m =
        Regex(QStringLiteral("\\b") + candidate + QStringLiteral("\\W"), Regex::Case::Insensitive).match(text);
    if (!m.hasMatch())
        return {};
    // So «Lyon)» or «Lyon, », taken with that trailing character, comes back as «Lyon».
    return text::trim(withoutChars(m.captured(), u"(),"));
}

} // namespace

QString civilitePattern(const QString &ruleCiv, const QString &entry)
{
    QString pattern = ruleCiv;
    pattern.replace(kPlaceholderCivilite, text::trim(entry));
    // A dot already escaped ("Me\.?") stays as it is: escaping it again would ask for a backslash
    // in the document and the entry would never match.
    QString out;
    out.reserve(pattern.size() + 8);
    bool escaped = false;
    // For example, rule [ \n]<CIVILITE>[ :] with entry «Dr.» gives [ \n]Dr\.[ :].
    for (const QChar c : pattern) {
        if (c == u'.' && !escaped)
            out.append(u'\\');
        out.append(c);
        // A backslash escapes only the next character. After «\\» the flag is off again, so in
        // «\\.» the dot still gets its own backslash.
        escaped = !escaped && c == u'\\';
    }
    return out;
}

int PRENOMS_Collecte(Dialogs &dialogs, const QString &text, const Liste &prenoms, Liste &target,
                     const QString &rulePrenom)
{
    target.clear();
    QString working = text;
    int count = 0;
    // Kept between calls; the loop reads its patterns by the same index as the entries of prenoms.
    static EntryPatterns patterns;
    patterns.use(prenoms.entries(), rulePrenom, Regex::Case::Insensitive, [](const QString &rule, const QString &entry) {
        QString pattern = rule;
        return pattern.replace(kPlaceholderPrenom, entry);
    });
    // Entries are tried in list order against the working copy, and each gives at most its first
    // match.
    for (qsizetype i = 0; i < prenoms.count(); ++i) {
        const RegexMatch m = patterns.at(i).match(working);
        if (!m.hasMatch())
            continue;
        const QString found = text::trim(m.captured());
        if (found.isEmpty() || Liste_CONTAINS(target, found))
            continue;
        target.append(withoutChars(found, u"()*+{}\\"));
        ++count;
        // Taking «Jean-Pierre» out of the working copy keeps a later entry «Pierre» from adding
        // that part again. The removal matches letter case exactly.
        if (found.contains(u' ') || found.contains(u'-'))
            working.remove(found, Qt::CaseSensitive);
    }
    // A failure of Liste_ORGANIZE comes back as a message and is shown in a dialog; the count is
    // returned either way.
    if (const auto failure = guarded([&] { Liste_ORGANIZE(target); })) {
        dialogs.Msg_Plain(QStringLiteral("HPRIM Fonctions : ligne 346 : Liste_ORGANIZE\r\n\r\n") + *failure);
    }
    return count;
}

int VILLES_Collecte(const QString &text, const Liste &villes, Liste &target)
{
    target.clear();
    for (const QString &entry : villes.entries()) {
        // For a <JOURSEM> entry the weekdays are tried from Monday, and only the first one giving
        // a new match is added before moving to the next entry.
        if (entry.contains(kPlaceholderJourSem)) {
            for (const QString &jour : JOURS_SEMAINE) {
                QString candidate = entry;
                candidate.replace(kPlaceholderJourSem, jour);
                const QString found = findVille(text, candidate);
                if (!found.isNull() && !Liste_CONTAINS(target, found)) {
                    target.append(found);
                    break;
                }
            }
            continue;
        }
        const QString found = findVille(text, entry);
        if (!found.isNull() && !Liste_CONTAINS(target, found))
            target.append(found);
    }
    if (!target.isEmpty())
        target.setCurrentIndex(0);
    return int(target.count());
}

int CIVILITES_Collecte(const QString &text, const Liste &source, Liste &target, const Liste &civilites,
                       const QString &ruleCiv, const DocumentReplace &replace)
{
    // A copy: `replace` may change the document that `text` refers to.
    const QString subject = text;
    target.clear();
    for (const QString &entry : source.entries()) {
        const RegexMatch m = Regex(civilitePattern(ruleCiv, entry), Regex::Case::Insensitive).match(subject);
        if (!m.hasMatch())
            continue;
        // found keeps the characters the rule takes around the civility, so replace rewrites that
        // whole span, capitalised.
        const QString found = m.captured();
        const QString trimmed = text::trim(found);
        // Compared trimmed, as the lists hold it: the characters the rule takes around a civility
        // would otherwise let the same civility in twice.
        if (Liste_CONTAINS(civilites, trimmed) || Liste_CONTAINS(target, trimmed))
            continue;
        target.append(trimmed);
        if (replace)
            replace(found, Str_CAPITALIZE(found));
    }
    target.setSorted(false);
    Liste_SORTSIZE(target);
    if (!target.isEmpty())
        target.setCurrentIndex(0);
    return int(target.count());
}

bool NOM_Particule(const QString &text)
{
    // The pattern holds capitals only, so the text goes through text::upperAZ first.
    return Regex(QStringLiteral("\\b([LD][AEI])|([V][AO][N])\\b")).matches(text::upperAZ(text));
}

bool PRENOM_Connu(const QString &text, const Liste &list)
{
    // Each entry is a caseless pattern searched anywhere in the text, so a partial match counts,
    // unlike in matchesWholeEntry.
    for (const QString &entry : list.entries()) {
        if (Regex(entry, Regex::Case::Insensitive).matches(text))
            return true;
    }
    return false;
}

bool matchesWholeEntry(const QString &text, const Liste &list)
{
    // «Marie,;» ends as «Marie»: the text is trimmed, then trailing , ; . : characters are chopped
    // one at a time.
    QString wanted = text.trimmed();
    // The punctuation a rule took after a name («Marie,») is no part of it.
    while (!wanted.isEmpty() && QStringLiteral(",;.:").contains(wanted.back()))
        wanted.chop(1);
    if (wanted.isEmpty())
        return false;
    // The lists asked about (the first names, the names that are both) keep their patterns.
    static std::map<const Liste *, EntryPatterns> byList;
    // The cache is keyed by list address. Once it holds more than eight lists, a new list empties
    // the whole cache, which bounds its size.
    if (byList.size() > 8 && !byList.contains(&list))
        byList.clear();
    EntryPatterns &patterns = byList[&list];
    patterns.use(list.entries(), QString(), Regex::Case::Insensitive, [](const QString &, const QString &entry) {
        // The group keeps an alternation whole: entry Marie|Anne gives ^(?:Marie|Anne)$, not
        // ^Marie or Anne$.
        return QStringLiteral("^(?:") + entry + QStringLiteral(")$");
    });
    for (qsizetype i = 0; i < list.count(); ++i) {
        if (list.entries().at(i).isEmpty())
            continue;
        // An invalid entry raises VelmoraError here; catching it for each entry lets the remaining
        // entries still be tried.
        try {
            if (patterns.at(i).matches(wanted))
                return true;
        } catch (const VelmoraError &) {
            // A list entry that is no pattern names nothing.
        }
    }
    return false;
}

bool REGEX_Premier(const QString &text, const QString &pattern, QString &found)
{
    const RegexMatch m = Regex(pattern, Regex::Case::Insensitive).match(text);
    found = m.captured();
    return m.hasMatch();
}

bool REGEX_Cherche(const QString &text, const QString &pattern, QString &found)
{
    const RegexMatch m = Regex(pattern).match(text);
    if (m.hasMatch())
        found = m.captured();
    return m.hasMatch();
}

QString REGEX_Valeur(const QString &text, const QString &pattern)
{
    return Regex(pattern).match(text).captured();
}

bool REGEX_Present(const QString &text, const QString &pattern)
{
    return Regex(pattern).matches(text);
}

} // namespace velmora
