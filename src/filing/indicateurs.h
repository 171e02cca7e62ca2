// Velmora — every indicator of the identity follows its field: the lights, the score, the failed
// checks, the age labels, the save button's caption and the last-patient button. They are
// computed in one place, on each change of the models they show, and nowhere else.
#pragma once

namespace velmora {

class TForm1;

// Lights (a found value only), SCORE and its label, the failed checks, the two age labels and the
// save button's caption, from the four fields and their provenance.
void Identite_Afficher(TForm1 &form);
// Connects the indicators to the models they follow; run once when the module is built.
void followIdentity(TForm1 &form);

} // namespace velmora
