/*
 * Checks the working-folder list that feeds the intake cycle: its wildcard mask, case-insensitive
 * sorting, and how a reread keeps the current entry and tracks folder changes without reading the
 * folder again. It also covers the commands built on the list: the tag-driven refresh, the filter
 * field and tabs, the caption buttons, delete, rename with the twin file, save-as, purge, the
 * folder fields, dropped files and the explore actions.
 */
#include "filing/filing_fixture.h"
#include "intake/document_commands.h"
#include "form/document_list.h"
#include "support/folder_index.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace velmora;
using namespace velmora::test;

namespace {

// Fixture whose helpers write bare RTF files, with no letter identity, and reach the form's list.
class DocumentListTest : public FilingTest
{
protected:
    // Each file gets the same minimal RTF body, in the working folder "courrier/".
    void addFiles(std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            home.write(QStringLiteral("courrier/") + QString::fromLatin1(name), "{\\rtf1 x}");
    }
    DocumentList &list() { return form->JvFileListBox1; }
};

} // namespace

// Masks match the whole name, ignoring case. "*" spans any run, even an empty one, "?" stands for
// exactly one character, and "[", "]" and "!" are plain characters.
TEST(DocumentListMask, windowsStyleWildcards)
{
    struct Row
    {
        const char *mask;
        const char *name;
        bool matches;
    };
    const Row rows[] = {
        {"*.rtf", "Lettre.RTF", true},      {"*.rtf", "lettre.rtf.pdf", false}, {"*2020_09*.rtf", "x_2020_09_1.rtf", true},
        {"*2020_09*.rtf", "x_2020_1.rtf", false}, {"**.rtf", "a.rtf", true},  {"!*.*", "!mauvais.rtf", true},
        {"!*.*", "bon.rtf", false},         {"a?c.pdf", "ABC.pdf", true},       {"a?c.pdf", "ac.pdf", false},
        {"*[1]*.rtf", "x[1].rtf", true},
    };
    for (const Row &row : rows)
        EXPECT_EQ(DocumentList::matchesMask(QString::fromLatin1(row.mask), QString::fromLatin1(row.name)), row.matches)
            << row.mask << " " << row.name;
}

TEST_F(DocumentListTest, listsMatchingFilesInAlphabeticalOrderIgnoringCase)
{
    // The RTF mask must exclude a folder named like a letter and the PDF. "!" sorts before
    // letters, and case is ignored, so A.RTF comes before b.rtf.
    addFiles({"b.rtf", "A.RTF", "c.pdf", "!x.rtf"});
    QDir().mkpath(home.file("courrier/dossier.rtf"));
    // The model tester warns if the list breaks Qt's item-model rules while rows change.
    QAbstractItemModelTester tester(&list(), QAbstractItemModelTester::FailureReportingMode::Warning);
    showWorkingFolder();
    list().setMask("*.rtf");
    EXPECT_EQ(list().names(), QStringList({"!x.rtf", "A.RTF", "b.rtf"}));

    // Index 2 is b.rtf in the sorted list "!x.rtf", "A.RTF", "b.rtf".
    list().setCurrentIndex(2);
    EXPECT_TRUE(list().isSelected(2));
    EXPECT_EQ(list().currentPath(), working() + "b.rtf");
    addFiles({"a0.rtf"});
    // a0.rtf sorts before b.rtf and shifts it one row down, yet b stays current.
    list().reread(); // the current document stays current
    EXPECT_EQ(list().currentName(), QStringLiteral("b.rtf"));
    list().setCurrentIndex(-1);
    // With no current entry the path is empty, never the folder's own path.
    EXPECT_TRUE(list().currentPath().isEmpty()) << "never the folder itself";
}

// A refresh follows what changed in the folder since the list last looked, in alphabetical
// order, the current letter kept, and without reading the folder again.
TEST_F(DocumentListTest, aRefreshFollowsArrivalsAndDeparturesWithoutReadingTheFolder)
{
    addFiles({"b.rtf", "d.rtf", "x.pdf"});
    showWorkingFolder();
    list().setMask("*.rtf");
    list().setCurrentIndex(1);
    ASSERT_EQ(list().currentName(), QStringLiteral("d.rtf"));
    QAbstractItemModelTester tester(&list(), QAbstractItemModelTester::FailureReportingMode::Warning);
    // Reads done through the folder index so far; the reread below must not add any.
    const quint64 reads = folderindex::readCount();

    // The hidden ".cache.rtf", the PDF and the folder f.rtf must all stay out of the list.
    addFiles({"A.rtf", "c.RTF", "e.pdf", ".cache.rtf"});
    QDir().mkpath(working() + "f.rtf");
    QFile::remove(working() + "b.rtf");
    list().reread();

    EXPECT_EQ(list().names(), QStringList({"A.rtf", "c.RTF", "d.rtf"}));
    EXPECT_EQ(list().currentName(), QStringLiteral("d.rtf"));
    // d moved from row 1 to row 2, after A and c, and is still the selected row.
    EXPECT_TRUE(list().isSelected(2));
    EXPECT_EQ(folderindex::readCount(), reads);

    // The current letter leaves: none is current, as after a full reading.
    QFile::remove(working() + "d.rtf");
    list().reread();
    EXPECT_EQ(list().names(), QStringList({"A.rtf", "c.RTF"}));
    EXPECT_EQ(list().currentIndex(), -1);
}

