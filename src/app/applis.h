// Velmora — the programs of the practice that the "Applications" menu starts, and the desktop's
// trash of the "Outils" menu.
#pragma once

#include <QString>

namespace velmora {

class TForm1;

// The places tried first on this system; the keys of section "APPLIS" keep the user's answer.
// "APIMAILV3": the mail client that receives the results; "OCR": the scanning and text
// recognition program; "MEDICAL": the records software, which the practice's installer links
// there.
extern const char *const kApimailDefault;
extern const char *const kOcrDefault;
extern const char *const kMedicalDefault;

// Starts the program kept under `key` of section "APPLIS" (`defaultPath` when the key is
// missing). When no file is there the user is asked once where it is, and the answer is kept;
// a cancelled question is reported ("Ouverture \"KEY\" annulée!"), a program that does not start
// is shown as " Echec ".
void Programme_Lancer(TForm1 &form, const QString &key, const QString &defaultPath);
// "Ouvrir la corbeille": the trash in the file manager, or why it cannot be shown.
void Ouvrirlacorbeille1(TForm1 &form);

void registerApplisActions(TForm1 &form);

} // namespace velmora
