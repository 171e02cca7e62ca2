// Velmora — filing a whole working folder unattended (`velmora batch`).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace velmora {

class TForm1;

// One document of a batch, as the document step left it.
struct BatchDocument
{
    QString file; // name in the working folder
    bool filed = false;
    QString hprim; // the HPRIM file written, empty when none was
    // Why the letter stayed when something failed (French), empty otherwise.
    QString failure;
    bool alreadyFiled = false; // stayed because its content was filed before
    // The identity found (the fields of the main window after the step).
    QString nom;
    QString prenom;
    QString ddn;
    QString date;
    QString titre;
    QString titreCourt;
    int score = 0;
    QStringList controles; // the identity checks that failed
};

// With the "Tout Auto" options, runs the document step on every RTF document of `folder` in
// list order: a document that scores 15 is filed as full-auto files it, any other stays where
// it is. Questions get the answers of the form's Dialogs (a non-interactive front end cancels,
// which gives the default short title and no RTF in place of a missing PDF). The settings are
// changed in memory only; nothing here saves them.
void runBatch(TForm1 &form, const QString &folder, const std::function<void(const BatchDocument &)> &report);


} // namespace velmora
