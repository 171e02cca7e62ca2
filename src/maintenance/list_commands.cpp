/*
 * Carries out the commands of the list pages on the main window's Liste controls. Each pop-up
 * command finds the list named by the focused control and changes it through onFocusedList, which
 * compares the entries before and after the change and, for the four lists the assistant reads,
 * reruns EXTRAIRE. Changes made on all entries at once go through transformFocusedList, which
 * passes only the new entries to acceptEntries and puts the old entries back when they are
 * refused. The whole-window sort, the backup copy of the lists folder and the handlers of the list
 * pages' fields work on the form's members and on the MaintenanceState returned by maintenanceOf.
 */
#include "maintenance/list_commands.h"

#include "form/unit1.h"
#include "intake/chargement.h"
#include "lists/tk32_listes.h"
#include "maintenance/entry_check.h"
#include "maintenance/maintenance_state.h"
#include "support/guard.h"
#include "support/shell.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_file.h"
#include "support/tk32_ini.h"

#include <QDir>

namespace velmora {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTwoLines = QStringLiteral("\r\n\r\n");
// A line of forty '=' characters that frames the parts of the confirmation messages.
const QString kRuler = QString(40, u'=');

// Rebuilds the assistant's lists only for the four lists that feedsAssistant names. Changes to any
// other list leave the assistant untouched.
void afterChange(TForm1 &form, const Liste &list)
{
    if (feedsAssistant(form, list))
        EXTRAIRE(form);
}

// Runs `change` on the focused list; a change of its entries rebuilds the assistant's lists.
template <typename Change>
void onFocusedList(TForm1 &form, Change &&change)
{
    Liste *list = focusedList(form);
    if (!list)
        return;
    // The entries are copied before the change. A command that leaves them as they were does not
    // trigger EXTRAIRE: a dialog that was declined, no selection, or nothing to remove.
    const QStringList before = list->entries();
    change(*list);
    if (list->entries() != before)
        afterChange(form, *list);
}

// A change made on every entry at once (upper case, capitals, dots) is taken back when it leaves
// an entry that no longer works as a pattern.
template <typename Change>
void transformFocusedList(TForm1 &form, Change &&change)
{
    onFocusedList(form, [&](Liste &list) {
        // This inner copy is the one put back on refusal. The outer copy in onFocusedList then
        // equals the entries again, so a refused transform does not rebuild the assistant either.
        const QStringList before = list.entries();
        change(list);
        QStringList changed;
        // Only entries missing from the old list are checked. For example, old {"m.", "DR"}
        // upper-cased to {"M.", "DR"} gives changed = {"M."}; "DR" was already there and is not
        // checked again. The comparison is case-sensitive.
        for (const QString &entry : list.entries()) {
            if (!before.contains(entry))
                changed.append(entry);
        }
        // On refusal the whole list goes back to its previous entries, not only the refused ones.
        if (!acceptEntries(form, list, changed, QStringLiteral("La liste n'est pas modifiée.")))
            list.setEntries(before);
    });
}

// Strips a leading "LISTE_" for display: "LISTE_Villes" gives "Villes". Any other name is returned
// unchanged.
QString withoutListePrefix(const QString &name)
{
    const QString prefix = QStringLiteral("LISTE_");
    return name.startsWith(prefix) ? name.mid(prefix.size()) : name;
}

// The form's own settings file, or Ini_UserFile() when the form has none set.
QString settingsFile(const TForm1 &form)
{
    return form.FICHIER_INI.isEmpty() ? Ini_UserFile() : form.FICHIER_INI;
}

// The candidate lists whose order is their meaning (dates oldest or newest first, the PDF copies
// newest first) keep it: sorted by length, the first entry would no longer be the date the date
// menus give.
bool keepsItsOrder(TForm1 &form, const Liste &list)
{
    // The match is by address, so only these three form members are excluded, whatever the names
    // of other lists.
    return &list == &form.LISTBOX_DDN || &list == &form.ListBox_DATE || &list == &form.ListBox_PDF;
}

} // namespace

QString listsFolderOf(const TForm1 &form)
{
    return form.DOSSIER.Listes.isEmpty() ? Prog_Folder() + QStringLiteral("LISTES/") : form.DOSSIER.Listes;
}

// The focused control's text is used as a component name. Only names beginning with "LISTE_" are
// looked up, so the candidate list boxes and the MAGIC_ lists are never the target. Callers must
// handle nullptr, which comes back both for other names and when componentAs finds no Liste.
Liste *focusedList(TForm1 &form)
{
    const QString name = form.ActiveControl.text();
    if (!name.startsWith(QStringLiteral("LISTE_")))
        return nullptr;
    return form.componentAs<Liste>(name);
}