// FileListBox_UPDATE selects the entry at the list's tag and loads it. It then shows the position
// "index+1/count" in the status bar and reports the count in a dialog.
TEST_F(DocumentListTest, refreshSelectsTheNextDocumentAndWrapsToTheFirst)
{
    for (const char *file : {"a.rtf", "b.rtf", "c.rtf"})
        addLetter(dupont(file));
    showWorkingFolder();
    list().setTag(1);
    FileListBox_UPDATE(*form);
    EXPECT_EQ(list().currentName(), QStringLiteral("b.rtf"));
    EXPECT_EQ(loads, QStringList({"b.rtf"}));
    EXPECT_EQ(form->StatusBar1_Panel0.text(), QStringLiteral("2/3"));
    EXPECT_EQ(dialogs.shown.last().title, QStringLiteral("VELMORA: MISE A JOUR DE LA LISTE"));
    EXPECT_EQ(dialogs.shown.last().text, QStringLiteral("=> 3 messages"));

    // The last entry goes away: the first comes up.
    list().setTag(2);
    QFile::remove(working() + "c.rtf");
    FileListBox_UPDATE(*form);
    EXPECT_EQ(list().currentName(), QStringLiteral("a.rtf"));
    EXPECT_EQ(loads.last(), QStringLiteral("a.rtf"));

    // An empty folder: nothing selected, nothing loaded.
    QFile::remove(working() + "a.rtf");
    QFile::remove(working() + "b.rtf");
    // An empty list: nothing is selected and the load count stays at 2.
    FileListBox_UPDATE(*form);
    EXPECT_EQ(list().currentIndex(), -1);
    EXPECT_EQ(loads.size(), 2);
}

// The filter text is wrapped as "*text*" plus the tab's suffix. Switching tabs changes only the
// suffix and keeps the current entry by base name; matching ignores case, so "X_2020_09_1.pdf"
// still counts.
TEST_F(DocumentListTest, filterTextAndTabs)
{
    addFiles({"x_2020_09_1.rtf", "x_2020_10_1.rtf", "y_2020_09_2.rtf"});
    home.write("courrier/X_2020_09_1.pdf", "%PDF");
    home.write("courrier/y_2020_09_2.pdf", "%PDF");
    showWorkingFolder();
    form->Edit_MASK.setText("2020_09");
    EXPECT_EQ(list().mask(), QStringLiteral("*2020_09*.rtf"));
    EXPECT_EQ(list().names(), QStringList({"x_2020_09_1.rtf", "y_2020_09_2.rtf"}));

    list().setCurrentIndex(1);
    TabSet1Change(*form, 1);
    EXPECT_EQ(list().mask(), QStringLiteral("*2020_09*.PDF"));
    EXPECT_EQ(list().currentName(), QStringLiteral("y_2020_09_2.pdf"));
    TabSet1Change(*form, 0);
    EXPECT_EQ(list().mask(), QStringLiteral("*2020_09*.RTF"));
    EXPECT_EQ(list().currentName(), QStringLiteral("y_2020_09_2.rtf"));

    form->Edit_MASK.clear();
    // An empty filter lists every letter again: all three RTF files.
    EXPECT_EQ(list().count(), 3);
}

