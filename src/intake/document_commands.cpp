/*
 * Implements the commands behind the main window's document list and its file panel: refreshing
 * and counting the letters, deleting, renaming, purging, filtering by mask, switching between RTF
 * and PDF, choosing the working and archive folders, handling drops and opening files or folders
 * through the shell. Each command works on the form's DocumentList JvFileListBox1 and the folder
 * paths in form.DOSSIER. FileListBox_UPDATE is the hub that deletion and the panel's close button
 * lead to: it re-reads the folder, restores the position remembered in the list's tag, then hands
 * over to the document step or to noDocumentLeft. Several commands run inside guarded, so a thrown
 * VelmoraError becomes a warning or error report instead of leaving the handler.
 */
#include "intake/document_commands.h"

#include "form/unit1.h"
#include "filing/safe_name.h"
#include "intake/chargement.h"
#include "intake/cycle.h"
#include "support/clock.h"
#include "support/guard.h"
#include "support/shell.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_file.h"
#include "support/tk32_ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

// The settings section under which both folder keys, CHEMIN_RTF and CHEMIN_ARCHIVES, are read and
// written.
const QString kFichiers = QStringLiteral("FICHIERS");

bool isFolder(const QString &path)
{
    // An empty field counts as no folder before the file system is asked.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// The extension of the current mask, with its dot (".rtf", ".PDF").
QString maskExtension(const QString &mask)
{
    // Example: "*2024*.rtf" has its last dot at 6, so ".rtf" is returned; a mask with no dot gives
    // an empty extension.
    const qsizetype dot = mask.lastIndexOf(u'.');
    return dot < 0 ? QString() : mask.mid(dot);
}

// The list of the main window of that name, letter case ignored.
Liste *namedList(TForm1 &form, const QString &name)
{
    // A linear scan of the window's components: the first name that matches and is a Liste wins,
    // and a matching component of another kind is skipped.
    for (const QString &component : form.componentNames()) {
        if (component.compare(name, Qt::CaseInsensitive) == 0) {
            if (auto *list = form.componentAs<Liste>(component))
                return list;
        }
    }
    return nullptr;
}

// Replaced in memory; the next settings save writes the list's file.
void replaceNamedList(TForm1 &form, const QString &name, const QString &file, const QString &failureTag)
{
    Liste *list = namedList(form, name);
    if (!list)
        return;
    // The confirmation shows the list's name; a refusal leaves the list as it was.
    if (!form.dialogs().Msg_Confirme(name, MsgKind::Confirmation))
        return;
    // A file that cannot be opened throws inside guarded, so the warning below shows the tag and
    // the reason, and the list is left unchanged.
    const auto failure = guarded([&] {
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly))
            throw VelmoraError(QStringLiteral("Impossible de lire le fichier %1 : %2").arg(file, source.errorString()));
        // The whole list is replaced, one entry per line, so an empty file empties it; setEntries
        // also drops its selection and current entry.
        list->setEntries(text::splitLines(text::decode(source.readAll()).text));
    });
    if (failure)
        form.dialogs().Msg_Avertissement(failureTag + QStringLiteral("\r\n") + *failure);
}

} // namespace

void FileListBox_UPDATE(TForm1 &form)
{
    DocumentList &list = form.JvFileListBox1;
    const auto failure = guarded([&] {
        // The list is pointed at a new folder only when the field's text differs from the stored
        // one; the re-read below happens every time.
        if (form.DIR_RTF.text() != form.DOSSIER.RTF) {
            form.DOSSIER.RTF = form.DIR_RTF.text();
            list.setFolder(form.DIR_RTF.text());
        }
        list.reread();
        // A position the list no longer reaches wraps to the first entry.
        if (list.tag() >= 0 && list.tag() < list.count())
            list.setCurrentIndex(list.tag());
        else if (list.count() > 0)
            list.setCurrentIndex(0);
        // With an entry selected, the document step runs through the list's click handler; when
        // the folder is empty the form is cleared instead.
        if (list.currentIndex() >= 0)
            JvFileListBox1Click(form);
        else
            noDocumentLeft(form);
        // A tray notice with the new count follows every successful update.
        form.dialogs().Notice_Tray(QStringLiteral("VELMORA: Mise a jour de la liste"),
                                   Dialogs::formatText(QStringLiteral("=> %d messages"),
                                                       {QString::number(list.count())}));
    });
    // Any error in the steps above ends the update early and is reported with this tag.
    if (failure)
        form.dialogs().Erreur_Rapport(
            QStringLiteral("1731\r\nprocedure TForm1.FileListBox_UPDATEExecute(Sender: TObject); \r\n\r\n") + *failure);
}

