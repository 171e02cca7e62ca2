/*
 * Makes French (France) the default locale and installs one Qt base translator. A function-local
 * guarded pointer remembers that translator between calls, so a repeated call removes and deletes
 * the previous one before it loads the next.
 */
#include "ui/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace velmora {

bool installQtFrench(const QString &folder)
{
    // The session's LANG may be anything: the program speaks French whatever it says.
    const QLocale french(QLocale::French, QLocale::France);
    QLocale::setDefault(french);

    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    const QString where = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto *translator = new QTranslator(QCoreApplication::instance());
    // The file name is built from the locale, "qtbase" and "_", and looked up in `where`; for
    // example qtbase_fr_FR is tried before qtbase_fr.
    if (!translator->load(french, QStringLiteral("qtbase"), QStringLiteral("_"), where)) {
        delete translator;
        return false;
    }
    installed = translator;
    return QCoreApplication::installTranslator(translator);
}

} // namespace velmora
