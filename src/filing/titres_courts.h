// Velmora — short titles: the long title = short title table the user teaches, and the short
// titles filed as PDF only.
#pragma once

#include <QString>

namespace velmora {

class TForm1;

// The short title the table gives for a title (first row, letter case ignored); empty when none.
QString titreCourtPour(const TForm1 &form, const QString &titre);
// Whether a short title is in LISTE_TIT_EXCLUSION, letter case included, as the load tests it.
bool titreCourtExclu(const TForm1 &form, const QString &titreCourt);

// Teaches the table the short title of the current title.
void btn_SaveTitreCourt(TForm1 &form);
// "Exclure ce titre de la sauvegarde HPRIM (PDF seul)"
void ExclurecetitredelasauvegardeHPRIMPDFseul1(TForm1 &form);
// "Organiser": the short-title list trimmed, sorted and without duplicates.
void Organiser1(TForm1 &form);
// "Trier Titres Courts"
void rierTitreCourts1(TForm1 &form);

void registerShortTitleActions(TForm1 &form);

} // namespace velmora
