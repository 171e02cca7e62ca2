// Velmora — wiring of the list maintenance and the rule testers into the main-window module.
#pragma once

namespace velmora {

class TForm1;

// Adds the fields of the list pages and rule testers to the module, connects their change
// handlers and registers the commands of the list menus, the document's list commands, the
// testers and the learning of the identity fields.
void registerMaintenanceActions(TForm1 &form);

} // namespace velmora
