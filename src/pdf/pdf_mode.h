// Velmora — the PDF select-and-copy mode: while the PDF window is the active window, what the
// user copies there is picked up from the clipboard and put into the identity fields, or analysed
// as an identity line; and the commands that serve a document's PDF from the main window.
#pragma once

namespace velmora {

class TForm1;

// The PDF window became the active window: the polling starts, its bar shows, and the clipboard
// is emptied so that a text copied earlier is never taken.
void Form_PDFActivate(TForm1 &form);
void Form_PDFDeactivate(TForm1 &form);
// One tick of the polling: the activity bar moves; a copied text is treated.
void Timer1Timer(TForm1 &form);
// The copied text: a line of several words is analysed as an identity line, anything else
// fills the first empty box of surname and first name. One copy is treated once.
void TRAITE_CLIPBRD_PDF(TForm1 &form);
// Surname, first name and birth date from the words of a copied line (MAGIC_LINE).
void PDF_LigneMagic_ANALYSE(TForm1 &form);
// "Ouvrir le PDF": the document's PDF in its own program.
void PDF_Open(TForm1 &form);
// Double click in the list of filed PDFs.
void ListBox_PDFDblClick(TForm1 &form);

} // namespace velmora
