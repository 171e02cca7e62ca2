/*
 * Starts the practice's outside programs from the "Applications" menu and opens the desktop trash.
 * Each menu item is bound to Programme_Lancer with a settings key and a default path. The path is
 * read from section APPLIS. When no file is there, the user picks one, and the pick is written
 * back so the question is asked only once.
 */
#include "app/applis.h"

#include "form/unit1.h"
#include "support/shell.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_ini.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

const char *const kApimailDefault = "/usr/bin/thunderbird";
const char *const kOcrDefault = "/usr/bin/gscan2pdf";
const char *const kMedicalDefault = "/usr/local/bin/logiciel-medical";

namespace {

const QString kApplis = QStringLiteral("APPLIS");

} // namespace

void Programme_Lancer(TForm1 &form, const QString &key, const QString &defaultPath)
{
    Dialogs &dialogs = form.dialogs();
    // 1.
    QString path = Ini_ReadString(kApplis, key, defaultPath, form.FICHIER_INI);
    // 2.
    if (!QFileInfo(path).isFile()) {
        // The chooser starts in the folder of the missing path when that folder exists, otherwise
        // in the folder Dossier_ProgrammeFiles gives.
        QString folder = QFileInfo(path).absolutePath();
        if (path.isEmpty() || !QFileInfo(folder).isDir())
            folder = Dossier_ProgrammeFiles(form.shell());
        const QString proposed = QDir(folder).filePath(key + QStringLiteral(".EXE"));
        const QString chosen = dialogs.chooseProgram(QStringLiteral("Où est le programme : \"") + key
                                                         + QStringLiteral(".EXE\" ? "),
                                                     proposed);
        if (chosen.isEmpty()) {
            dialogs.Erreur_Rapport(QStringLiteral("Ouverture \"") + key + QStringLiteral("\" annulée!"));
            return;
        }
        path = chosen;
        // This is written only after an answer is chosen, so a cancel leaves the setting unchanged
        // and the question returns next time.
        Ini_WriteString(kApplis, key, path, form.FICHIER_INI);
    }
    // 3.
    if (form.shell().startProgram(path, {}) <= 32)
        dialogs.Msg_Plain(QStringLiteral(" Echec "));
}

void Ouvrirlacorbeille1(TForm1 &form)
{
    reportLaunchFailure(form.dialogs(), Shell_Corbeille(form.shell()), LaunchTarget::Trash, QString());
}

void registerApplisActions(TForm1 &form)
{
    // Each row holds a menu item, its settings key and the path tried when the key is missing; the
    // lambdas copy key and path as QStrings, so they outlive this table.
    const struct
    {
        const char *item;
        const char *key;
        const char *defaultPath;
    } programs[] = {
        {"Apimail1", "APIMAILV3", kApimailDefault},
        {"OCR1", "OCR", kOcrDefault},
        {"Mdical1", "MEDICAL", kMedicalDefault},
    };
    for (const auto &program : programs) {
        form.addAction(QString::fromLatin1(program.item),
                       [key = QString::fromLatin1(program.key), path = QString::fromLatin1(program.defaultPath)](
                           TForm1 &f) { Programme_Lancer(f, key, path); });
    }
    form.addAction(QStringLiteral("Ouvrirlacorbeille1"), Ouvrirlacorbeille1);
}

} // namespace velmora
