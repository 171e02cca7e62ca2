// Velmora — loading one letter into the working state: the document view, the PDF twin, the
// pre-treatment, the title, the candidate lists, the dates and the magic line.
#pragma once

#include "recognition/documentreplace.h"

#include <QString>

namespace velmora {

class Liste;
class TForm1;

// Loads the RTF file at `path` (the document list's selected entry). Guarded steps report and go
// on; a failure of an unguarded step reaches the caller.
void ChargeFichier(TForm1 &form, const QString &path);
// Loads a document that comes as plain text (the text layer of a PDF) as a letter is loaded: into
// the view and the HPRIM text, then through the same recognition. `path` names the document.
void ChargeTexte(TForm1 &form, const QString &text, const QString &path);
// The recognition of a loaded letter, once its text is in the view: pre-treatment, title,
// candidate lists, dates, the magic line and, by option, its analysis.
void recogniseLoadedText(TForm1 &form, const QString &path);
void PRE_TRAITEMENT(TForm1 &form);
void ChercheTITRE(TForm1 &form);
void RAZ(TForm1 &form);
void EXTRAIRE(TForm1 &form);
// Every line of the view loses its leading blanks and control characters; paragraphs left-aligned.
void AlignLeft(TForm1 &form);

// The candidate searches on the main window's lists and rules: first names into LISTBOX_P,
// cities into ListBox_V, civilities (or excluded ones) into `target`, dates into LISTBOX_DDN.
int PRENOMS_Collecte(TForm1 &form, const QString &text);
int VILLES_Collecte(TForm1 &form, const QString &text);
int CIVILITES_Collecte(TForm1 &form, const QString &text, const Liste &source, Liste &target,
                       const DocumentReplace &replace);
int DATES_Collecte(TForm1 &form, const QString &text, const QString &documentFileName,
                   const DocumentReplace &replace);

// Whole-word replacement in the document view, letter case ignored.
DocumentReplace documentReplace(TForm1 &form);
// The message of the repair offer for a file that reads as empty.
QString repairMessage(const QString &path);

// The document view written back, as RTF, over the current letter of the working folder.
void DOC_Save(TForm1 &form);

// Every line of the view prefixed with its number from 1: «[001]  », past 999 «[1000]  ».
void RajouterlesNumrosdelignes(TForm1 &form);

void registerChargementActions(TForm1 &form);

} // namespace velmora