TEST_F(DocumentListTest, captionButtonsFilterThenReset)
{
    addLetter(dupont("courrier_2020_09_1.rtf"));
    addLetter(dupont("courrier_2019_01_1.rtf"));
    showWorkingFolder();
    // Fixes the date, since the Maximize and Minimize buttons build their filter from the current
    // year and month.
    clock.set(QDateTime(QDate(2020, 9, 23), QTime(9, 0)));

    // Each button resets the identity fields.
    form->COMBONOM.setText(QStringLiteral("DUPONT"));
    // Maximize filters on the year ("2020_"), Minimize on year and month ("2020_09"); each one
    // empties the identity fields.
    PANEL_FICHIERSMaximizeClick(*form);
    EXPECT_EQ(form->Edit_MASK.text(), QStringLiteral("2020_"));
    EXPECT_EQ(list().count(), 1);
    EXPECT_TRUE(form->COMBONOM.text().isEmpty());
    form->COMBONOM.setText(QStringLiteral("DUPONT"));
    PANEL_FICHIERSMinimizeClick(*form);
    EXPECT_EQ(form->Edit_MASK.text(), QStringLiteral("2020_09"));
    EXPECT_TRUE(form->COMBONOM.text().isEmpty());

    // Close: all files, a refresh that loads the selected document, then the reset last.
    PANEL_FICHIERSCloseClick(*form);
    EXPECT_EQ(list().count(), 2);
    EXPECT_EQ(loads.size(), 1);
    EXPECT_TRUE(form->COMBONOM.text().isEmpty());

    PANEL_FICHIERSHelpClick(*form);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral(" x = Voir tout\r\n[_] = L'année\r\n- = Le mois"));
}

// Delete asks first, then sends only the .rtf to the trash. The PDF twin stays, and the next entry
// becomes current and is loaded.
TEST_F(DocumentListTest, deleteAsksThenTrashesTheRtfOnly)
{
    Letter first = dupont("a.rtf");
    first.pdf = true;
    addLetter(first);
    addLetter(dupont("b.rtf"));
    showWorkingFolder();
    select("a.rtf");

    // Declining the question leaves the file in place.
    dialogs.confirmAnswers = {false};
    file_DELETE(*form);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Supprimer a.rtf"));
    EXPECT_TRUE(home.exists("courrier/a.rtf"));

    dialogs.confirmAnswers = {true};
    file_DELETE(*form);
    EXPECT_EQ(filesIn(working()), QStringList({"a.pdf", "b.rtf"}));
    EXPECT_EQ(list().currentName(), QStringLiteral("b.rtf"));
    EXPECT_EQ(loads, QStringList({"b.rtf"}));

    // A file the trash refuses is reported and the cycle goes on.
    form->chk_DelConfirm.setChecked(false);
    shell.trashSucceeds = false;
    file_DELETE(*form);
    EXPECT_TRUE(dialogs.texts().contains("Echec destruction\r\n\r\n" + working() + "b.rtf"));
    EXPECT_EQ(loads.last(), QStringLiteral("b.rtf"));
}

