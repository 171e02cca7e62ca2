// Velmora — saving a document: the checks, the filing sequence and the archive copies.
#pragma once

#include <QString>

namespace velmora {

class TForm1;
struct FilingPlan;

// What a save did, for the processing cycle and the batch command.
struct SaveResult
{
    // The letter is filed completely: HPRIM file (unless HPRIM filing was off), archive copies and
    // journals are in place and the letter has left the working folder.
    bool filed = false;
    QString hprimPath; // the HPRIM file written, empty when none was
    // Why the letter stayed in the working folder (or could not be filed completely) when
    // something failed, in French; empty when it was filed, refused or not attempted.
    QString failure;
    // The letter's content was filed before and nobody answered to file it again.
    bool alreadyFiled = false;
};

// Who asked for the save: a person (who may be asked whether to file a letter again), or the
// full-auto chain and the batch command (which never file a letter twice).
enum class SaveTrigger { User, FullAuto };

// The user's save: checks the identity, asks for a short title when there is none, files.
// Nothing happens when no letter is loaded.
SaveResult file_SAVE(TForm1 &form, SaveTrigger trigger = SaveTrigger::User);
// The filing sequence, up to the document's removal from the working folder: a letter is filed
// completely or not at all (see filing/transaction.h), and every failure is reported. What follows
// a filing (the next document) is the processing cycle's.
SaveResult HPRIM_SAVE(TForm1 &form, SaveTrigger trigger = SaveTrigger::User);
// Sends the current document to the recycle bin; a failure is a warning.
void DELETE_FileListBox_Filename(TForm1 &form);
// The two archive copies of a filing, added to its plan (their questions asked on the way).
void Sauve_RTF(TForm1 &form, FilingPlan &plan);
void Sauve_PDF(TForm1 &form, FilingPlan &plan);
void btn_saveCaption(TForm1 &form);
// "Créer le dossier patient"
void Crerledossierpatient1(TForm1 &form);
// "Copier sur le Bureau"
void CopiersurleBureau1(TForm1 &form);

// The short-title question of the save, as shown.
QString shortTitleQuestionText(const QString &defaultTitle);
// Why no letter can be filed now (the configuration, a folder that refuses files), in French;
// empty when filing can go on.
QString filingProblem(TForm1 &form);

} // namespace velmora
