// Velmora — wiring of the filing commands into the main-window module.
#pragma once

namespace velmora {

class TForm1;

// Adds the HPRIM, save and journal commands to the action table and connects the field
// handlers that rebuild the header and the save button's caption.
void registerFilingActions(TForm1 &form);

} // namespace velmora