// A rename gives the typed name the current file's own extension, with its case kept, and renames
// the twin of the other type the same way. A "/" becomes "_". When either target name is taken, a
// warning is shown and nothing is renamed.
TEST_F(DocumentListTest, renameKeepsEachFilesExtensionAndMovesItsTwin)
{
    struct Row
    {
        const char *name;
        QStringList files;
        int tab;
        QString current;
        QString typed;
        QStringList expected;
        bool warned;
    };
    const Row rows[] = {
        {"a letter and its PDF", {"a.rtf", "a.pdf", "z.rtf"}, 0, "a.rtf", "m", {"m.pdf", "m.rtf", "z.rtf"}, false},
        {"the PDF, on the PDF tab", {"a.rtf", "a.pdf"}, 1, "a.pdf", "m", {"m.pdf", "m.rtf"}, false},
        {"names in capitals", {"B.RTF", "B.PDF"}, 0, "B.RTF", "n", {"n.PDF", "n.RTF"}, false},
        {"no twin", {"a.rtf"}, 0, "a.rtf", "m", {"m.rtf"}, false},
        {"a name that would leave the folder", {"a.rtf"}, 0, "a.rtf", "../dehors", {".._dehors.rtf"}, false},
        {"the twin's new name is taken", {"a.rtf", "a.pdf", "m.PDF"}, 0, "a.rtf", "m", {"a.pdf", "a.rtf", "m.PDF"}, true},
        {"the new name is taken", {"a.rtf", "m.rtf"}, 0, "a.rtf", "m", {"a.rtf", "m.rtf"}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(working()).removeRecursively();
        QDir().mkpath(working());
        for (const QString &file : row.files)
            home.write("courrier/" + file, file.toLatin1());
        showWorkingFolder();
        TabSet1Change(*form, row.tab);
        select(row.current);
        dialogs.clear();
        dialogs.inputAnswers = {row.typed};

        Renommer1(*form);

        EXPECT_EQ(dialogs.shown.first().title, QStringLiteral("RENNOMER FICHIER"));
        // Hidden files are included because "../dehors" becomes ".._dehors.rtf", which starts with
        // a dot.
        const QStringList files = QDir(working()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        EXPECT_EQ(files, row.expected);
        EXPECT_EQ(dialogs.kinds().contains("Avertissement"), row.warned);
        // Each file keeps its content under its new name.
        for (const QString &file : files)
            EXPECT_EQ(QFileInfo(file).suffix(), QFileInfo(QString::fromLatin1(home.read("courrier/" + file))).suffix());
        // Back to the RTF tab, so that each row starts from the same tab.
        TabSet1Change(*form, 0);
    }
    EXPECT_TRUE(loads.isEmpty()) << "no document step";
}

// Save-as opens a file chooser on the current document and copies it to the path returned. An
// empty answer cancels. The same path in other case copies nothing and reports nothing. A copy
// beside it is listed at once, and a missing target folder gives a message naming both paths.
TEST_F(DocumentListTest, saveAsCopiesTheSelectedDocumentWhereTheUserSays)
{
    addFiles({"a.rtf"});
    showWorkingFolder();
    list().setCurrentIndex(0);
    const struct
    {
        const char *name;
        QString answer;
        QStringList filesAfter;
        QStringList shown;
    } rows[] = {
        {"cancelled", {}, {"a.rtf"}, {}},
        {"onto itself: nothing", working() + "A.RTF", {"a.rtf"}, {}},
        {"beside it: listed at once", working() + "copie.rtf", {"a.rtf", "copie.rtf"}, {}},
        {"a folder that is not there",
         home.file("absent/b.rtf"),
         {"a.rtf", "copie.rtf"},
         {"Echec de la copie\r\n\r\n" + working() + "a.rtf\r\n" + home.file("absent/b.rtf")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.clear();
        dialogs.chooserAnswers = {row.answer};
        ASSERT_TRUE(form->runAction("Enregistrersous1"));
        EXPECT_EQ(dialogs.shown.first().kind, "SaveFile");
        EXPECT_EQ(dialogs.shown.first().title, "Enregistrer sous");
        EXPECT_EQ(dialogs.shown.first().text, working() + "a.rtf");
        EXPECT_EQ(dialogs.texts().mid(1), row.shown);
        EXPECT_EQ(list().names(), row.filesAfter);
    }
    // The copy made beside it holds the original's bytes, and the source stays current.
    EXPECT_EQ(home.read("courrier/copie.rtf"), QByteArray("{\\rtf1 x}"));
    EXPECT_EQ(list().currentName(), "a.rtf");
}

// Purge counts the "!*.*" files, of any type (here 2, .doc included), and asks once. It deletes
// them outright with no shell call, then resets the mask to "*.rtf". With nothing to purge it asks
// nothing.
TEST_F(DocumentListTest, purgeDeletesNonConformingDocuments)
{
    addFiles({"!a.rtf", "!b.doc", "bon.rtf"});
    showWorkingFolder();
    dialogs.confirmAnswers = {true};
    RTF_Purger(*form);
    EXPECT_EQ(dialogs.texts(), QStringList({"Supprimer tous les 2 documents \"!*.*\" non conformes"}));
    EXPECT_EQ(filesIn(working()), QStringList({"bon.rtf"}));
    EXPECT_EQ(list().mask(), QStringLiteral("*.rtf"));
    EXPECT_EQ(list().names(), QStringList({"bon.rtf"}));
    EXPECT_EQ(shell.calls, QStringList()) << "for good, not to the trash";

    dialogs.clear();
    RTF_Purger(*form); // nothing to purge: no question
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(DocumentListTest, workingFolderField)
{
    addFiles({"a.rtf"});
    showWorkingFolder();
    const QString ini = form->FICHIER_INI;
    const QString before = Ini_ReadString("FICHIERS", "CHEMIN_RTF", "", ini);

    // A folder that does not exist is reported. DOSSIER.RTF still takes it, with a trailing "/",
    // but the list keeps its folder and the settings are not written.
    form->DIR_RTF.setText(home.file("absent"));
    DIR_RTFExit(*form);
    EXPECT_EQ(dialogs.texts().last(), "Le dossier " + home.file("absent/") + " n'existe pas !");
    EXPECT_EQ(form->DOSSIER.RTF, home.file("absent/"));
    EXPECT_EQ(list().folder(), working());
    EXPECT_EQ(Ini_ReadString("FICHIERS", "CHEMIN_RTF", "", ini), before);

    QDir().mkpath(home.file("autre"));
    dialogs.chooserAnswers = {home.file("autre")};
    // A folder picked in the chooser moves the list and is written to the settings with a trailing
    // "/".
    DIR_RTFButtonClick(*form);
    EXPECT_EQ(dialogs.shown.last().title, QStringLiteral("DOSSIER DE TRAVAIL :  Lecture des Fichiers RTF / PDF (OCR)"));
    EXPECT_EQ(list().folder(), home.file("autre/"));
    EXPECT_EQ(Ini_ReadString("FICHIERS", "CHEMIN_RTF", "", ini), home.file("autre/"));

    form->DIR_DATA.setText(home.file("arch"));
    // Leaving the archives field stores its folder with a trailing "/" and writes it to the
    // settings at once.
    DIR_DATAExit(*form);
    EXPECT_EQ(form->DOSSIER.Archives, home.file("arch/"));
    EXPECT_EQ(Ini_ReadString("FICHIERS", "CHEMIN_ARCHIVES", "", ini), home.file("arch/"));
}

TEST_F(DocumentListTest, droppedFiles)
{
    showWorkingFolder();
    home.write("ailleurs/lettre.RTF", "{\\rtf1 x}");
    const QString iniBefore = QString::fromLatin1(home.read("velmora@tester.INI"));
    // Dropping files makes the first file's folder the working folder and lists it, without a load
    // and without writing the settings.
    JvDragDrop1Drop(*form, {home.file("ailleurs/lettre.RTF"), home.file("courrier/x.rtf")});
    EXPECT_EQ(form->DOSSIER.RTF, home.file("ailleurs/"));
    EXPECT_EQ(form->DIR_RTF.text(), home.file("ailleurs/"));
    EXPECT_EQ(list().names(), QStringList({"lettre.RTF"}));
    EXPECT_EQ(QString::fromLatin1(home.read("velmora@tester.INI")), iniBefore) << "the next settings save writes it";
    EXPECT_TRUE(loads.isEmpty());

    home.write("drop/liste_villes.txt", "RENNES\r\nSaint-Malo\r\n");
    home.write("drop/liste_inconnue.txt", "X\r\n");
    home.write("drop/VALEUR_TITRES_COURTS.txt", "ECHOGRAPHIE=ECHO\r\n");
    const QStringList titles = form->VALEUR_TITRES_COURTS.entries();
    // Answers are queued in order: OK for the first question asked, Annuler for the second.
    dialogs.confirmAnswers = {true, false};
    // A list file with an unknown name is ignored without a question; each known one is announced
    // by its upper-case name and loaded only on OK.
    JvDragDrop1Drop(*form, {home.file("drop/liste_inconnue.txt")});
    JvDragDrop1Drop(*form, {home.file("drop/liste_villes.txt")});
    JvDragDrop1Drop(*form, {home.file("drop/VALEUR_TITRES_COURTS.txt")});
    EXPECT_EQ(dialogs.texts(), QStringList({"LISTE_VILLES", "VALEUR_TITRES_COURTS"}));
    EXPECT_EQ(form->LISTE_Villes.entries(), QStringList({"RENNES", "Saint-Malo"}));
    EXPECT_EQ(form->VALEUR_TITRES_COURTS.entries(), titles) << "answered Annuler";
    EXPECT_FALSE(home.exists("LISTES/LISTE_Villes.TXT")) << "the next settings save writes it";
}

TEST_F(DocumentListTest, exploreAndOpenCommands)
{
    addFiles({"a.rtf"});
    showWorkingFolder();
    list().setCurrentIndex(0);
    // Each action opens one path through the shell, in order: the current document, the working,
    // HPRIM and archive folders, the lists folder, then the home path.
    for (const char *action : {"mnu_FILE_OPEN", "Explore_RTF", "ExplorereldossierHPRIM1", "Explorerledossierdesarchives1",
                               "ExplorerlesListes1", "ExplorerledosseirdelAPplication1"})
        ASSERT_TRUE(form->runAction(action)) << action;
    EXPECT_EQ(shell.calls, QStringList({"open " + working() + "a.rtf", "open " + working(), "open " + hprim(),
                                        "open " + archives(), "open " + home.file("LISTES/"), "open " + home.path()}));
    // Digits_Affiche shows the number of listed files on the counter and in the tray balloon's
    // title.
    Digits_Affiche(*form);
    EXPECT_EQ(form->JvgDigits1.text(), QStringLiteral("1"));
    EXPECT_EQ(form->TrayIcon1_BalloonTitle.text(), QStringLiteral("1 fichiers"));
}
