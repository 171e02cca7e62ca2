// Velmora tests — French literals in tables: u"" texts to QString and QStringList.
#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace velmora::test {

inline QString S(const char16_t *s)
{
    return QString::fromUtf16(s);
}

inline QStringList L(std::initializer_list<const char16_t *> items)
{
    QStringList out;
    for (const char16_t *s : items)
        out.append(QString::fromUtf16(s));
    return out;
}

} // namespace velmora::test
