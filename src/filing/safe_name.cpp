/*
 * Makes document text fit for use as a single path component or as an INI section, key or value.
 * Control characters (codes below 0x20, and 0x7F) are replaced in every form. The INI forms first
 * send the text through Windows-1252 and back, so that the spelling they return is the one a later
 * read of the file will compare against.
 */
#include "filing/safe_name.h"

#include "support/text.h"

namespace velmora {

namespace {

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// What the Windows-1252 file will give back when it is read again.
QString asStored(const QString &text)
{
    return text::fromWindows1252(text::toWindows1252(text));
}

} // namespace

QString safeFileName(const QString &name)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString out = name;
    for (QChar &c : out) {
        if (isControl(c) || refused.contains(c))
            c = u'_';
    }
    // Only a non-empty name made of dots alone is replaced, keeping its length: "." becomes "_",
    // ".." becomes "__", while "a.b" or "..x" stay as they are.
    bool dotsOnly = !out.isEmpty();
    for (const QChar c : out)
        dotsOnly = dotsOnly && c == u'.';
    if (dotsOnly)
        out.fill(u'_');
    return out;
}

QString safeIniName(const QString &name)
{
    QString out = asStored(name);
    for (QChar &c : out) {
        if (isControl(c) || c == u'[' || c == u']' || c == u'=')
            c = u'_';
    }
    if (out.startsWith(u';'))
        out[0] = u'_';
    return out;
}

QString safeIniValue(const QString &value)
{
    QString out = asStored(value);
    for (QChar &c : out) {
        if (isControl(c))
            c = u'_';
    }
    return out;
}

} // namespace velmora
