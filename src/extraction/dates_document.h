// Velmora — the dates of the displayed document: the two sorted lists, their buttons and menus,
// and the commands that put a chosen date into the birth-date and document-date boxes.
#pragma once

namespace velmora {

class Liste;
class TForm1;

// Converts the first date written in words, everywhere it occurs as a whole word.
void DATES_CONVERT(TForm1 &form);
// "Convertir la Date en jj/mm/aaaa": the selection becomes its dd/mm/yyyy form.
void ConvertirlaDateenjjmmaaaa1(TForm1 &form);
// LISTBOX_DDN oldest first, ListBox_DATE most recent first, then the buttons and menu captions.
void DATES_TRIER(TForm1 &form);
void DATE_PointeDDN(TForm1 &form);
// A click on a candidate list: the next occurrence of its current entry is selected.
void ListeClick(TForm1 &form, const Liste &list);

void registerDocumentDatesActions(TForm1 &form);

} // namespace velmora
