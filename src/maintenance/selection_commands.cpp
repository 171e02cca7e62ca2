#include "maintenance/selection_commands.h"

#include "form/unit1.h"
#include "intake/chargement.h"
#include "intake/cycle.h"
#include "lists/tk32_listes.h"
#include "maintenance/entry_check.h"
#include "support/guard.h"
#include "support/regex.h"
#include "support/sndkey32.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"

namespace velmora {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTwoLines = QStringLiteral("\r\n\r\n");
const QString kNotAdded = QStringLiteral("Elle n'est pas ajoutée à la liste.");

bool documentHasFocus(TForm1 &form)
{
    return form.ActiveControl.text() == form.JvRichEdit1.objectName();
}

// Asks for the entry with the selection as starting value; false when the user cancels, leaves
// nothing to add, or gives an entry that would not work.
bool askEntry(TForm1 &form, Liste &list, const QString &title, const QString &prompt, QString &value)
{
    value = selection(form);
    return form.dialogs().Saisie_Simple(title, prompt, value) && !text::trim(value).isEmpty()
           && acceptEntries(form, list, {value}, kNotAdded);
}

// A marker the user adds to a list that the letter view reads: the assistant's lists follow.
void addMarker(TForm1 &form, Liste &list, const QString &title, const QString &prompt)
{
    QString value;
    if (!askEntry(form, list, title, prompt, value))
        return;
    AddToListe(form.dialogs(), list, value, true);
    EXTRAIRE(form);
}

void addLine(TForm1 &form, Liste &list, const QString &question, const QString &tag)
{
    const QString value = selection(form);
    if (!form.dialogs().Msg_Confirme(question + kTwoLines + value, MsgKind::Confirmation))
        return;
    if (const auto failure = guarded([&] { AddToListe(form.dialogs(), list, value, false); }))
        form.dialogs().Erreur_Rapport(tag + *failure);
}

// The selection, where it was, replaced by `rewrite` of it; the letter is saved when the
// change was made in its view.
template <typename Rewrite>
void rewriteSelection(TForm1 &form, Rewrite &&rewrite)
{
    const QString raw = rawSelection(form);
    if (text::trim(raw).isEmpty()) {
        form.dialogs().Msg_Avertissement(QStringLiteral("Vous devez d'abord sélectionner une expression !"));
        return;
    }
    if (documentHasFocus(form))
        form.JvRichEdit1.replaceSelection(rewrite(raw));
    else
        form.Memo_HPRIM.replaceSelection(rewrite(raw));
}

bool compiles(const QString &pattern)
{
    return !guarded([&] { Regex(pattern, Regex::Case::Insensitive); });
}

} // namespace

QString rawSelection(TForm1 &form)
{
    return documentHasFocus(form) ? form.JvRichEdit1.selectedText() : form.Memo_HPRIM.selectedText();
}

QString selection(TForm1 &form)
{
    return text::trim(rawSelection(form));
}

void AjoutercommeNouveauTitrepourTyperleDocument1(TForm1 &form)
{
    Dialogs &dialogs = form.dialogs();
    QString value = selection(form);
    if (!dialogs.Saisie_Texte(QStringLiteral("Ajouter un  nouveau Titre ?"),
                              QStringLiteral("Vous pouvez si vous le désirez") + kCrLf
                                  + QStringLiteral("Ecrire ce TITRE avec des Expressions Régulières (voir l'aide)")
                                  + kCrLf
                                  + QStringLiteral("Notament s'il comporte des Accents ou des variantes "
                                                   "orthographiques prochesTITRE : "),
                              value)
        || text::trim(value).isEmpty() || !acceptEntries(form, form.LISTE_TITRES, {value}, kNotAdded))
        return;
    AddToListe(dialogs, form.LISTE_TITRES, value, false);
    Liste_SORTSIZE(form.LISTE_TITRES);
    form.ComboTITRE.setText(value);
    AddToJvCombo(dialogs, form.ComboTITRE, value, false, 1);
    // The title drop-down is kept in alphabetical order; the list takes that order until the
    // next start sorts it by length again.
    form.LISTE_TITRES.setEntries(form.ComboTITRE.items().entries());
    // The user then picks the short title that goes with the new title.
    requestFocus(form, form.COMBO_TitreCourt.objectName());
    SendKeys(form.shell(), dialogs, QStringLiteral("%+{DOWN}"), true);
}

void Ajoutercommenouvellecivilit1(TForm1 &form)
{
    QString value;
    if (!askEntry(form, form.LISTE_CIVILITES, QStringLiteral("Ajouter une nouvelle Civilité ?"),
                  QStringLiteral("Civilité :"), value))
        return;
    AddToListe(form.dialogs(), form.LISTE_CIVILITES, value, true);
    Liste_SORTSIZE(form.LISTE_CIVILITES);
    EXTRAIRE(form);
}

