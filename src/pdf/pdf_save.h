// Velmora — filing a document's PDF alone, under an identity the user types: for a document whose
// text does not carry it.
#pragma once

#include <QString>

namespace velmora {

class TForm1;

// The patient folder and the file a PDF filed alone goes to. Each is one name that never leaves
// its folder, whatever was typed. An unknown birth date gives the folder "NOM Prénom" (the folder
// the HPRIM filing uses for the same patient) and the file "NOM Prénom () [EXAMEN] jj-mm-aaaa.PDF".
struct PdfSaveNames
{
    QString folder;
    QString file;
};
// `ddn` as typed once its separators became "-"; `today` as jj-mm-aaaa.
PdfSaveNames pdfSaveNames(const QString &nom, const QString &prenom, const QString &ddn, const QString &examen,
                          const QString &today);

// "PDF": asks the surname, first name, birth date and kind of examination, then files the
// document's PDF into the patient folder once the user agrees; the letter stays where it is.
void PDF_SAVE(TForm1 &form);

} // namespace velmora
