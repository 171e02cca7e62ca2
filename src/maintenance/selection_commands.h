// Velmora — the commands of the document's pop-up menu that teach the lists what is selected in
// the letter, and the two that rewrite the selection.
#pragma once

#include <QString>

namespace velmora {

class TForm1;

// The selected text of the document view when it has the focus, otherwise that of the HPRIM text
// area, as selected (rawSelection) or trimmed of blanks and control characters (selection).
QString rawSelection(TForm1 &form);
QString selection(TForm1 &form);

void AjoutercommeNouveauTitrepourTyperleDocument1(TForm1 &form);
void Ajoutercommenouvellecivilit1(TForm1 &form);
void AjouterunnouveauNOM1(TForm1 &form);
void AjouterunnouveauPrnom1(TForm1 &form);
void AjouterunmarqueurdedateVille1(TForm1 &form);
void AjouterunNOMPrnom1(TForm1 &form);
void ExcluredesCivilits1(TForm1 &form);
void Ignorertoutesleslignesquicommencentpar1(TForm1 &form);
void IgnorertoutcequisetrouveSOUScetteligne1(TForm1 &form);

void Supprimertouslesespacesdelaslection1(TForm1 &form);
void MettrelaslectionenMaj1(TForm1 &form);

} // namespace velmora
