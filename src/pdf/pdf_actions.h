// Velmora — the PDF commands in the action table, the clipboard polling and the reading of a PDF
// that comes alone.
#pragma once

namespace velmora {

class TForm1;

void registerPdfActions(TForm1 &form);

} // namespace velmora