bool feedsAssistant(TForm1 &form, const Liste &list)
{
    // The match is by address against the four form members whose entries EXTRAIRE reads.
    return &list == &form.LISTE_CIVILITES || &list == &form.LISTE_CIV_EXCLUSION || &list == &form.LISTE_Prenoms
           || &list == &form.LISTE_Villes;
}

void Ouvrir1(TForm1 &form)
{
    // Opens the focused list's file in the shell. The path is built by listFilePath from the lists
    // folder and the list's name.
    if (Liste *list = focusedList(form))
        Shell_Ouvrir(form.shell(), listFilePath(listsFolderOf(form), list->name()));
}

void mnu_ListeEDIT(TForm1 &form)
{
    onFocusedList(form, [&form](Liste &list) {
        // A negative index means no entry is current, and nothing is asked.
        const int current = list.currentIndex();
        if (current < 0)
            return;
        const QString entry = list.at(current);
        // The dialog starts from the current entry's text. Cancelling it leaves the list
        // unchanged.
        QString value = entry;
        if (!form.dialogs().Saisie_Texte(QStringLiteral("MODIFICATION DE LA LISTE DES : \"%1\"")
                                             .arg(withoutListePrefix(list.name())),
                                         QStringLiteral("Entrez une nouvelle valeur pour \"%1\"").arg(entry), value))
            return;
        // The edited value is checked the same way as the new entries of a transform. If it is
        // refused, the entry keeps its old text.
        if (!acceptEntries(form, list, {value}, QStringLiteral("L'entrée n'est pas modifiée.")))
            return;
        // If the value equals the old entry, onFocusedList sees no change and EXTRAIRE does not
        // run.
        list.replace(current, value);
    });
}

void Supprimer1(TForm1 &form)
{
    // With nothing selected the entries stay equal, so the assistant is not rebuilt.
    onFocusedList(form, [](Liste &list) { list.removeSelected(); });
}

void Purger1(TForm1 &form)
{
    onFocusedList(form, [&form](Liste &list) {
        if (form.dialogs().Msg_Confirme(QStringLiteral("Purger ?"), MsgKind::Confirmation))
            list.clear();
    });
}

void Rier1(TForm1 &form)
{
    // The entries are compared as ordered lists, so a reorder caused by sorted mode counts as a
    // change for a list that feeds the assistant.
    onFocusedList(form, [](Liste &list) { list.setSorted(true); });
}

void mnu_TriTaille(TForm1 &form)
{
    onFocusedList(form, [](Liste &list) {
        // Sorted mode is turned off before Liste_SORTSIZE, so the length order is the one kept.
        list.setSorted(false);
        Liste_SORTSIZE(list);
    });
}

void Ddoublonner1(TForm1 &form)
{
    onFocusedList(form, [&form](Liste &list) { Liste_DEDOUBLONNE(form.dialogs(), list, true); });
}

void Majusculiser1(TForm1 &form)
{
    transformFocusedList(form, [&form](Liste &list) { Liste_UPPERCASE(form.dialogs(), list); });
}

void Capitaliser1(TForm1 &form)
{
    transformFocusedList(form, [&form](Liste &list) { Liste_CAPITALIZE(form.dialogs(), list, false); });
}

void Filtrer1(TForm1 &form)
{
    transformFocusedList(form, [&form](Liste &list) {
        // Once the dots are removed, entries that differed only by dots can become equal, so the
        // dedup runs after the dot removal.
        Liste_KillDOT(form.dialogs(), list);
        Liste_DEDOUBLONNE(form.dialogs(), list, false);
    });
}

