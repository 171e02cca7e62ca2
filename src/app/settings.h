// Velmora — the settings load (INI_GET) and save (INI_SAVE) of the per-user settings file.
#pragma once

namespace velmora {

class TForm1;

void INI_GET(TForm1 &form);
// No guard of its own: a failure ends the save and reaches the caller (the close handler).
void INI_SAVE(TForm1 &form);
// The folder resolution of the settings load: HPRIM, lists, working and archives folders.
void resolveFolders(TForm1 &form);
// Main window on the left half of the work area (a PDF window that would cover it moves to its
// right); Moite_Moite also gives the PDF window the right half.
void Demi_Ecran(TForm1 &form);
void Moite_Moite(TForm1 &form);

void registerSettingsComponents(TForm1 &form);
void registerSettingsActions(TForm1 &form);

} // namespace velmora
