/*
 * Keeps a table that maps long titles to short titles and a list of short titles excluded from
 * HPRIM filing, and registers the menu actions that edit them. Lookups read VALEUR_TITRES_COURTS
 * by key, and exclusion is an exact-case match against LISTE_TIT_EXCLUSION. btn_SaveTitreCourt
 * takes both titles from the two combo boxes and asks before it overwrites a non-empty short
 * title. The other actions add to the exclusion list, tidy the combo or sort the table.
 */
#include "filing/titres_courts.h"

#include "form/unit1.h"
#include "lists/tk32_listes.h"
#include "support/tk32_dialogs.h"

namespace velmora {

namespace {

// Windows colour value of the grey the button takes once pressed (red, green and blue 128).
constexpr int kGrey = 8421504;

SizeValue *buttonColor(TForm1 &form)
{
    return &form.btn_SaveTitreCourt_Color;
}

} // namespace

QString titreCourtPour(const TForm1 &form, const QString &titre)
{
    // findKey gives a negative row when the title has no row, so an empty result means the same as
    // a row whose value is empty: no short title.
    const qsizetype row = form.VALEUR_TITRES_COURTS.findKey(titre);
    return row < 0 ? QString() : form.VALEUR_TITRES_COURTS.valueAt(row);
}

bool titreCourtExclu(const TForm1 &form, const QString &titreCourt)
{
    return form.LISTE_TIT_EXCLUSION.entries().contains(titreCourt, Qt::CaseSensitive);
}

void btn_SaveTitreCourt(TForm1 &form)
{
    // The button turns grey before any check, so it greys even when the save is refused or
    // cancelled below.
    if (SizeValue *color = buttonColor(form))
        color->setValue(kGrey);
    Dialogs &dialogs = form.dialogs();
    const QString titre = form.ComboTITRE.text();
    const QString court = form.COMBO_TitreCourt.text();
    if (court.isEmpty()) {
        // A row without short title would teach nothing and add an empty entry to the list.
        dialogs.Msg_Avertissement(QStringLiteral("Aucun titre court à enregistrer"));
        return;
    }

    ValueList &table = form.VALEUR_TITRES_COURTS;
    const qsizetype row = table.findKey(titre);
    // A row that exists but holds an empty value is not treated as a replacement: it falls through
    // to setValue with no confirmation, like a new title.
    if (row >= 0 && !table.valueAt(row).isEmpty()) {
        if (!dialogs.Msg_Confirme(QStringLiteral("Remplacer le titre court : ") + table.valueAt(row)
                                      + QStringLiteral("\r\n\r\nPar : ") + court,
                                  MsgKind::Confirmation))
            return;
        // The row keeps its long title as first written.
        table.replace(row, table.keyAt(row) + u'=' + court);
        dialogs.Notice_Tray(QStringLiteral("Titre court : ") + court, QStringLiteral("Remplacé"));
        return;
    }
    // Only this path adds the short title to the combo, so it can be picked for later letters.
    table.setValue(titre, court);
    AddToCombo(dialogs, form.COMBO_TitreCourt, court, true);
    dialogs.Notice_Tray(QStringLiteral("Titre court : ") + court, QStringLiteral("ajouté"));
}

void ExclurecetitredelasauvegardeHPRIMPDFseul1(TForm1 &form)
{
    QString value = form.COMBO_TitreCourt.text();
    // value starts as the current short title and is handed to Saisie_Simple; the list gets an
    // entry only when the call returns true.
    if (form.dialogs().Saisie_Simple(QStringLiteral("Ajouter ce Titre court à la liste des exclusions HPR ?"),
                                     QStringLiteral("Exclure :"), value))
        AddToListe(form.dialogs(), form.LISTE_TIT_EXCLUSION, value, true);
}

void Organiser1(TForm1 &form)
{
    Combo_DEDOUBLONNE(form.dialogs(), form.COMBO_TitreCourt, true);
}

void rierTitreCourts1(TForm1 &form)
{
    Valeurs_SORTVALUES(form.VALEUR_TITRES_COURTS);
}

void registerShortTitleActions(TForm1 &form)
{
    form.addAction(QStringLiteral("btn_SaveTitreCourt"), btn_SaveTitreCourt);
    form.addAction(QStringLiteral("ExclurecetitredelasauvegardeHPRIMPDFseul1"), ExclurecetitredelasauvegardeHPRIMPDFseul1);
    form.addAction(QStringLiteral("Organiser1"), Organiser1);
    form.addAction(QStringLiteral("rierTitreCourts1"), rierTitreCourts1);
    // itreCourt1 has no handler of its own: it moves keyboard focus to the short-title combo,
    // found by its object name.
    form.addAction(QStringLiteral("itreCourt1"), [](TForm1 &f) { requestFocus(f, f.COMBO_TitreCourt.objectName()); });
}

} // namespace velmora