void Rafraichir1(TForm1 &form)
{
    // Unlike FileListBox_UPDATE, it neither restores the position nor runs the document step.
    form.JvFileListBox1.reread();
}

// Shows the letter count in the digits and the tray title, and the selection's position in the
// first status panel.
void Digits_Affiche(TForm1 &form)
{
    DocumentList &list = form.JvFileListBox1;
    const QString count = QString::number(list.count());
    form.JvgDigits1.setText(count);
    form.TrayIcon1_BalloonTitle.setText(Dialogs::formatText(QStringLiteral("%d fichiers"), {count}));
    // The position of the selected letter; "0/0" once the folder is empty.
    if (list.count() == 0)
        form.StatusBar1_Panel0.setText(QStringLiteral("0/0"));
    else if (list.currentIndex() >= 0)
        form.StatusBar1_Panel0.setText(QStringLiteral("%1/%2").arg(list.currentIndex() + 1).arg(list.count()));
}

// Meant to run once: each call adds another set of connections, so Digits_Affiche would then run
// several times per change.
void followDocumentList(TForm1 &form)
{
    DocumentList &list = form.JvFileListBox1;
    const auto show = [&form] { Digits_Affiche(form); };
    // The form is the context object, so these connections end when the form is destroyed.
    QObject::connect(&list, &QAbstractItemModel::modelReset, &form, show);
    QObject::connect(&list, &QAbstractItemModel::rowsInserted, &form, show);
    QObject::connect(&list, &QAbstractItemModel::rowsRemoved, &form, show);
    QObject::connect(&list, &DocumentList::currentIndexChanged, &form, show);
}

void noDocumentLeft(TForm1 &form)
{
    RAZ(form);
    form.Magic = TMagic();
    form.FILE_PDF.clear();
    form.led_PDF.setLit(false);
    // The view-clearing callback is optional and is skipped when unset.
    if (form.clearDocumentView)
        form.clearDocumentView(form);
    form.Memo_HPRIM.setText(QString());
    form.StatusBar1_Panel1.clear();
    form.StatusBar1_Panel2.clear();
    form.StatusBar1_Panel3.setText(QStringLiteral("Aucun courrier en attente"));
}

void file_DELETE(TForm1 &form)
{
    DocumentList &list = form.JvFileListBox1;
    const auto failure = guarded([&] {
        // The question is asked only while chk_DelConfirm is checked; a refusal returns before
        // anything is deleted or refreshed.
        if (form.chk_DelConfirm.isChecked()
            && !form.dialogs().Msg_Confirme(QStringLiteral("Supprimer ") + list.currentName(), MsgKind::Confirmation))
            return;
        // The tag keeps the deleted entry's position, so the update selects the entry that moved
        // into its place. Example: deleting index 4 of five entries leaves a tag of 4 and a count
        // of 4, which wraps to index 0.
        list.setTag(list.currentIndex());
        DELETE_FileListBox_Filename(form);
        if (form.clearDocumentView)
            form.clearDocumentView(form);
        FileListBox_UPDATE(form);
    });
    if (failure)
        form.dialogs().Erreur_Rapport(QStringLiteral("Erreur suppression : TForm1.file_DELETEExecute : 1750\r\n\r\n")
                                      + *failure);
}

