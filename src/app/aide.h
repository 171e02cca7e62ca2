// Velmora — the "?" menu: each topic opens its help page. The pages are shipped with the program
// and found from the executable's place; an address put in the settings (section "AIDE", key
// "ADRESSE") replaces them: a site ("https://…") or another folder holding "mesprogrammes/".
#pragma once

#include <QString>

namespace velmora {

class TForm1;

// The folder of the shipped pages (it holds "mesprogrammes/"), found from the executable:
// "<bin>/../share/velmora/help" once installed, the build tree's "resources/help" when run from
// the build. Empty when neither is there.
QString helpPagesRoot(const QString &executablePath);
// The address of a topic's page: "<root>/mesprogrammes/velmora-2-<topic>/", every "&" of the
// topic removed; a local page is named in full (".../index.html") as a file:// address. Empty
// when there is no page to open (no site in the settings and no pages shipped).
QString Aide_Adresse(TForm1 &form, const QString &topic);
// Hands the topic's address to the desktop, which starts the web browser; says why when it
// cannot (pages not installed, no browser).
void Aide_Ouvrir(TForm1 &form, const QString &topic);

void registerAideActions(TForm1 &form);

} // namespace velmora
