/*
 * Registers the identity commands by passing the form, in turn, to the cursor, document-date,
 * history and short-title registrations.
 */
#include "extraction/identity_actions.h"

#include "extraction/curseur.h"
#include "extraction/dates_document.h"
#include "filing/historique.h"
#include "filing/titres_courts.h"

namespace velmora {

void registerIdentityActions(TForm1 &form)
{
    registerCursorActions(form);
    registerDocumentDatesActions(form);
    registerHistoryActions(form);
    registerShortTitleActions(form);
}

} // namespace velmora