void Renommer1(TForm1 &form)
{
    DocumentList &list = form.JvFileListBox1;
    if (list.currentIndex() < 0)
        return;
    QString value = Fichier_NomCourt(list.currentName());
    if (!form.dialogs().Saisie_Simple(QStringLiteral("RENNOMER FICHIER"), QStringLiteral("Nouveau nom"), value))
        return;
    // The new name stays in the list's folder whatever was typed.
    const QString newName = safeFileName(text::trim(value));
    // A name that sanitizes to nothing ends the rename with no message.
    if (newName.isEmpty())
        return;
    // The file keeps its own extension (an RTF stays an RTF, a PDF a PDF), and its twin of the
    // other kind, found beside it by name, follows it under the same new name.
    const QFileInfo current(list.currentPath());
    const QString folder = withSeparator(current.path());
    // Example: for "Dupont.PDF" the suffix matches "pdf" with case ignored, so the twin is looked
    // for as "Dupont.rtf" in the same folder, whatever its letter case on disk.
    const QString twinExtension = current.suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0
                                      ? QStringLiteral(".rtf")
                                      : QStringLiteral(".pdf");
    const QString twin = resolvePathNoCase(folder + current.completeBaseName() + twinExtension);
    // The twin counts only when it is a file and not the current document itself.
    const bool hasTwin = QFileInfo(twin).isFile() && twin != current.filePath();
    const QString target = folder + newName + u'.' + current.suffix();
    // The twin keeps its own suffix as it is written on disk.
    const QString twinTarget = folder + newName + u'.' + QFileInfo(twin).suffix();
    // Neither moves when either name is taken: the pair stays a pair and no file is replaced.
    for (const QString &taken : hasTwin ? QStringList{target, twinTarget} : QStringList{target}) {
        const QString existing = resolvePathNoCase(taken);
        // A name held only by the document or its twin, as in a change of letter case only, is not
        // a conflict.
        if (QFileInfo::exists(existing) && existing != current.filePath() && existing != twin) {
            form.dialogs().Msg_Avertissement(QStringLiteral("Le fichier ") + QDir::toNativeSeparators(existing)
                                             + QStringLiteral(" existe déjà."));
            return;
        }
    }
    // The position is taken before the rename so that the re-read below can select the same place
    // again.
    const int position = list.currentIndex();
    // The main file moves first; if that fails, neither file has moved.
    if (!QFile::rename(current.filePath(), target)) {
        form.dialogs().Msg_Avertissement(QStringLiteral("Impossible de renommer ")
                                         + QDir::toNativeSeparators(current.filePath()));
        return;
    }
    // The letter on screen is the same letter under its new name.
    if (form.cycle.loadedLetter == current.filePath())
        form.cycle.loadedLetter = target;
    // A failed twin rename only warns, because the main file has already been renamed.
    if (hasTwin && !QFile::rename(twin, twinTarget))
        form.dialogs().Msg_Avertissement(QStringLiteral("Impossible de renommer ") + QDir::toNativeSeparators(twin));
    list.reread();
    // Example: position 3 with three entries after the re-read gives min(3, 2) = 2; an empty list
    // gives -1, meaning no selection.
    list.setCurrentIndex(std::min(position, list.count() - 1));
}

void RTF_Purger(TForm1 &form)
{
    DocumentList &list = form.JvFileListBox1;
    const QString nonConforming = QStringLiteral("!*.*");
    list.setMask(nonConforming);
    // The count in the question is taken under the "!*.*" mask, and the same rows are then
    // deleted.
    if (list.count() > 0
        && form.dialogs().Msg_Confirme(
            Dialogs::formatText(QStringLiteral("Supprimer tous les %d documents \"%s\" non conformes"),
                                {QString::number(list.count()), nonConforming}),
            MsgKind::Confirmation)) {
        // Exactly the files counted in the question, for good (not to the recycle bin).
        for (int row = 0; row < list.count(); ++row)
            QFile::remove(list.path(row));
    }
    // The mask always ends as "*.rtf", whether or not the user confirmed, even if a PDF mask was
    // set before.
    list.setMask(QStringLiteral("*.rtf"));
}

void Edit_MASKChange(TForm1 &form)
{
    DocumentList &list = form.JvFileListBox1;
    // Example: the filter "2024_" with the mask "*.rtf" gives "*2024_*.rtf"; the extension comes
    // from the current mask, so the RTF or PDF choice survives typing.
    list.setMask(QStringLiteral("*") + form.Edit_MASK.text() + u'*' + maskExtension(list.mask()));
}

void PANEL_FICHIERSCloseClick(TForm1 &form)
{
    Focus_RTF(form);
    // Clearing the filter widens the list again before the update re-reads it.
    form.Edit_MASK.clear();
    FileListBox_UPDATE(form);
    RAZ(form);
}

void PANEL_FICHIERSMaximizeClick(TForm1 &form)
{
    Focus_RTF(form);
    // The filter becomes the current year followed by an underscore, for the field's change
    // handler to turn into a mask.
    form.Edit_MASK.setText(form.clock().today().toString(QStringLiteral("yyyy_")));
    RAZ(form);
}

void PANEL_FICHIERSMinimizeClick(TForm1 &form)
{
    Focus_RTF(form);
    // The filter becomes the year and the two-digit month, as "yyyy_MM".
    form.Edit_MASK.setText(form.clock().today().toString(QStringLiteral("yyyy_MM")));
    RAZ(form);
}

void PANEL_FICHIERSHelpClick(TForm1 &form)
{
    Focus_RTF(form);
    form.dialogs().Msg_Info(QStringLiteral(" x = Voir tout\r\n[_] = L'année\r\n- = Le mois"));
    RAZ(form);
}