void DoublePrnoniser1(TForm1 &form)
{
    onFocusedList(form, [&form](Liste &list) {
        Dialogs &dialogs = form.dialogs();
        const QString warning =
            list.name() + kTwoLines + kRuler + kTwoLines
            + QStringLiteral("ATTENTION : Cette manipulation exige une bonne maitrise de la syntaxe des expressions "
                             "régulières")
            + kTwoLines + QStringLiteral("Ce qui n'est pas très compliqué mais assez rigoureux") + kTwoLines
            + QStringLiteral("L'utilisation des expressions régulières facilite grandement le travail de recherche")
            + kCrLf
            + QStringLiteral("En évitant d'écrire toutes les formes orthographiques possibles d'une même expression")
            + kTwoLines + kRuler + kTwoLines + QStringLiteral("VOULEZ VOUS CONTINUER ? ");
        if (!dialogs.Msg_Confirme(warning, MsgKind::Warning))
            return;
        // The search field starts from the text of the current entry. An empty search, or a
        // cancelled dialog, stops the command.
        QString search = list.currentText();
        if (!dialogs.Saisie_Simple(QStringLiteral("ETAPE 1 : RECHERCHER"),
                                   QStringLiteral("Entrez le(s) caractère(s) à Remplacer"), search)
            || search.isEmpty())
            return;
        // A single character is proposed as a character class: "e" gives "[e]". A longer search is
        // proposed unchanged as its own replacement.
        QString replacement = search.size() == 1 ? u'[' + search + u']' : search;
        if (!dialogs.Saisie_Simple(QStringLiteral("ETAPE 2 : REMPLACER"),
                                   QStringLiteral("Entrez l'Expression Régulière qui doit remplacer toutes les "
                                                  "occurences de ")
                                       + search,
                                   replacement))
            return;
        if (!dialogs.Msg_Confirme(QStringLiteral("Dans la liste ") + list.name() + kTwoLines + kRuler + kTwoLines
                                      + QStringLiteral("Efectuer le Remplacement ?") + kTwoLines + search
                                      + QStringLiteral(" / ") + replacement,
                                  MsgKind::Confirmation))
            return;
        // The new entries are computed without touching the list, so acceptEntries can check them
        // first. The whole replaced list is checked, not only the entries that changed.
        const QStringList replaced = replacedInEntries(list.entries(), search, replacement);
        if (!acceptEntries(form, list, replaced, QStringLiteral("Le remplacement n'est pas effectué.")))
            return;
        // guarded returns the failure text when the block throws. Entries already set before a
        // failure in the dedup stay set, and onFocusedList still compares them afterwards.
        if (const auto failure = guarded([&] {
                list.setEntries(replaced);
                Liste_DEDOUBLONNE(dialogs, list, false);
            })) {
            dialogs.Erreur_Rapport(QStringLiteral("LISTE_KillDOT\r\r") + *failure);
        }
    });
}

void Rechargerlaliste1(TForm1 &form)
{
    onFocusedList(form, [&form](Liste &list) {
        // A false result is reported as the list having no file yet. The entries stay as they are.
        if (!ReloadListe(listsFolderOf(form), list)) {
            form.dialogs().Msg_Info(QStringLiteral("La liste %1 n'a pas encore de fichier : elle reste telle quelle.")
                                        .arg(list.name()));
        }
    });
}

void Enregistrerlaconfiguration1(TForm1 &form)
{
    // Saves only the focused list. The entries do not change, so nothing is rebuilt.
    if (Liste *list = focusedList(form))
        SaveListe(listsFolderOf(form), *list);
}

void riertoutesleslistes1(TForm1 &form)
{
    const QString question =
        QStringLiteral("Le tri des listes par ordre décroissant de taille, permet de traiter en priorité les ITEMS les "
                       "plus longs")
        + kTwoLines + QStringLiteral("Ce qui peut être très utile lorsqu'ils possèdent un début commun") + kTwoLines
        + QStringLiteral("Par exemple: \"Centre Hospitalier de BREST\" sera traité avant \"Centre Hospitalier\"")
        + kTwoLines + kRuler + kCrLf + QStringLiteral("Voulez vous continuer ?");
    if (!form.dialogs().Msg_Confirme(question, MsgKind::Confirmation))
        return;
    MaintenanceState &state = maintenanceOf(form);
    // Every list box of the window, in component order: the reference lists and the assistant's.
    QList<Liste *> lists;
    for (QObject *child : form.children()) {
        auto *list = qobject_cast<Liste *>(child);
        // qobject_cast also accepts subclasses. The exact metaObject test keeps only plain Liste
        // instances, and the date, PDF and MAGIC_ lists are skipped so they keep their order.
        if (list && list->metaObject() == &Liste::staticMetaObject && !keepsItsOrder(form, *list)
            && !list->name().startsWith(QStringLiteral("MAGIC_")))
            lists.append(list);
    }
    // The gauge is reset to 0 and shown before the first sort. HideGauge hides it again however
    // the function is left.
    state.Gauge1.setValue(0);
    state.Gauge1_Visible.setValue(true);
    // The gauge goes away even when a sort fails half-way.
    struct HideGauge
    {
        MaintenanceState &state;
        ~HideGauge() { state.Gauge1_Visible.setValue(false); }
    } hide{state};
    for (qsizetype i = 0; i < lists.size(); ++i) {
        lists[i]->setSorted(false);
        Liste_SORTSIZE(*lists[i]);
        // The gauge shows the share of lists done: with 3 lists it reads 33, 66 and then 100. When
        // no list qualifies the loop never runs, so the division never sees zero.
        state.Gauge1.setValue(int((i + 1) * 100 / lists.size()));
    }
}

