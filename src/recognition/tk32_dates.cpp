#include "recognition/tk32_dates.h"

#include "lists/liste.h"
#include "lists/tk32_listes.h"
#include "support/clock.h"
#include "support/regex.h"
#include "support/text.h"

#include <QSet>

#include <cstdlib>

namespace velmora {

const QString kMoisAlternative = QStringLiteral(
    "(janvier|f[eé]vrier|mars|avril|mai|juin|juillet|ao[uû]t|septembre|octobre|novembre|d[eé]cembre)");

namespace {

const QString &longDatePattern()
{
    // «1er mars 2020» is a date too: the day may carry its ordinal.
    static const QString pattern =
        QStringLiteral("\\b(\\d{1,2})(?:er)?\\s") + kMoisAlternative + QStringLiteral("\\s(\\d{4})\\b");
    return pattern;
}

QString monthNumber(const QString &monthName)
{
    QString name = monthName.toLower();
    name.replace(u'é', u'e');
    name.replace(u'û', u'u');
    const QString key = name.left(3);
    if (key == u"jui")
        return name.size() == 4 ? QStringLiteral("06") : QStringLiteral("07");
    static const QStringList keys = {QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"),
                                     QStringLiteral("avr"), QStringLiteral("mai"), QString(),
                                     QString(),             QStringLiteral("aou"), QStringLiteral("sep"),
                                     QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    const qsizetype index = keys.indexOf(key);
    return QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QString longDateOf(const RegexMatch &m)
{
    QString day = m.captured(1);
    if (day.size() == 1)
        day.prepend(u'0');
    return QStringLiteral("%1/%2/%3").arg(day, monthNumber(m.captured(2)), m.captured(3));
}

} // namespace

bool DATE_LongueCherche(const QString &text, QString &matched, QString &date)
{
    matched.clear();
    date.clear();
    const RegexMatch m = Regex(longDatePattern(), Regex::Case::Insensitive).match(text);
    if (!m.hasMatch())
        return false;
    matched = m.captured();
    date = longDateOf(m);
    return true;
}

QString DATE_LongueConvert(const QString &text)
{
    const RegexMatch m = Regex(longDatePattern(), Regex::Case::Insensitive).match(text);
    return m.hasMatch() ? longDateOf(m) : text;
}

QString DATE_Extraire(const QString &text)
{
    return Regex(QStringLiteral("(\\d{2})/(\\d{2})/(\\d{4})")).match(text).captured();
}

bool DATE_Separateur(QString &text, const QString &separator)
{
    const QString pattern = QStringLiteral("\\d\\d%1\\d\\d%1\\d{2,4}").arg(QStringLiteral("[-/. ]"));
    const RegexMatch m = Regex(pattern).match(text);
    if (!m.hasMatch())
        return false;
    QString date;
    for (const QChar c : m.captured())
        date += QStringView(u"-/. ").contains(c) ? separator : QString(c);
    text = date;
    return true;
}

bool DATE_EstJJMMAAAA(const QString &text)
{
    return Regex(QStringLiteral("\\d{2}/\\d{2}/\\d{4}")).matches(text);
}

bool DATE_Presente(const QString &text)
{
    return Regex(QStringLiteral("(\\d{2})[/\\. ](\\d{2})[/\\. ](\\d{4})")).matches(text);
}

QString DATE_Chiffres(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'-' || c == u'/')
            out.append(u'/');
        else if (c >= u'0' && c <= u'9')
            out.append(c);
    }
    return out;
}

QString DATE_Inverse(const QString &date, const QString &separator)
{
    if (date.size() != 10)
        return {};
    const RegexMatch m =
        Regex(QStringLiteral("(?<day>\\d{2})[/-](?<month>\\d{2})[/-](?<year>\\d{4})")).match(date);
    if (!m.hasMatch())
        return {};
    return m.captured(QStringLiteral("year")) + separator + m.captured(QStringLiteral("month")) + separator
           + m.captured(QStringLiteral("day"));
}

QString DATE_NomFichier(const QString &documentFileName)
{
    const qsizetype slash = std::max(documentFileName.lastIndexOf(u'/'), documentFileName.lastIndexOf(u'\\'));
    const RegexMatch m = Regex(QStringLiteral("(\\d{4})_(\\d{2})_(\\d{2})")).match(documentFileName.mid(slash + 1));
    if (!m.hasMatch())
        return {};
    return QStringLiteral("%1/%2/%3").arg(m.captured(3), m.captured(2), m.captured(1));
}

int DATES_Collecte(const QString &text, Liste &list, const QString &ruleDate, const QString &documentFileName,
                   const DocumentReplace &replace)
{
    // A copy: `replace` may change the document that `text` refers to.
    const QString subject = text;
    list.clear();
    const Regex rule(ruleDate);
    int count = 0;
    QSet<QString> replaced;
    QSet<QString> kept;
    for (const RegexMatch &m : rule.matchAll(subject)) {
        const QString found = m.captured();
        if (found.isEmpty())
            continue; // a user rule that matches nothing in particular finds no date
        QString normal = found;
        for (QChar &c : normal) {
            if (c == u'.' || c == u' ' || c == u'-')
                c = u'/';
        }
        // «5.3.2020» becomes 05/03/2020: a date of fewer than ten characters would be left out of
        // the sorting of the dates and of every search for a dd/mm/yyyy date.
        static const Regex shortParts(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
        if (const RegexMatch p = shortParts.match(normal); p.hasMatch() && normal.size() < 10)
            normal = p.captured(1).rightJustified(2, u'0') + u'/' + p.captured(2).rightJustified(2, u'0') + u'/'
                     + p.captured(3);
        // Replacing a date by itself changes nothing, and once a date was replaced through the
        // whole text no whole-word occurrence of it is left: each of these would only read the
        // whole text again, for every date of the letter.
        if (replace && found != normal && !replaced.contains(found)) {
            replace(found, normal);
            replaced.insert(found);
        }
        // The dates kept so far, letter case folded as the list compares them.
        if (!kept.contains(text::upperAZ(normal))) {
            kept.insert(text::upperAZ(normal));
            list.append(normal);
            ++count;
        }
    }
    if (!list.isEmpty())
        list.setCurrentIndex(0);
    list.append(DATE_NomFichier(documentFileName));
    return count;
}

QString Age_STR(const QDateTime &birth, const QDateTime &reference, const Clock &clock)
{
    if (!birth.isValid())
        return {};
    const QDateTime at = reference.isValid() ? reference : clock.now();
    constexpr qint64 kMeanMonthMs = 2'629'800'000; // 30.4375 days
    const qint64 months = std::llabs(birth.msecsTo(at)) / kMeanMonthMs;
    // Tenths of a year, rounded half to even, in integers so that 45.25 is exactly a half.
    qint64 tenths = months * 10 / 12;
    const qint64 remainder = months * 10 % 12;
    if (remainder * 2 > 12 || (remainder * 2 == 12 && tenths % 2 == 1))
        ++tenths;
    return QStringLiteral("%1,%2 ans").arg(tenths / 10).arg(tenths % 10);
}

} // namespace velmora
