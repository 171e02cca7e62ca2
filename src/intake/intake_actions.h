// Velmora — wiring of the document list and the processing cycle into the main-window module.
#pragma once

namespace velmora {

class TForm1;

// Adds the list and cycle commands to the action table, connects the filter and folder fields,
// the refresh timer, and the start steps that point the list at the working folder and load its
// first document.
void registerIntakeActions(TForm1 &form);

} // namespace velmora
