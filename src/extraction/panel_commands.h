// Velmora — the small commands of the panels around the document: the date buttons of the
// identity panel, the "Chercher :" box, the font and colour of the magic line's highlight, and the
// assistant's counts.
#pragma once

namespace velmora {

class TForm1;

// The oldest date of the document (the caption of btn_DDN) becomes the birth date.
void btn_DDNClick(TForm1 &form);
// The most recent date (the caption of btn_DATE) becomes the letter date.
void btn_DATEClick(TForm1 &form);
// Looks for the box's text in the document, after the previous find.
void edit_SearchExit(TForm1 &form);
// "Police" and "Couleur du surlignage": the user's choice is kept in section "FONT" of the
// settings and the magic line is highlighted with it at once.
void LM_POLICE(TForm1 &form);
void LM_FOND(TForm1 &form);
// The assistant's help button: how many first names, dates and towns the document holds.
void PANEL_MAGICHelpClick(TForm1 &form);

void registerPanelCommands(TForm1 &form);

} // namespace velmora