void TabSet1Change(TForm1 &form, int tab)
{
    DocumentList &list = form.JvFileListBox1;
    // The short name of the selection is kept so that its twin of the other kind can be selected
    // after the switch.
    const QString shortName = list.currentIndex() >= 0 ? Fichier_NomCourt(list.currentName()) : QString();
    QString mask = list.mask();
    // Tab 0 shows RTF files and any other tab PDF files; the swap ignores letter case, so "*.pdf"
    // becomes "*.RTF".
    if (tab == 0)
        mask.replace(QStringLiteral("PDF"), QStringLiteral("RTF"), Qt::CaseInsensitive);
    else
        mask.replace(QStringLiteral("RTF"), QStringLiteral("PDF"), Qt::CaseInsensitive);
    form.TabSet1 = tab;
    list.setMask(mask);
    if (shortName.isEmpty())
        return;
    for (int row = 0; row < list.count(); ++row) {
        // The first entry whose name starts with the short name is selected; with no match, the
        // selection is left as the new mask left it.
        if (list.name(row).startsWith(shortName, Qt::CaseInsensitive)) {
            list.setCurrentIndex(row);
            break;
        }
    }
}

void DIR_RTFChange(TForm1 &form)
{
    const QString typed = form.DIR_RTF.text();
    // Runs on each change of the text, so only a typed path that is an existing folder takes
    // effect; nothing is written to the settings here.
    if (!isFolder(typed))
        return;
    form.JvFileListBox1.setFolder(typed);
    form.DOSSIER.RTF = typed;
}

void DIR_RTFExit(TForm1 &form)
{
    const auto failure = guarded([&] {
        // The separator is added before the check, and the path is stored even when the folder
        // does not exist.
        form.DOSSIER.RTF = withSeparator(form.DIR_RTF.text());
        if (!isFolder(form.DOSSIER.RTF)) {
            form.dialogs().Msg_Avertissement(QStringLiteral("Le dossier ") + form.DOSSIER.RTF
                                             + QStringLiteral(" n'existe pas !"));
            return;
        }
        form.JvFileListBox1.setFolder(form.DOSSIER.RTF);
        // Another working folder that exists is chosen: filing may go on from it. (The settings
        // load's own fallback, the application folder, is no choice.)
        if (form.DOSSIER.RTF != withSeparator(Prog_Folder()))
            form.cycle.workingFolderProblem.clear();
        // The lists folder is reset to LISTES under the application folder on every exit from the
        // field.
        form.DOSSIER.Listes = Prog_Folder() + QStringLiteral("LISTES/");
        // Writing what a read already gives would only create or rewrite the settings file.
        const QString key = QStringLiteral("CHEMIN_RTF");
        if (Ini_ReadString(kFichiers, key, Prog_Folder(), form.FICHIER_INI) != form.DOSSIER.RTF)
            Ini_WriteString(kFichiers, key, form.DOSSIER.RTF, form.FICHIER_INI);
    });
    if (failure)
        form.dialogs().Erreur_Rapport(QStringLiteral("4258 ;  TForm1.DIR_RTFExit => ") + *failure
                                      + QStringLiteral("\r\n\r\n") + form.DOSSIER.RTF);
}

void DIR_RTFButtonClick(TForm1 &form)
{
    // The dialog opens on the current working folder when it exists, otherwise on the application
    // folder.
    const QString start = isFolder(form.DOSSIER.RTF) ? form.DOSSIER.RTF : Prog_Folder();
    const QString chosen =
        form.dialogs().chooseFolder(QStringLiteral("DOSSIER DE TRAVAIL :  Lecture des Fichiers RTF / PDF (OCR)"), start);
    if (!chosen.isEmpty())
        form.DIR_RTF.setText(chosen);
    // Runs even when the dialog was cancelled, so the field's current text is checked and stored
    // again.
    DIR_RTFExit(form);
}

void DIR_RTFMouseDown(TForm1 &form, bool leftButton)
{
    // Only a button other than the left one toggles the drag mode, and the user is told the new
    // state.
    if (leftButton)
        return;
    if (form.DIR_RTF_DragAutomatic.value()) {
        form.DIR_RTF_DragAutomatic.setValue(false);
        form.dialogs().Msg_Info(QStringLiteral("Drag and drop désactivé\r\n\r\nSaisie manuelle"));
    } else {
        form.DIR_RTF_DragAutomatic.setValue(true);
        form.dialogs().Msg_Info(QStringLiteral("Drag and drop activé\r\n\r\nDéposez un dossier ici"));
    }
}

