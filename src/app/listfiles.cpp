/*
 * Ties each list, table, drop-down and text area of the main window to a file in the lists folder,
 * as a pair of load and save functions. setUpLists gives them their built-in contents, puts these
 * pairs at the front of the form's settings components, and makes copyListsToCombos run after that
 * pass. INI_GET and INI_SAVE then load and save them together with everything else. The functions
 * capture references to members of the form, so they stay valid only while the form lives.
 */
#include "app/listfiles.h"

#include "form/unit1.h"
#include "lists/tk32_listes.h"
#include "support/tk32_ini.h"

namespace velmora {

namespace {

// The file names the settings save writes are the item names in upper case; an existing file of
// the same name in another letter case is the same file.
QString itemFile(const TForm1 &form, const QString &name)
{
    // For the list named "Liste_Prenoms", the file is "LISTE_PRENOMS" in the lists folder.
    return listFilePath(listsFolder(form), name.toUpper());
}

// Trimmed entries in decreasing length: what a length sort gives.
bool isSortedBySize(const QStringList &entries)
{
    // For {"ABCD","ABC","XYZ"} the result is true. {"AB","ABC"} gives false, and so does " AB",
    // because trimming changes its size. An empty list gives true.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (text::trim(entries[i]).size() != entries[i].size()
            || (i > 0 && entries[i].size() > entries[i - 1].size()))
            return false;
    }
    return true;
}

ListFileItem listeItem(Liste &list)
{
    return {list.name(),
            [&list](TForm1 &form) {
                // The list's name is looked up at each load, so the file follows the name the list
                // has then.
                const std::optional<ListFile> file = readListFile(itemFile(form, list.name()));
                if (!file)
                    return; // no file: the list keeps what it holds, at start its built-in entries
                list.setEntries(file->lines);
                list.setEncoding(file->encoding);
                list.setSorted(false);
                // A length sort turns entries of equal length around. A file already longest first
                // (every file this program saved) is taken as it is, so that equal-length entries
                // keep their order from one start to the next instead of swapping at each start.
                if (!isSortedBySize(list.entries()))
                    Liste_SORTSIZE(list);
                // A file with no lines leaves an empty list with no current index set.
                if (!list.isEmpty())
                    list.setCurrentIndex(0);
            },
            [&list](TForm1 &form) {
                // An empty list leaves its previous file as it was.
                if (list.isEmpty())
                    return;
                // The encoding goes through a local that is given back to the list after the
                // write, so whatever writeListFile leaves in it becomes the list's encoding.
                text::Encoding encoding = list.encoding();
                writeListFile(itemFile(form, list.name()), list.entries(), encoding);
                list.setEncoding(encoding);
            }};
}

ListFileItem tableItem(ValueList &table)
{
    return {table.name(),
            [&table](TForm1 &form) {
                if (const std::optional<ListFile> file = readListFile(itemFile(form, table.name()))) {
                    table.setEntries(file->lines);
                    table.setEncoding(file->encoding);
                }
                // This runs even when there is no file, so the built-in rows are cleaned as well.
                table.removeEmptyKeys();
            },
            [&table](TForm1 &form) {
                // A table whose text is empty leaves its previous file as it was.
                if (table.text().isEmpty())
                    return;
                text::Encoding encoding = table.encoding();
                writeListFile(itemFile(form, table.name()), table.entries(), encoding);
                table.setEncoding(encoding);
            }};
}

ListFileItem comboItem(ComboField &combo)
{
    Liste &items = combo.items();
    // The component is keyed by the combo's object name, but the file is named after its item
    // list.
    return {combo.objectName(),
            [&items](TForm1 &form) {
                if (const std::optional<ListFile> file = readListFile(itemFile(form, items.name()))) {
                    items.setEntries(file->lines);
                    items.setEncoding(file->encoding);
                }
            },
            [&items](TForm1 &form) {
                if (items.isEmpty())
                    return;
                text::Encoding encoding = items.encoding();
                writeListFile(itemFile(form, items.name()), items.entries(), encoding);
                items.setEncoding(encoding);
            }};
}

ListFileItem textAreaItem(TextArea &area)
{
    return {area.objectName(),
            [&area](TForm1 &form) {
                // A text area is keyed by its object name and also filed under it.
                if (const std::optional<ListFile> file = readListFile(itemFile(form, area.objectName()))) {
                    area.setLines(file->lines);
                    area.setEncoding(file->encoding);
                }
            },
            [&area](TForm1 &form) {
                // Always written, even empty, so that clearing the notes sticks.
                text::Encoding encoding = area.encoding();
                writeListFile(itemFile(form, area.objectName()), area.lines(), encoding);
                area.setEncoding(encoding);
            }};
}

} // namespace

