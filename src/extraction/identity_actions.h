// Velmora — wiring of the identity commands (cursor, document dates, history, short titles)
// into the main-window module.
#pragma once

namespace velmora {

class TForm1;

void registerIdentityActions(TForm1 &form);

} // namespace velmora