void DIR_DATAExit(TForm1 &form)
{
    // Not checked here: the next settings load or patient folder creates it.
    form.DOSSIER.Archives = withSeparator(form.DIR_DATA.text());
    // Written on every exit from the field, even when unchanged.
    Ini_WriteString(kFichiers, QStringLiteral("CHEMIN_ARCHIVES"), form.DOSSIER.Archives, form.FICHIER_INI);
}

void DIR_DATAButtonClick(TForm1 &form)
{
    // The dialog always opens on the application folder.
    const QString chosen = form.dialogs().chooseFolder(
        QStringLiteral("Dossier dans lequel le programme va ranger les PDF après l'analyse"), Prog_Folder());
    if (!chosen.isEmpty())
        form.DIR_DATA.setText(chosen);
    DIR_DATAExit(form);
}

void JvDragDrop1Drop(TForm1 &form, const QStringList &files)
{
    if (files.isEmpty())
        return;
    const QFileInfo dropped(files.first());
    // A dropped RTF makes its folder the working folder and clears any recorded folder problem.
    if (dropped.suffix().compare(QStringLiteral("rtf"), Qt::CaseInsensitive) == 0) {
        // Not written to the settings here: the next settings save does it.
        form.DOSSIER.RTF = withSeparator(dropped.absolutePath());
        form.DIR_RTF.setText(form.DOSSIER.RTF);
        form.JvFileListBox1.setFolder(form.DOSSIER.RTF);
        form.cycle.workingFolderProblem.clear();
        return;
    }
    const QString name = Fichier_NomCourt(dropped.filePath());
    // Other files replace the list whose name they carry when that name starts with "VALEUR_" or
    // "LISTE_" (letter case counts); any other file is ignored.
    if (name.startsWith(QStringLiteral("VALEUR_")))
        replaceNamedList(form, name, dropped.filePath(), QStringLiteral("1220 JvDragDrop1Drop ValueListEditor"));
    else if (name.startsWith(QStringLiteral("LISTE_")))
        replaceNamedList(form, name, dropped.filePath(), QStringLiteral("1230 JvDragDrop1Drop listbox"));
}

namespace {

// The explore and open commands say so when the desktop could not open what they asked for,
// instead of leaving the user to wonder.
void explore(TForm1 &form, const QString &folder)
{
    reportLaunchFailure(form.dialogs(), Shell_OuvrirDossier(form.shell(), folder), LaunchTarget::Folder, folder);
}

} // namespace

void mnu_FILE_OPEN(TForm1 &form)
{
    // With no selection there is nothing to open.
    if (form.JvFileListBox1.currentIndex() < 0)
        return;
    const QString path = form.JvFileListBox1.currentPath();
    reportLaunchFailure(form.dialogs(), Shell_Ouvrir(form.shell(), path), LaunchTarget::Document, path);
}

void Explore_RTF(TForm1 &form)
{
    explore(form, form.DOSSIER.RTF);
}

void ExplorereldossierHPRIM1(TForm1 &form)
{
    explore(form, form.DOSSIER.Hprim);
}

void Explorerledossierdesarchives1(TForm1 &form)
{
    explore(form, form.DOSSIER.Archives);
}

void ExplorerlesListes1(TForm1 &form)
{
    explore(form, form.DOSSIER.Listes);
}

void ExplorerledosseirdelAPplication1(TForm1 &form)
{
    explore(form, Prog_Folder());
}

void Enregistrersous1(TForm1 &form)
{
    DocumentList &list = form.JvFileListBox1;
    if (list.currentIndex() < 0)
        return;
    const QString source = list.currentPath();
    const QString target = form.dialogs().chooseSaveFile(QStringLiteral("Enregistrer sous"), source,
                                                         QStringLiteral("RTF|*.rtf|Tous|*.*"));
    // The chooser asked before replacing a file; the document itself is never copied onto itself.
    if (target.isEmpty()
        || QFileInfo(target).absoluteFilePath().compare(QFileInfo(source).absoluteFilePath(), Qt::CaseInsensitive) == 0)
        return;
    if (!Fichier_Copier(source, target)) {
        form.dialogs().Msg_Avertissement(QStringLiteral("Echec de la copie\r\n\r\n") + source + QStringLiteral("\r\n")
                                         + target);
        return;
    }
    // A copy made beside the documents shows in the list at once.
    if (QFileInfo(target).absolutePath() == QFileInfo(source).absolutePath())
        Rafraichir1(form);
}

} // namespace velmora
