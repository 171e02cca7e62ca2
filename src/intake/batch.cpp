#include "intake/batch.h"

#include "form/unit1.h"
#include "filing/hprim.h"
#include "intake/cycle.h"
#include "support/tk32_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace velmora {

void runBatch(TForm1 &form, const QString &folder, const std::function<void(const BatchDocument &)> &report)
{
    ToutAuto(form);

    // There is no PDF window here: nothing of its geometry to keep, and the settings file is left
    // as it is.
    QObject::disconnect(&form.pdfWindow, &PdfWindow::closeRequested, nullptr, nullptr);

    DocumentList &list = form.JvFileListBox1;
    form.TabSet1 = 0;
    form.DOSSIER.RTF = withSeparator(folder);
    // The folder was given: the settings' missing one is not used.
    form.cycle.workingFolderProblem.clear();
    form.DIR_RTF.setText(form.DOSSIER.RTF);
    list.setFolder(form.DOSSIER.RTF);
    // Every document of the folder, whatever filter the user left in the settings.
    list.setMask(QStringLiteral("*.rtf"));

    const QStringList documents = list.names();
    for (const QString &name : documents) {
        const int row = static_cast<int>(list.names().indexOf(name));
        if (row < 0)
            continue; // gone since the batch started
        list.setCurrentIndex(row);
        form.cycle.lastHprimPath.clear();

        // The batch picks the next document itself, so that each document is loaded once, in
        // list order.
        const DocumentStepResult step = documentStep(form, NextDocument::Leave);

        BatchDocument document;
        document.file = name;
        document.filed = step.save && step.save->filed;
        if (step.save) {
            document.failure = step.save->failure;
            document.alreadyFiled = step.save->alreadyFiled;
        }
        if (!QFileInfo::exists(list.path(row)))
            list.remove(name);
        document.hprim = document.filed ? form.cycle.lastHprimPath : QString();
        document.nom = form.COMBONOM.text();
        document.prenom = form.COMBO_PRENOM.text();
        document.ddn = dateFieldValue(form.DDN.text());
        document.date = dateFieldValue(form.DATE.text());
        document.titre = form.ComboTITRE.text();
        document.titreCourt = form.COMBO_TitreCourt.text();
        document.score = form.SCORE;
        document.controles = form.identity.failedChecks();
        report(document);
    }
}

} // namespace velmora
