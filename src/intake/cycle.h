// Velmora — the processing cycle: the document step, the automatic saves and the refresh timer.
#pragma once

#include "filing/save.h"

#include <optional>

namespace velmora {

class TForm1;

struct DocumentStepResult
{
    // Set when the step's automatic save ran (full-auto, or confirmed automatic save).
    std::optional<SaveResult> save;
    bool stoppedBySpace = false;
};

// The two option sets of the "Options" menu. "Tout Auto": automatic save, full-auto, no
// confirmation of the HPRIM or PDF save; "Tout Manuel": the opposite.
void ToutAuto(TForm1 &form);
void ToutManuel(TForm1 &form);

// What follows a filing: the PDF window lets go of the file and closes, the view is emptied, and
// the list, read again, brings up the next document.
void afterFiling(TForm1 &form);
// The user's save (F4, Ctrl+Entrée, the save button, full-auto): file_SAVE, then the next
// document once the letter was filed.
SaveResult saveAndNext(TForm1 &form, SaveTrigger trigger = SaveTrigger::User);

// Whether a filing in the document step brings up the next document, or leaves the choice of
// the next one to the caller (the batch command walks the folder itself).
enum class NextDocument { Load, Leave };

// The handler of a selection in the document list (and of the analysis button). A step asked
// for while another one runs (the list refresh at the end of a save) is run after it, not inside
// it, so a full-auto chain of any length is a loop.
void JvFileListBox1Click(TForm1 &form);
// One document step on the current entry, with no chaining: what the handler runs each turn.
DocumentStepResult documentStep(TForm1 &form, NextDocument next = NextDocument::Load);
// The refresh timer: every 16th tick re-reads the working folder. It never runs while a window
// waits for an answer or a save runs, and never reloads the letter on screen while it is still
// there, so that the user's corrections are not lost.
void Timer2Timer(TForm1 &form);

} // namespace velmora
