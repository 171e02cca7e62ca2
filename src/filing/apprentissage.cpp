#include "filing/apprentissage.h"

#include "form/unit1.h"
#include "lists/tk32_listes.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"

namespace velmora {

namespace {

// True when `name` was new to the drop-down.
bool learn(TForm1 &form, ComboField &box, const QString &name, const QString &notice)
{
    if (name.isEmpty() || Liste_CONTAINS(box, name))
        return false;
    AddToCombo(form.dialogs(), box, name, false);
    form.dialogs().Notice_Tray(text::upperAZ(name), notice);
    return true;
}

} // namespace

void SAUVE_NOM(TForm1 &form)
{
    const QString nom = text::trim(form.COMBONOM.text());
    if (learn(form, form.COMBONOM, nom, QStringLiteral("NOUVEAU NOM")) && !Liste_CONTAINS(form.LISTE_NOMS, nom))
        form.LISTE_NOMS.append(nom);
}

void SAUVE_PRENOM(TForm1 &form)
{
    learn(form, form.COMBO_PRENOM, text::trim(form.COMBO_PRENOM.text()), QStringLiteral("NOUVEAU PRENOM"));
}

} // namespace velmora
