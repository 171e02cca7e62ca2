// Velmora — saving a document: the checks, the filing sequence and the archive copies.
#pragma once

#include <QString>

namespace velmora {

class TForm1;

// What a save did, for the processing cycle and the batch command.
struct SaveResult
{
    // The filing sequence went through the journals: the document is in the records software
    // (unless HPRIM filing was off), archived and journalled.
    bool filed = false;
    QString hprimPath; // the HPRIM file written, empty when none was
};

// The user's save: checks the identity, asks for a short title when there is none, files.
SaveResult file_SAVE(TForm1 &form);
// The filing sequence, up to the document's removal from the working folder. Guarded steps report
// with their tags and go on; the HPRIM step stops the sequence when its dialog is cancelled or the
// file cannot be written. What follows a filing (the next document) is the processing cycle's.
SaveResult HPRIM_SAVE(TForm1 &form);
// Sends the current document to the recycle bin; a failure is a warning.
void DELETE_FileListBox_Filename(TForm1 &form);
void Sauve_RTF(TForm1 &form);
void Sauve_PDF(TForm1 &form);
void btn_saveCaption(TForm1 &form);
// "Créer le dossier patient"
void Crerledossierpatient1(TForm1 &form);
// "Copier sur le Bureau"
void CopiersurleBureau1(TForm1 &form);

// The short-title question of the save, as shown.
QString shortTitleQuestionText(const QString &defaultTitle);

} // namespace velmora
