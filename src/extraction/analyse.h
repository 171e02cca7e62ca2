// Velmora — the magic line cut into civility, surname, first name, birth date and date of writing.
#pragma once

namespace velmora {

class TForm1;

void LigneMAGIC_Analyse(TForm1 &form);
// The line of the date of writing: a city or date marker followed by a date.
void Cherche_DATE_VILLE(TForm1 &form);

void registerAnalyseActions(TForm1 &form);

} // namespace velmora
