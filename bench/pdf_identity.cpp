// Velmora — measures the identity read from PDFs that carry text: for each PDF given, the text
// layer as the desktop reads it (QtPdf) goes through the recognition of a letter, and the fields
// it proposes are printed as one JSON line, with the keys of `velmora analyse`.
//   QT_QPA_PLATFORM=offscreen build/bench/pdf_identity [--home DIR] FILE.pdf...
// bench/pdf_quality.py runs it over the quality set turned into PDFs and scores the lines.
#include "app/home.h"
#include "app/settings.h"
#include "form/unit1.h"
#include "pdf/pdf_identite.h"
#include "silent_dialogs.h"
#include "support/clock.h"
#include "support/shell.h"
#include "support/tk32_ini.h"
#include "ui/desktopservices.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

using namespace velmora;

namespace {

QString json(const QString &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList files = app.arguments().mid(1);
    QString home;
    if (files.size() > 1 && files.first() == QStringLiteral("--home")) {
        home = files.at(1);
        files = files.mid(2);
    }
    initProgramIdentity(app.applicationFilePath(), resolveApplicationFolder(home, QFileInfo(app.applicationFilePath()).absolutePath()));
    SilentDialogs dialogs;
    SystemShell shell;
    SystemClock clock;
    QtPdfTextReader reader;
    QTextStream out(stdout);
    for (const QString &file : files) {
        TForm1 form(dialogs, shell, clock);
        form.createFolders = false;
        form.setDesktopServices(nullptr, &reader);
        INI_GET(form);
        const QFileInfo info(file);
        const bool read = proposeIdentityFromPdf(form, info.absoluteFilePath(), PdfReading::PdfAlone);
        out << "{\"file\":" << json(info.fileName()) << ",\"NOM\":" << json(form.COMBONOM.text())
            << ",\"PRENOM\":" << json(form.COMBO_PRENOM.text()) << ",\"DDN\":" << json(form.DDN.value())
            << ",\"DATE\":" << json(form.DATE.value()) << ",\"SCORE\":" << form.SCORE
            << ",\"TEXTE\":" << (read ? "true" : "false") << "}" << Qt::endl;
    }
    return 0;
}