QString listsFolder(const TForm1 &form)
{
    // resolveFolders sets DOSSIER.Listes to this same application-folder path, so the fallback and
    // the loaded value agree.
    return form.DOSSIER.Listes.isEmpty() ? Prog_Folder() + QStringLiteral("LISTES/") : form.DOSSIER.Listes;
}

QList<ListFileItem> listFileItems(TForm1 &form)
{
    // A new list is built at each call. Its order is the load and save order, and so it decides
    // where an unguarded failure stops the pass.
    return {
        listeItem(form.LISTE_TITRES),
        tableItem(form.VALEUR_TITRES_COURTS),
        listeItem(form.LISTE_TIT_EXCLUSION),
        listeItem(form.LISTE_CIVILITES),
        listeItem(form.LISTE_CIV_EXCLUSION),
        listeItem(form.LISTE_Prenoms),
        listeItem(form.LISTE_NOMS),
        listeItem(form.LISTE_NomPrenom),
        listeItem(form.LISTE_Villes),
        listeItem(form.LISTE_LM_EXCLUSION),
        listeItem(form.LISTE_LIGNES_SUPPRIMER),
        listeItem(form.LISTE_LIGNES_COUPEPIED),
        comboItem(form.COMBO_PRENOM),
        comboItem(form.COMBO_TitreCourt),
        textAreaItem(form.Memo1),
        textAreaItem(form.Memo2),
        textAreaItem(form.Memo3),
        textAreaItem(form.Memo4),
        textAreaItem(form.Memo5),
        textAreaItem(form.Memo7),
        textAreaItem(form.Memo_HPRIM),
    };
}

void LoadLists(TForm1 &form)
{
    for (const ListFileItem &item : listFileItems(form))
        item.load(form);
}

void SaveLists(TForm1 &form)
{
    for (const ListFileItem &item : listFileItems(form))
        item.save(form);
}

void copyListsToCombos(TForm1 &form)
{
    // The sorted flag is set before the entries are given, for both drop-downs.
    form.ComboTITRE.items().setSorted(true);
    form.ComboTITRE.items().setEntries(form.LISTE_TITRES.entries());
    form.COMBONOM.items().setSorted(true);
    form.COMBONOM.items().setEntries(form.LISTE_NOMS.entries());
}

void setUpLists(TForm1 &form)
{
    // LISTE_NOMS and the exclusion and line lists beyond titles and civilities get no built-in
    // contents here. They hold whatever they had until their files load.
    const auto builtin = [](Liste &list, const QString &fileName) { list.setEntries(builtinEntries(fileName)); };
    builtin(form.LISTE_TITRES, QStringLiteral("LISTE_TITRES.TXT"));
    builtin(form.VALEUR_TITRES_COURTS, QStringLiteral("VALEUR_TITRES_COURTS.TXT"));
    builtin(form.LISTE_TIT_EXCLUSION, QStringLiteral("LISTE_TIT_EXCLUSION.TXT"));
    builtin(form.LISTE_CIVILITES, QStringLiteral("LISTE_CIVILITES.TXT"));
    builtin(form.LISTE_CIV_EXCLUSION, QStringLiteral("LISTE_CIV_EXCLUSION.TXT"));
    builtin(form.LISTE_Prenoms, QStringLiteral("LISTE_PRENOMS.TXT"));
    builtin(form.LISTE_NomPrenom, QStringLiteral("LISTE_NOMPRENOM.TXT"));
    builtin(form.LISTE_Villes, QStringLiteral("LISTE_VILLES.TXT"));
    builtin(form.COMBO_PRENOM.items(), QStringLiteral("COMBO_PRENOM.TXT"));
    builtin(form.COMBO_TitreCourt.items(), QStringLiteral("COMBO_TITRECOURT.TXT"));
    // LISTE_PARTICULES has no list file item, so these entries are never loaded from a file or
    // saved to one.
    form.LISTE_PARTICULES.items().setEntries({QString(), QStringLiteral("DE"), QStringLiteral("DI"),
                                              QStringLiteral("DU"), QStringLiteral("LA"), QStringLiteral("LE"),
                                              QStringLiteral("VAN"), QStringLiteral("VON")});
    copyListsToCombos(form);

    QList<TForm1::SettingsComponent> components;
    for (const ListFileItem &item : listFileItems(form))
        components.append({item.name, item.load, item.save});
    // Prepending makes the list files load and save before any component registered earlier. The
    // hook assignment replaces any afterSettingsComponents set before it.
    form.settingsComponents = components + form.settingsComponents;
    form.afterSettingsComponents = copyListsToCombos;
}

} // namespace velmora
