// Velmora tests — a temporary application folder, never the user's.
#pragma once

#include "testsupport/printers.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace velmora::test {

// A fresh home with the program identity pointing at it (executable "velmora" inside it, user
// "tester"), removed with its contents at the end of the test.
class TempHome
{
public:
    TempHome();
    QString path() const;               // with a trailing '/'
    QString file(const QString &relative) const;
    void write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;
    bool exists(const QString &relative) const;
    // Copies a file of tests/fixtures/ into the home.
    void copyFixture(const QString &fixture, const QString &relative) const;

private:
    QTemporaryDir m_dir;
};

} // namespace velmora::test
