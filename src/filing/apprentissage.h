// Velmora — what the confirmed identity teaches the lists: a surname or a first name that its
// drop-down does not hold yet is added to it, with a tray notice.
#pragma once

namespace velmora {

class TForm1;

// The surname field's text into the surname drop-down and into LISTE_NOMS, the list the drop-down
// is refilled from at each start: a surname learnt on filing is known at the next start.
void SAUVE_NOM(TForm1 &form);
// The first-name field's text into the first-name drop-down, which is kept in its own file.
void SAUVE_PRENOM(TForm1 &form);

} // namespace velmora
