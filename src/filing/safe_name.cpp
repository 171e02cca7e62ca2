#include "filing/safe_name.h"

namespace velmora {

QString safeFileName(const QString &name)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString out = name;
    for (QChar &c : out) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || refused.contains(c))
            c = u'_';
    }
    bool dotsOnly = !out.isEmpty();
    for (const QChar c : out)
        dotsOnly = dotsOnly && c == u'.';
    if (dotsOnly)
        out.fill(u'_');
    return out;
}

} // namespace velmora