void AjouterunnouveauNOM1(TForm1 &form)
{
    // With nothing selected, the surname typed in its field is the one added.
    const QString selected = selection(form);
    const QString nom = selected.isEmpty() ? text::trim(form.COMBONOM.text()) : selected;
    if (nom.isEmpty()
        || !form.dialogs().Msg_Confirme(QStringLiteral("Ajouter un  nouveau NOM ?") + kTwoLines + nom,
                                        MsgKind::Confirmation))
        return;
    AddToCombo(form.dialogs(), form.COMBONOM, nom, true);
    form.COMBONOM.setText(nom);
    // The drop-down is refilled from the list of surnames at each start: the surname goes there
    // too, so that it is still known then. A text that is no pattern stays out of that list,
    // whose entries the analysis tries as patterns.
    if (!Liste_CONTAINS(form.LISTE_NOMS, nom) && compiles(nom))
        form.LISTE_NOMS.append(nom);
    EXTRAIRE(form);
}

void AjouterunnouveauPrnom1(TForm1 &form)
{
    Dialogs &dialogs = form.dialogs();
    QString value = selection(form);
    if (!dialogs.Saisie_Simple(QStringLiteral("AJOUTER UN PRENOM (1) "), QStringLiteral("PRENOM : "), value))
        return;
    if (const auto failure = guarded([&] {
            AddToCombo(dialogs, form.COMBO_PRENOM, value, true);
            form.COMBO_PRENOM.setText(text::trim(value));
            QString rule = value;
            const QString prompt =
                QStringLiteral("Ce prénom doit également être ajouté à la liste des Règles de Prénoms Usuels")
                + kTwoLines + QStringLiteral("Vous pouvez si vous le désirez") + kCrLf
                + QStringLiteral("Ecrire ce Prénom avec des Expressions Régulières (voir l'aide)") + kCrLf
                + QStringLiteral("Notament s'il comporte des Accents ou des variantes orthographiques proches") + kCrLf
                + QStringLiteral("Comme Angèle, Angélique, Angélina etc ... ReEX = Ang[eè]l[ei](que|na)? ")
                + kTwoLines + QStringLiteral("Ce qui évite d'écrire plusieurs orthographes du même prénom")
                + kTwoLines + QStringLiteral("PRENOM : ");
            if (dialogs.Saisie_Texte(QStringLiteral("AJOUTER UN PRENOM (2) expressions régulières"), prompt, rule)
                && acceptEntries(form, form.LISTE_Prenoms, {rule}, kNotAdded))
                AddToListe(dialogs, form.LISTE_Prenoms, rule, false);
        })) {
        dialogs.Erreur_Rapport(QStringLiteral("MODULE=UNIT1 : LIGNE=1030") + kTwoLines + *failure);
    }
    EXTRAIRE(form);
}

void AjouterunmarqueurdedateVille1(TForm1 &form)
{
    addMarker(form, form.LISTE_Villes, QStringLiteral("Ajouter une Nouvelle Ville ?"),
              QStringLiteral("Expression régulière admise (si accents)"));
}

void AjouterunNOMPrnom1(TForm1 &form)
{
    addMarker(form, form.LISTE_NomPrenom, QStringLiteral("AJOUTER UN NOM QUI EST AUSSI UN PRENOM"),
              QStringLiteral("Par exemple : ANDRE, MICHEL, NICOLAS ...") + kTwoLines
                  + QStringLiteral("Expressions régulières autorisées, ex: ANDR\\D ou NIC[H]?OLAS") + kTwoLines
                  + QStringLiteral("NOM/PRENOM : "));
}

void ExcluredesCivilits1(TForm1 &form)
{
    QString value;
    if (!askEntry(form, form.LISTE_CIV_EXCLUSION, QStringLiteral("Exclure des Civilités ?"),
                  QStringLiteral("Civilité :"), value))
        return;
    AddToListe(form.dialogs(), form.LISTE_CIV_EXCLUSION, value, true);
    EXTRAIRE(form);
    // The letter is analysed again without the excluded civility.
    JvFileListBox1Click(form);
}

void Ignorertoutesleslignesquicommencentpar1(TForm1 &form)
{
    addLine(form, form.LISTE_LIGNES_SUPPRIMER, QStringLiteral("Supprimer toute ligne qui cmmence par ..."),
            QStringLiteral("2570\r\nprocedure TForm1.Ignorertoutesleslignesquicommencentpar1Click\r\n"));
}

void IgnorertoutcequisetrouveSOUScetteligne1(TForm1 &form)
{
    addLine(form, form.LISTE_LIGNES_COUPEPIED, QStringLiteral("Supprimer tout ce qui se trouve sous cette ligne ..."),
            QStringLiteral("2562\r\nprocedure TForm1.IgnorertoutcequisetrouveSOUScetteligne1Click\r\n"));
}

void Supprimertouslesespacesdelaslection1(TForm1 &form)
{
    const bool inDocument = documentHasFocus(form);
    bool rewritten = false;
    rewriteSelection(form, [&rewritten](const QString &raw) {
        rewritten = true;
        return withoutInnerBlanks(raw);
    });
    if (rewritten && inDocument)
        DOC_Save(form);
}

void MettrelaslectionenMaj1(TForm1 &form)
{
    rewriteSelection(form, [](const QString &raw) { return text::upperAZ(raw); });
}

} // namespace velmora