void Faireuencopiedesauvegardedeslistes1(TForm1 &form)
{
    Dialogs &dialogs = form.dialogs();
    const QString ini = settingsFile(form);
    // The last backup folder is read from the BACKUP key of section FICHIERS, falling back to the
    // application folder. It is offered as the dialog's starting folder.
    form.DOSSIER.Backup = Ini_ReadString(QStringLiteral("FICHIERS"), QStringLiteral("BACKUP"), Prog_Folder(), ini);
    const QString chosen =
        dialogs.chooseFolder(QStringLiteral("CHOISISSEZ UN DOSSIER POUR LA SAUVEGARDE DES LISTES"), form.DOSSIER.Backup);
    // An empty choice means the dialog was cancelled; nothing is written or copied.
    if (chosen.isEmpty()) {
        dialogs.Msg_Info(QStringLiteral("Copie annulée"));
        return;
    }
    // The copies go to the folder that listsBackupFolder derives from the choice. If Dossier_Creer
    // fails, the settings are left unchanged.
    const QString backup = listsBackupFolder(chosen);
    if (!Dossier_Creer(dialogs, backup))
        return;
    // The new folder is stored before copying, so the next backup starts from it even if some
    // copies fail.
    Ini_WriteString(QStringLiteral("FICHIERS"), QStringLiteral("BACKUP"), backup, ini);
    form.DOSSIER.Backup = backup;
    // Only the copies made are counted: a list that could not be copied is named, never reported
    // as saved.
    const QString source = withSeparator(listsFolderOf(form));
    const QString target = withSeparator(backup);
    int copied = 0;
    QStringList failed;
    // Only the *.txt files directly in the lists folder are copied, in name order. Subfolders are
    // not included.
    for (const QString &name : QDir(source).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        if (Fichier_Copier(source + name, target + name))
            ++copied;
        else
            failed.append(name);
    }
    // The count is passed as text to the "%d" slot of Msg_InfoFmt.
    dialogs.Msg_InfoFmt(QStringLiteral("%d listes copiées"), {QString::number(copied)});
    if (!failed.isEmpty()) {
        dialogs.Msg_Avertissement(QStringLiteral("Ces listes n'ont pas pu être copiées dans ")
                                  + QDir::toNativeSeparators(backup) + QStringLiteral(" :") + kTwoLines
                                  + failed.join(kCrLf));
    }
}

void TriertitresLongs1(TForm1 &form)
{
    // Works on the short-title values, not on a Liste, so no assistant rebuild follows.
    Valeurs_SORTKEYS(form.VALEUR_TITRES_COURTS);
}

void LISTE_NOMSExit(TForm1 &form)
{
    // When focus leaves the names list, the name combo's items are replaced by its entries, so the
    // combo offers the names as they were just edited.
    form.COMBONOM.items().setEntries(form.LISTE_NOMS.entries());
}

void cherche_pChange(TForm1 &form)
{
    Liste &prenoms = form.LISTE_Prenoms;
    // A negative result means no entry matched the typed text; the selection and current entry are
    // then left as they were.
    const int found = Liste_FINDPREFIX(prenoms, maintenanceOf(form).cherche_p.text());
    if (found < 0)
        return;
    // The found entry becomes the only selected entry and also the current one.
    prenoms.clearSelection();
    prenoms.setSelected(found, true);
    prenoms.setCurrentIndex(found);
}

void PageControl_listesChange(TForm1 &form)
{
    Liste *first = nullptr;
    // Only three pages have a list whose first entry is made current: 0 for titles, 3 for
    // civilities and 8 for cities. Any other page returns at once.
    switch (maintenanceOf(form).PageControl_listes.value()) {
    case 0:
        first = &form.LISTE_TITRES;
        break;
    case 3:
        first = &form.LISTE_CIVILITES;
        break;
    case 8:
        first = &form.LISTE_Villes;
        break;
    default:
        return;
    }
    // An empty list gets no current index, because index 0 would point at nothing.
    if (!first->isEmpty())
        first->setCurrentIndex(0);
}

} // namespace velmora
