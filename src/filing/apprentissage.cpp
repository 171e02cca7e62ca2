#include "filing/apprentissage.h"

#include "form/unit1.h"
#include "lists/tk32_listes.h"
#include "support/guard.h"
#include "support/regex.h"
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
    // The analysis tries the known surnames as patterns: a surname that is no pattern ("DUPONT
    // (épouse") stays in the drop-down only, instead of failing on every letter to come.
    if (learn(form, form.COMBONOM, nom, QStringLiteral("NOUVEAU NOM")) && !Liste_CONTAINS(form.LISTE_NOMS, nom)
        && !guarded([&nom] { Regex(nom, Regex::Case::Insensitive); }))
        form.LISTE_NOMS.append(nom);
}

void SAUVE_PRENOM(TForm1 &form)
{
    learn(form, form.COMBO_PRENOM, text::trim(form.COMBO_PRENOM.text()), QStringLiteral("NOUVEAU PRENOM"));
}

} // namespace velmora
