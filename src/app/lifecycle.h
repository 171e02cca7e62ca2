// Velmora — the main window's show and close as far as the core is concerned.
#pragma once

namespace velmora {

class TForm1;

// Start sequence when the main window is first shown: settings load, panels and debug window
// from their check items, then the registered start steps.
void Form1_Show(TForm1 &form);
// Shutdown: the settings save; a failure is shown as a non-blocking error and the program ends anyway.
void Form1_Close(TForm1 &form);

void registerLifecycleActions(TForm1 &form);

} // namespace velmora
