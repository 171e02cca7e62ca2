// Velmora — the commands of the list pages: the pop-up menu of a list (acting on the list that has
// the focus), sorting every list, the lists' backup, the long-title sort of the short-title table,
// and the fields of the list pages.
#pragma once

#include <QString>

namespace velmora {

class Liste;
class TForm1;

// The lists folder of the settings, or the application folder's "LISTES/" before the first load.
QString listsFolderOf(const TForm1 &form);

// The reference list ("LISTE_…") that has the keyboard focus; nullptr when the focus is elsewhere.
Liste *focusedList(TForm1 &form);
// A list whose entries the assistant's lists are built from: a change rebuilds them (EXTRAIRE).
bool feedsAssistant(TForm1 &form, const Liste &list);

// --- Pop-up menu of a list
void Ouvrir1(TForm1 &form);
void mnu_ListeEDIT(TForm1 &form);
void Supprimer1(TForm1 &form);
void Purger1(TForm1 &form);
void Rier1(TForm1 &form);
void mnu_TriTaille(TForm1 &form);
void Ddoublonner1(TForm1 &form);
void Majusculiser1(TForm1 &form);
void Capitaliser1(TForm1 &form);
void Filtrer1(TForm1 &form);
void DoublePrnoniser1(TForm1 &form);
void Rechargerlaliste1(TForm1 &form);
void Enregistrerlaconfiguration1(TForm1 &form);

// --- "Outils"
void riertoutesleslistes1(TForm1 &form);
void Faireuencopiedesauvegardedeslistes1(TForm1 &form);

// --- The short-title table ("Trier Titres Courts" and "Organiser" are the short titles' own)
void TriertitresLongs1(TForm1 &form);

// --- Fields of the list pages
void LISTE_NOMSExit(TForm1 &form);
void cherche_pChange(TForm1 &form);
void PageControl_listesChange(TForm1 &form);

} // namespace velmora
