// Velmora — the identity of a PDF that carries a text layer: its text goes through the recognition
// of a letter and the identity found is proposed in the fields. Nothing is ever filed from here:
// the user checks the fields and saves.
#pragma once

#include <QString>

namespace velmora {

class TForm1;

enum class PdfReading {
    Asked,    // the user asked for it: the analysis runs whatever the automatic extraction option
    PdfAlone, // the document is a PDF with no letter beside it: as a letter's loading does
};

// Reads the PDF at `path` and, when it has text, makes that text the document's text and runs the
// recognition on it. False when the PDF has no text to read; then a PDF alone clears the identity
// of the previous document, and a reading the user asked for says why and changes nothing.
bool proposeIdentityFromPdf(TForm1 &form, const QString &path, PdfReading why);
// "Lire l'identité dans le PDF": the document's PDF.
void readIdentityFromPdf(TForm1 &form);

} // namespace velmora
