// Velmora — the commands of the document list and its file panel.
#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

class TForm1;

// Re-reads the folder, selects the entry at the remembered position (or the first) and runs the
// document step on it: after a save or a deletion this brings up the next document.
void FileListBox_UPDATE(TForm1 &form);
// Re-reads the folder only.
void Rafraichir1(TForm1 &form);
// The count of letters, and the position of the selected one in the status bar.
void Digits_Affiche(TForm1 &form);
// The count and the position follow the document list from the moment this runs.
void followDocumentList(TForm1 &form);
// Once the last letter has left the working folder: empty fields, an empty view and a status bar
// that says so.
void noDocumentLeft(TForm1 &form);
void file_DELETE(TForm1 &form);
void Renommer1(TForm1 &form);
void RTF_Purger(TForm1 &form);

// The filter text `Edit_MASK` changed.
void Edit_MASKChange(TForm1 &form);
// The caption buttons of the file panel.
void PANEL_FICHIERSCloseClick(TForm1 &form);
void PANEL_FICHIERSMaximizeClick(TForm1 &form);
void PANEL_FICHIERSMinimizeClick(TForm1 &form);
void PANEL_FICHIERSHelpClick(TForm1 &form);
void TabSet1Change(TForm1 &form, int tab);

// The working-folder field: typed text, leaving the field, its folder dialog, the drag mode.
void DIR_RTFChange(TForm1 &form);
void DIR_RTFExit(TForm1 &form);
void DIR_RTFButtonClick(TForm1 &form);
void DIR_RTFMouseDown(TForm1 &form, bool leftButton);
// The archives-folder field.
void DIR_DATAExit(TForm1 &form);
void DIR_DATAButtonClick(TForm1 &form);

// Files dropped on the main window; only the first one counts.
void JvDragDrop1Drop(TForm1 &form, const QStringList &files);

void mnu_FILE_OPEN(TForm1 &form);
void Explore_RTF(TForm1 &form);
void ExplorereldossierHPRIM1(TForm1 &form);
void Explorerledossierdesarchives1(TForm1 &form);
void ExplorerlesListes1(TForm1 &form);
void ExplorerledosseirdelAPplication1(TForm1 &form);
// "Enregistrer sous ..." of the list's menu: a copy of the selected document where the user says.
void Enregistrersous1(TForm1 &form);

} // namespace velmora
