// Velmora — the main window's show and close as far as the core is concerned.
#pragma once

namespace velmora {

class TForm1;

// Creation of the windows, before anything else is read: the main window's title, the PDF window
// placed from the default settings file (the per-user one is not known yet) and pushed to the right
// of the main window when it overlaps it from the left, the other windows from the per-user file.
void Form1_Create(TForm1 &form);
// Start sequence when the main window is first shown: settings load, panels and debug window
// from their check items, then the registered start steps.
void Form1_Show(TForm1 &form);
// Shutdown: the settings save; a failure is shown as a non-blocking error and the program ends anyway.
void Form1_Close(TForm1 &form);

// Space anywhere in the main window stops the full-auto chain until the next settings load.
void Form1_SpacePressed(TForm1 &form);
// "Note": the user's notes file in the plain text editor.
void Notes_Ouvrir(TForm1 &form);

void registerLifecycleActions(TForm1 &form);

} // namespace velmora
