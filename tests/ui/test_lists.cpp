// The user teaches the lists from the windows: the pop-up menu of a list, the document's pop-up
// menu, the "Outils" commands, the fields of the list pages, and what reaches the list files.
#include "desktopfixture.h"

#include "app/listfiles.h"
#include "app/settings.h"
#include "lists/tk32_listes.h"
#include "support/rtf_writer.h"
#include "support/text.h"
#include "support/tk32_ini.h"
#include "testsupport/strings.h"
#include "ui/keyrouter.h"
#include "ui/trayicon.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// A letter with a new title, a new town, a surname and a first name no list knows yet, a marker
// before the surname, an operator line and a reference spelt with blanks.
const char16_t *const kLetter = u"ECHOGRAPHIE DU COUDE\n"
                                u"Plougastel, le 23/09/2020\n"
                                u"\n"
                                u"Dossier de KERBRAT Gwenola née le 12/05/1987\n"
                                u"Opérateur : Dr LEROY\n"
                                u"Réf : D U P-O_N T, Dupré\n"
                                u"\n"
                                u"Cher confrère,\n"
                                u"Votre patiente va bien.\n"
                                u"Bien confraternellement\n";

// Each test gets a home with an "hprim" folder, settings whose CHEMIN_HPRIM points there, four
// options under CASES_A_COCHER set to 0, and one RTF letter built from kLetter. The tests call
// start() themselves. `home`, `form`, `main()`, `widget` and `action` come from DesktopFixture.
class ListsTest : public ::testing::Test, public DesktopFixture
{
protected:
    void SetUp() override
    {
        QDir().mkpath(home.file("hprim"));
        // The settings use CR LF line ends. The HPRIM path ends with "/".
        home.write("velmora@tester.INI", "[FICHIERS]\r\nCHEMIN_HPRIM=" + home.file("hprim/").toUtf8()
                                             + "\r\n[CASES_A_COCHER]\r\nchk_ConfirmHprim_FileSave=0\r\n"
                                               "chk_ConfirmPDF_FileSave=0\r\nchk_OpenPATIENT=0\r\nchk_AffPDF=0\r\n");
        home.write("KERBRAT.rtf", writeRtf(S(kLetter), {}));
    }

    // Brings the pages that hold `w` to the front, so that it can take the focus.
    static void reveal(QWidget *w)
    {
        // Walks from `w` up to the top-level widget. Wherever a parent is a QStackedWidget, the
        // child on the path becomes its current page, so pages nested in pages are all brought
        // forward.
        for (QWidget *child = w; child && child->parentWidget(); child = child->parentWidget()) {
            if (auto *stack = qobject_cast<QStackedWidget *>(child->parentWidget()))
                stack->setCurrentWidget(child);
        }
    }

    // A right click as a person gives it: the button pressed on the entry, then the context menu.
    QMenu *rightClick(QAbstractItemView *view, int row)
    {
        reveal(view);
        // Row -1 clicks 5 pixels in from the viewport's left and bottom edges, which is below the
        // entries when the list is short, so no entry is under the mouse.
        const QPoint at = row >= 0 ? view->visualRect(view->model()->index(row, 0)).center()
                                   : QPoint(5, view->viewport()->height() - 5);
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
        // The context menu event is sent by hand after the button click, carrying both the
        // viewport position and the global position.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
        // The person then looks at the menu: the events of the click are over.
        QCoreApplication::processEvents();
        // The menu is found through the key router, not through the event. It is hidden again so
        // it does not stay open over the next steps, and its actions can still be triggered.
        QMenu *menu = main().keys().popupOf(view);
        if (menu)
            menu->hide();
        return menu;
    }

    // Chooses an item of an opened pop-up menu; false when it is greyed or missing.
    bool choose(QMenu *menu, const QString &item)
    {
        // refresh brings each action's enabled state up to date before the check, so an item is
        // judged on the state left by the steps before it.
        main().commands().refresh();
        // findChild looks up the item by object name among the menu's descendants. A null menu
        // gives false.
        QAction *action = menu ? menu->findChild<QAction *>(item) : nullptr;
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        return true;
    }

    // Selects `text` in the letter shown, with the focus in the view, as a person does with
    // the mouse.
    void selectInLetter(const QString &text)
    {
        QWidget *view = widget("JvRichEdit1");
        reveal(view);
        view->setFocus();
        Document &letter = form->JvRichEdit1;
        // The search starts at 0, so the first occurrence is selected. If the letter lacks the
        // text, the assertion ends the test.
        const qsizetype at = letter.find(text, 0);
        ASSERT_GE(at, 0) << text.toStdString();
        letter.select(at, text.size());
    }

    void key(const QString &keys)
    {
        // Only the first key combination of the sequence is sent, to the main window's focus
        // widget. For example, "Ctrl+Shift+V" sends key V with Ctrl and Shift.
        const QKeyCombination combination = QKeySequence(keys)[0];
        QTest::keyClick(main().focusWidget(), combination.key(), combination.keyboardModifiers());
    }

    // Queues the fake dialogs' answers in order: each string answers the next input box and each
    // bool the next confirmation. The windows shown earlier are cleared, so checks see only this
    // step. A null QString is queued as it is; the cancelling rows use it.
    void script(const QStringList &inputs, const QList<bool> &confirms)
    {
        dialogs.clear();
        dialogs.inputAnswers.clear();
        for (const QString &input : inputs)
            dialogs.inputAnswers.enqueue(input);
        dialogs.confirmAnswers.clear();
        for (const bool confirm : confirms)
            dialogs.confirmAnswers.enqueue(confirm);
    }

    // Gives the path of the list's file inside the form's list folder. The file name can differ in
    // case from the list name: LISTE_Villes is stored as LISTE_VILLES.TXT.
    QString listFile(const QString &name) { return listFilePath(form->DOSSIER.Listes, name); }

    Liste &list(const QString &name)
    {
        // The failure is recorded with the list's name. gtest's fatal ASSERT macros can only be
        // used in functions returning void, so EXPECT is used here.
        auto *found = form->componentAs<Liste>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return *found;
    }

    static QByteArray fileBytes(const QStringList &lines)
    {
        // Builds the bytes a list file is expected to hold: the lines joined with CR LF and
        // encoded in Windows-1252.
        return text::encode(text::joinCrLf(lines), text::Encoding::Windows1252);
    }
};

// Longest first, as a length sort leaves a list.
bool longestFirst(const QStringList &entries)
{
    // The comparison is strict, so entries of equal length may come in any order. An empty or
    // one-entry list counts as longest first.
    return std::is_sorted(entries.cbegin(), entries.cend(),
                          [](const QString &a, const QString &b) { return a.size() > b.size(); });
}

// Whether a window showed `wanted` in its title or text.
bool showedText(const FakeDialogs &dialogs, const QString &wanted)
{
    // Looks in both the title and the text of every window shown since the dialogs were last
    // cleared.
    for (const FakeDialogs::Shown &s : dialogs.shown) {
        if (s.text.contains(wanted) || s.title.contains(wanted))
            return true;
    }
    return false;
}

} // namespace

TEST_F(ListsTest, listMenuCommandsActOnTheRightClickedList)
{
    // A null QString, given as an input answer, cancels that input box. In "Replacement cancelled
    // at its second step" the first box gets "e", the second gets this, and the list stays as it
    // was.
    const QString kNull;
    const struct Row
    {
        const char *name;
        const char *list;
        QStringList before;
        QStringList file; // the list's file before the command, when the row needs one
        int clicked;      // the entry under the right click; -1: below the entries
        const char *item;
        QStringList inputs;
        QList<bool> confirms;
        QStringList after;
        QStringList shown;              // texts the windows showed
        const char *assistant = nullptr; // the assistant's list the command rebuilds
        const char *found = nullptr;     // ... which then holds this, or not when `absent`
        bool absent = false;
    } rows[] = {
        {"Modifier", "LISTE_Villes", L({u"Brest", u"Plougastle"}), {}, 1, "mnu_ListeEDIT", {S(u"Plougastel")}, {},
         L({u"Brest", u"Plougastel"}),
         L({u"MODIFICATION DE LA LISTE DES : \"Villes\"", u"Entrez une nouvelle valeur pour \"Plougastle\""}),
         "ListBox_V", "Plougastel"},
        {"Modifier without a current entry", "LISTE_Villes", L({u"Brest", u"Quimper"}), {}, -1, "mnu_ListeEDIT", {},
         {}, L({u"Brest", u"Quimper"}), {}},
        {"Modifier into a pattern that does not compile", "LISTE_Villes", L({u"Brest", u"Plougastle"}), {}, 1,
         "mnu_ListeEDIT", {S(u"Plougastel(")}, {}, L({u"Brest", u"Plougastle"}),
         L({u"\"Plougastel(\" n'est pas une expression régulière valide pour la liste LISTE_Villes"})},
        {"Supprimer", "LISTE_CIVILITES", L({u"Dossier de", u"Madame"}), {}, 0, "Supprimer1", {}, {}, L({u"Madame"}), {},
         "ListBox_CIV", "Dossier de", true},
        {"Purger answered Annuler", "LISTE_NomPrenom", L({u"ANDR[Eé]", u"MARIE"}), {}, 0, "Purger1", {}, {false},
         L({u"ANDR[Eé]", u"MARIE"}), L({u"Purger ?"})},
        {"Purger answered OK, then saved empty", "LISTE_NomPrenom", L({u"ANDR[Eé]", u"MARIE"}), {}, 0, "Purger1", {},
         {true}, {}, L({u"Purger ?"})},
        {"Trier A-Z", "LISTE_TITRES", L({u"b", u"C", u"a"}), {}, 0, "Rier1", {}, {}, L({u"a", u"b", u"C"}), {}},
        {"Trier par Taille décroissante", "LISTE_TITRES", L({u"bb", u"a", u"cc", u" d "}), {}, 0, "mnu_TriTaille", {},
         {}, L({u"d", u"cc", u"bb", u"a"}), {}},
        {"Dédoublonner", "LISTE_NomPrenom", L({u"marie", u"Marie ", u"ANNE"}), {}, 0, "Ddoublonner1", {}, {},
         L({u"ANNE", u"marie"}), L({u"2 entrées traitées dans LISTE_NomPrenom"})},
        {"Majusculiser", "LISTE_NomPrenom", L({u"Mélanie"}), {}, 0, "Majusculiser1", {}, {}, L({u"MéLANIE"}), {}},
        {"Capitaliser", "LISTE_Prenoms", L({u"jean-pierre", u"GWENOLA"}), {}, 0, "Capitaliser1", {}, {},
         L({u"Jean-Pierre", u"Gwenola"}), {}, "LISTBOX_P", "Gwenola"},
        {"Déponctuer", "LISTE_CIVILITES", L({u"M.", u"M", u"Mme."}), {}, 0, "Filtrer1", {}, {}, L({u"M", u"Mme"}), {}},
        {"Replace a character by a pattern", "LISTE_Prenoms", L({u"Adele", u"Gwenola"}), {}, 0, "DoublePrnoniser1",
         {S(u"e"), S(u"[eéè]")}, {true, true}, L({u"Ad[eéè]l[eéè]", u"Gw[eéè]nola"}),
         L({u"ATTENTION : Cette manipulation exige", u"Efectuer le Remplacement ?\r\n\r\ne / [eéè]"}), "LISTBOX_P",
         "Gwenola"},
        {"A replacement is plain text", "LISTE_Prenoms", L({u"Ann[aà]"}), {}, 0, "DoublePrnoniser1",
         {S(u"à"), S(u"[aà]")}, {true, true}, L({u"Ann[a[aà]]"}), {}},
        {"A replacement that breaks a pattern is refused", "LISTE_Prenoms", L({u"Adele"}), {}, 0, "DoublePrnoniser1",
         {S(u"e"), S(u"[e")}, {true, true}, L({u"Adele"}), L({u"Le remplacement n'est pas effectué."})},
        {"Replacement cancelled at its second step", "LISTE_Prenoms", L({u"Adele"}), {}, 0, "DoublePrnoniser1",
         {S(u"e"), kNull}, {true}, L({u"Adele"}), {}},
        {"Recharger la liste takes back a mistake", "LISTE_Villes", L({u"Brest"}), L({u"Brest", u"Plougastel"}), 0,
         "Rechargerlaliste1", {}, {}, L({u"Brest", u"Plougastel"}), {}, "ListBox_V", "Plougastel"},
        {"Recharger la liste without a file", "LISTE_LM_EXCLUSION", L({u"Vu le"}), {}, 0, "Rechargerlaliste1", {}, {},
         L({u"Vu le"}), L({u"n'a pas encore de fichier"})},
    };
    start();
    ASSERT_EQ(form->JvFileListBox1.currentName(), "KERBRAT.rtf");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.list);
        Liste &target = list(name);
        // The list's file is removed first so one row's save cannot reach another row. "Recharger
        // la liste without a file" depends on this.
        QFile::remove(listFile(name));
        if (!row.file.isEmpty())
            home.write("LISTES/" + name + ".TXT", fileBytes(row.file));
        // Sorting is turned off so that setEntries keeps the row's order. A sorted list would
        // place new entries in order instead.
        target.setSorted(false);
        target.setEntries(row.before);
        auto *view = widget<QAbstractItemView>(name);
        ASSERT_NE(view, nullptr);
        script(row.inputs, row.confirms);

        QMenu *menu = rightClick(view, row.clicked);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), "Popup_listes");
        // The right click alone must make this list the form's active control, since the commands
        // act on the list clicked.
        EXPECT_EQ(form->ActiveControl.text(), name);
        ASSERT_TRUE(choose(menu, QString::fromLatin1(row.item)));

        EXPECT_EQ(target.entries(), row.after);
        for (const QString &text : row.shown) {
            EXPECT_TRUE(showedText(dialogs, text)) << text.toStdString() << "\n" << dialogs.texts().join("|").toStdString();
        }
        // When a row expects no text and scripts no answer, not a single window may show.
        if (row.shown.isEmpty() && row.inputs.isEmpty() && row.confirms.isEmpty()) {
            EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join("|").toStdString();
        }
        if (row.assistant) {
            // The assistant's list follows the command. For example, after "Supprimer" of "Dossier
            // de", ListBox_CIV must no longer hold it, because `absent` is true.
            EXPECT_EQ(Liste_CONTAINS(list(QString::fromLatin1(row.assistant)), QString::fromUtf8(row.found)),
                      !row.absent);
        }
        // "Sauvegarder la liste" writes the list as it stands, even empty.
        ASSERT_TRUE(choose(menu, "Enregistrerlaconfiguration1"));
        // The expected file holds the entries after the command. After "Purger answered OK" that
        // means an empty file is written.
        EXPECT_EQ(home.read("LISTES/" + QFileInfo(listFile(name)).fileName()), fileBytes(row.after));
    }
}

TEST_F(ListsTest, documentMenuTeachesTheSelectionToTheLists)
{
    const QString kNull;
    const struct Row
    {
        const char *name;
        const char16_t *selected; // in the letter
        const char *key;          // pressed in the letter; nullptr: the item is chosen from the menu
        const char *item;
        QStringList inputs;
        QList<bool> confirms;
        const char *list;      // the list taught
        const char16_t *entry; // ... which then holds this entry; when refused, the list is unchanged
        bool refused = false;
        QStringList shown = {};
        const char *assistant = nullptr; // an assistant's list then holding `found`
        const char16_t *found = nullptr;
        const char *field = nullptr; // a field then showing `fieldText`
        const char16_t *fieldText = nullptr;
    } rows[] = {
        {"title", u"ECHOGRAPHIE DU COUDE", "Ctrl+Shift+T", nullptr, {S(u"ECHOGRAPHIE DU COUDE")}, {}, "LISTE_TITRES",
         u"ECHOGRAPHIE DU COUDE", false,
         L({u"Ajouter un  nouveau Titre ?", u"\"ECHOGRAPHIE DU COUDE\" ajouté à la liste"}), nullptr, nullptr,
         "ComboTITRE", u"ECHOGRAPHIE DU COUDE"},
        {"a title's brackets are taken as they stand", u"ECHOGRAPHIE DU COUDE", "Ctrl+Shift+T", nullptr,
         {S(u"ECHOGRAPHIE (COUDE)")}, {}, "LISTE_TITRES", u"ECHOGRAPHIE (COUDE)"},
        {"civility", u"Dossier de", "Ctrl+Shift+C", nullptr, {S(u"Dossier de")}, {}, "LISTE_CIVILITES", u"Dossier de",
         false, L({u"Ajouter une nouvelle Civilité ?", u"\"Dossier de\" ajouté à la liste"}), "ListBox_CIV",
         u"Dossier de"},
        {"civility already there", u"Dossier de", "Ctrl+Shift+C", nullptr, {S(u"Dossier de")}, {}, "LISTE_CIVILITES",
         u"Dossier de", false, L({u"\"Dossier de\" est déjà dans la liste"}), "ListBox_CIV", u"Dossier de"},
        {"surname", u"KERBRAT", "Ctrl+Shift+N", nullptr, {}, {true}, "LISTE_NOMS", u"KERBRAT", false,
         L({u"Ajouter un  nouveau NOM ?\r\n\r\nKERBRAT"}), nullptr, nullptr, "COMBONOM", u"KERBRAT"},
        {"first name and its pattern", u"Gwenola", "Ctrl+Shift+P", nullptr, {S(u"Gwenola"), S(u"Gw[eé]nola")}, {},
         "LISTE_Prenoms", u"Gw[eé]nola", false,
         L({u"AJOUTER UN PRENOM (1) ", u"AJOUTER UN PRENOM (2) expressions régulières"}), "LISTBOX_P", u"Gwenola",
         "COMBO_PRENOM", u"Gwenola"},
        {"town", u"Plougastel", "Ctrl+Shift+V", nullptr, {S(u"Plougastel")}, {}, "LISTE_Villes", u"Plougastel", false,
         L({u"Ajouter une Nouvelle Ville ?"}), "ListBox_V", u"Plougastel"},
        {"town that is no pattern", u"Plougastel", "Ctrl+Shift+V", nullptr, {S(u"Plou[gastel")}, {}, "LISTE_Villes",
         u"Plou[gastel", true, L({u"Elle n'est pas ajoutée à la liste."})},
        {"town cancelled", u"Plougastel", "Ctrl+Shift+V", nullptr, {kNull}, {}, "LISTE_Villes", u"Plougastel", true},
        {"surname that is also a first name", u"KERBRAT", "Ctrl+Shift+M", nullptr, {S(u"GW[EÉ]NOLA")}, {},
         "LISTE_NomPrenom", u"GW[EÉ]NOLA", false, L({u"AJOUTER UN NOM QUI EST AUSSI UN PRENOM"})},
        {"lines beginning with", u"Cher confrère", nullptr, "Ignorertoutesleslignesquicommencentpar1", {}, {true},
         "LISTE_LIGNES_SUPPRIMER", u"Cher confrère", false,
         L({u"Supprimer toute ligne qui cmmence par ...\r\n\r\nCher confrère"})},
        {"cut below, cancelled", u"Bien confraternellement", nullptr, "IgnorertoutcequisetrouveSOUScetteligne1", {},
         {false}, "LISTE_LIGNES_COUPEPIED", u"Bien confraternellement", true,
         L({u"Supprimer tout ce qui se trouve sous cette ligne ...\r\n\r\nBien confraternellement"})},
        // Last: the letter is analysed again once the civility is excluded.
        {"excluded civility", u"Opérateur", nullptr, "ExcluredesCivilits1", {S(u"Opérateur")}, {},
         "LISTE_CIV_EXCLUSION", u"Opérateur", false, L({u"Exclure des Civilités ?"}), "ListBox_NOCIV", u"Opérateur:"},
    };
    start();
    ASSERT_EQ(form->JvFileListBox1.currentName(), "KERBRAT.rtf");
    // Plougastel is missing from the assistant's towns at the start. The "town" row's check on
    // ListBox_V then shows that the teaching reached it.
    ASSERT_FALSE(Liste_CONTAINS(form->ListBox_V, "Plougastel"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Liste &taught = list(QString::fromLatin1(row.list));
        // The entries are copied before the step, so a refused row can be compared with them.
        const QStringList before = taught.entries();
        script(row.inputs, row.confirms);
        selectInLetter(S(row.selected));
        // The expected start of the input box is read back from the document, not taken from the
        // row's literal text.
        const QString selected = form->JvRichEdit1.selectedText();
        if (row.key) {
            key(QString::fromLatin1(row.key));
        } else {
            QMenu *menu = main().keys().popupOf(widget("JvRichEdit1"));
            ASSERT_NE(menu, nullptr);
            ASSERT_TRUE(choose(menu, QString::fromLatin1(row.item)));
        }
        // The windows start from the selection.
        EXPECT_EQ(dialogs.inputStarts.value(0, selected), selected);
        if (row.refused) {
            EXPECT_EQ(taught.entries(), before);
        } else {
            EXPECT_TRUE(taught.entries().contains(S(row.entry)));
        }
        for (const QString &text : row.shown) {
            EXPECT_TRUE(showedText(dialogs, text)) << text.toStdString() << "\n" << dialogs.texts().join("|").toStdString();
        }
        if (row.assistant) {
            EXPECT_TRUE(Liste_CONTAINS(list(QString::fromLatin1(row.assistant)), S(row.found)));
        }
        if (row.field) {
            EXPECT_EQ(form->componentAs<TextField>(QString::fromLatin1(row.field))->text(), S(row.fieldText));
        }
        // Only the "title" row moves the focus to the short title and sends key sequences through
        // the shell.
        if (QByteArray(row.name) == "title") {
            // The short title of the new title is asked for next.
            EXPECT_EQ(main().focusWidget(), widget("COMBO_TitreCourt"));
            EXPECT_FALSE(shell.keySequences.isEmpty());
        }
    }
    // A civility already there still leaves the list longest first.
    EXPECT_TRUE(longestFirst(form->LISTE_CIVILITES.entries()));
    EXPECT_TRUE(Liste_CONTAINS(form->COMBO_PRENOM, "Gwenola"));
    EXPECT_TRUE(Liste_CONTAINS(form->COMBONOM, "KERBRAT"));

    // The settings save writes every list taught.
    INI_SAVE(*form);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QStringList lines =
            text::splitLines(text::decode(home.read("LISTES/" + QFileInfo(listFile(row.list)).fileName())).text);
        // An empty list must give no lines; otherwise the lines must equal the list's entries in
        // order.
        EXPECT_EQ(lines, list(QString::fromLatin1(row.list)).entries().isEmpty() ? QStringList()
                                                                                 : list(row.list).entries());
        // Refused rows only check that the file matches the list. The others also need their entry
        // in the file.
        if (!row.refused) {
            EXPECT_TRUE(lines.contains(S(row.entry)));
        }
    }
}

TEST_F(ListsTest, theSelectionOfTheHprimTextAndTheTwoTextCommands)
{
    start();
    // In the HPRIM text: the selection there is the one taught.
    QWidget *hprim = widget("Memo_HPRIM");
    reveal(hprim);
    hprim->setFocus();
    // The selection's length is 10, the length of "Plougastel", starting at its first index in the
    // text shown.
    const qsizetype at = form->Memo_HPRIM.shownText().indexOf("Plougastel");
    ASSERT_GE(at, 0);
    form->Memo_HPRIM.select(at, 10);
    script({"Plougastel"}, {});
    key("Ctrl+Shift+V");
    // Exactly one input box opened, and it started from the HPRIM selection, not from the letter.
    EXPECT_EQ(dialogs.inputStarts, QStringList{"Plougastel"});
    EXPECT_TRUE(form->LISTE_Villes.entries().contains("Plougastel"));

    const struct
    {
        const char *name;
        const char16_t *selected;
        const char *item;
        const char16_t *replaced; // the letter's text then holds this; nullptr: unchanged
        bool warned = false;
    } rows[] = {
        {"blanks", u"D U P-O_N T", "Supprimertouslesespacesdelaslection1", u"Réf: DUPONT, Dupré"},
        {"one character stays", u"R", "Supprimertouslesespacesdelaslection1", nullptr},
        {"upper case", u"Dupré", "MettrelaslectionenMaj1", u"Réf: DUPONT, DUPRé"},
        {"nothing selected", nullptr, "MettrelaslectionenMaj1", nullptr, true},
    };
    // The letter's pop-up menu is fetched once and reused for every row.
    QMenu *menu = main().keys().popupOf(widget("JvRichEdit1"));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        script({}, {});
        if (row.selected) {
            selectInLetter(S(row.selected));
        } else {
            widget("JvRichEdit1")->setFocus();
            // With the caret at 0 and nothing selected, the upper-case command warns and leaves
            // the text unchanged.
            form->JvRichEdit1.setCaret(0);
        }
        const QString before = form->JvRichEdit1.text();
        ASSERT_TRUE(choose(menu, QString::fromLatin1(row.item)));
        if (row.replaced) {
            EXPECT_TRUE(form->JvRichEdit1.text().contains(S(row.replaced))) << form->JvRichEdit1.text().toStdString();
        } else {
            EXPECT_EQ(form->JvRichEdit1.text(), before);
        }
        // Every row except the warned one shows no window at all.
        EXPECT_EQ(dialogs.texts(), row.warned ? QStringList{S(u"Vous devez d'abord sélectionner une expression !")}
                                              : QStringList());
    }
    // Taking the blanks out saves the letter as edited.
    EXPECT_TRUE(form->JvRichEdit1.text().contains("DUPONT"));
    Document saved;
    // A fresh Document loads the file on disk, so the check sees what was saved and not what the
    // form holds.
    saved.loadRtfFile(home.file("KERBRAT.rtf"));
    EXPECT_TRUE(saved.text().contains("DUPONT"));
}

TEST_F(ListsTest, aSortedListTakesANewEntryInItsPlaceUntilSortedByLength)
{
    start();
    auto *view = widget<QAbstractItemView>("LISTE_CIVILITES");
    // "Rier1" sorts A to Z and leaves the list sorted. The civility added afterwards must then
    // take its place in that order.
    ASSERT_TRUE(choose(rightClick(view, 0), "Rier1"));
    script({"Dossier de"}, {});
    selectInLetter("Dossier de");
    key("Ctrl+Shift+C");
    QStringList alphabetical = form->LISTE_CIVILITES.entries();
    // The expected order uses the lists' own collator in a stable sort. Equality shows that
    // "Dossier de" was inserted in sorted place, not appended.
    const QCollator collator = listeCollator();
    std::stable_sort(alphabetical.begin(), alphabetical.end(),
                     [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    EXPECT_EQ(form->LISTE_CIVILITES.entries(), alphabetical);
    EXPECT_TRUE(form->LISTE_CIVILITES.entries().contains("Dossier de"));

    ASSERT_TRUE(choose(rightClick(view, 0), "mnu_TriTaille"));
    // The size sort then gives the same order as sortedBySize applied to the alphabetical list.
    EXPECT_EQ(form->LISTE_CIVILITES.entries(), sortedBySize(alphabetical));
}

TEST_F(ListsTest, outilsSortEveryListAndBackItUp)
{
    start();
    // The dates are kept so the test can show that sorting every list leaves them in their order.
    const QStringList dates = form->LISTBOX_DDN.entries();
    form->LISTE_Villes.setEntries({"a", "ccc", "bb"});
    form->LISTBOX_P.setEntries({"Jo", "Gwenola"});
    auto *gauge = widget<QProgressBar>("Gauge1");
    ASSERT_NE(gauge, nullptr);
    bool shownWhileSorting = false;
    // The model is reset while LISTE_Villes is sorted. The lambda records whether the gauge was
    // visible at any such moment.
    QObject::connect(&form->LISTE_Villes, &QAbstractItemModel::modelReset, gauge,
                     [&] { shownWhileSorting = shownWhileSorting || !gauge->isHidden(); });

    // The first run is answered no: LISTE_Villes stays {"a","ccc","bb"}, and the question ends
    // with "=\r\nVoulez vous continuer ?".
    script({}, {false});
    main().commands().refresh();
    action("riertoutesleslistes1")->trigger();
    EXPECT_EQ(form->LISTE_Villes.entries(), (QStringList{"a", "ccc", "bb"}));
    EXPECT_TRUE(dialogs.texts().value(0).endsWith("=\r\nVoulez vous continuer ?"));

    script({}, {true});
    action("riertoutesleslistes1")->trigger();
    // When answered yes, lists come out longest first: {"ccc","bb","a"}, and {"Gwenola","Jo"} for
    // the assistant's first names.
    EXPECT_EQ(form->LISTE_Villes.entries(), (QStringList{"ccc", "bb", "a"}));
    EXPECT_EQ(form->LISTBOX_P.entries(), (QStringList{"Gwenola", "Jo"}));
    EXPECT_TRUE(longestFirst(form->LISTE_Prenoms.entries()));
    // The dates keep their order, oldest or newest first.
    EXPECT_EQ(form->LISTBOX_DDN.entries(), dates);
    EXPECT_TRUE(shownWhileSorting);
    EXPECT_TRUE(gauge->isHidden());

    // The backup copies the files as they are on disk.
    INI_SAVE(*form);
    // Counts the .txt list files on disk after the save. Each backup must copy exactly that many.
    const int files = int(QDir(form->DOSSIER.Listes).entryList({"*.txt"}, QDir::Files).size());
    ASSERT_GT(files, 5);
    const struct
    {
        const char *name;
        QString chosen;
        QString folder; // where the copies go; empty: cancelled
    } rows[] = {
        {"cancelled", QString(), QString()},
        {"a folder of the user's", home.file("cle"), home.file("cle/VELMORA SAUVEGARDE LISTES")},
        {"the backup folder itself is not nested", home.file("cle/VELMORA SAUVEGARDE LISTES"),
         home.file("cle/VELMORA SAUVEGARDE LISTES")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        script({}, {});
        dialogs.chooserAnswers = {row.chosen};
        // The focus goes to the file list so that the key reaches the main window's shortcuts.
        QWidget *focus = widget("JvFileListBox1");
        focus->setFocus();
        key("Ctrl+Shift+W");
        ASSERT_EQ(dialogs.shown.value(0).title, "CHOISISSEZ UN DOSSIER POUR LA SAUVEGARDE DES LISTES");
        if (row.folder.isEmpty()) {
            // When cancelled, the second window says "Copie annulée", and the file checks are
            // skipped.
            EXPECT_EQ(dialogs.texts().value(1), "Copie annulée");
            continue;
        }
        EXPECT_EQ(dialogs.texts().value(1), QString("%1 listes copiées").arg(files));
        EXPECT_EQ(QDir(row.folder).entryList({"*.txt"}, QDir::Files).size(), files);
        EXPECT_FALSE(QFileInfo::exists(row.folder + "/VELMORA SAUVEGARDE LISTES"));
        // The folder used is written to the settings file under FICHIERS, key BACKUP.
        EXPECT_EQ(Ini_ReadString("FICHIERS", "BACKUP", "", form->FICHIER_INI), row.folder);
        EXPECT_EQ(home.read("cle/VELMORA SAUVEGARDE LISTES/LISTE_VILLES.TXT"), home.read("LISTES/LISTE_VILLES.TXT"));
    }
}

TEST_F(ListsTest, shortTitleTableAndDropDown)
{
    start();
    // Each entry has the form "long=short".
    form->VALEUR_TITRES_COURTS.setEntries({"SCANNER=TDM", "ECHOGRAPHIE=ECHO", "MAMMOGRAPHIE=ABC"});
    auto *table = widget<QAbstractItemView>("VALEUR_TITRES_COURTS");
    ASSERT_NE(table, nullptr);
    QMenu *menu = rightClick(table, 0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "Popup_ValueList");
    // Sorting by long title gives ECHOGRAPHIE, MAMMOGRAPHIE, SCANNER. Sorting by short title,
    // next, gives ABC, ECHO, TDM.
    ASSERT_TRUE(choose(menu, "TriertitresLongs1"));
    EXPECT_EQ(form->VALEUR_TITRES_COURTS.entries(),
              (QStringList{"ECHOGRAPHIE=ECHO", "MAMMOGRAPHIE=ABC", "SCANNER=TDM"}));
    ASSERT_TRUE(choose(menu, "rierTitreCourts1"));
    EXPECT_EQ(form->VALEUR_TITRES_COURTS.entries(),
              (QStringList{"MAMMOGRAPHIE=ABC", "ECHOGRAPHIE=ECHO", "SCANNER=TDM"}));
    // "Ouvrir" and "Supprimer" of the table act on lists only.
    script({}, {});
    ASSERT_TRUE(choose(menu, "Supprimer3"));
    ASSERT_TRUE(choose(menu, "Ouvrir2"));
    // Three entries remain and the shell was never called, so neither command touched the table.
    EXPECT_EQ(form->VALEUR_TITRES_COURTS.count(), 3);
    EXPECT_TRUE(shell.calls.isEmpty());

    form->COMBO_TitreCourt.items().setEntries({"ECHO", "echo ", "SCAN"});
    QMenu *titles = main().keys().popupOf(widget("COMBO_TitreCourt"));
    ASSERT_NE(titles, nullptr);
    // "Organiser1" turns {"ECHO","echo ","SCAN"} into {"ECHO","SCAN"}: "echo " counts as the same
    // entry as "ECHO", and the first spelling stays.
    ASSERT_TRUE(choose(titles, "Organiser1"));
    EXPECT_EQ(form->COMBO_TitreCourt.items().entries(), (QStringList{"ECHO", "SCAN"}));
    EXPECT_EQ(dialogs.texts(), QStringList{"2 entrées traitées dans COMBO_TitreCourt"});
}

TEST_F(ListsTest, fieldsOfTheListPages)
{
    start();
    // The search selects the first first name that begins with what is typed.
    auto *search = widget<QLineEdit>("cherche_p");
    reveal(search);
    search->setFocus();
    QTest::keyClicks(search, "st");
    // The expected row is found on its own with Liste_FINDPREFIX. The model's current row, its
    // selection and the view's current row must all be that row.
    const int found = Liste_FINDPREFIX(form->LISTE_Prenoms, "st");
    ASSERT_GE(found, 0);
    EXPECT_EQ(form->LISTE_Prenoms.currentIndex(), found);
    EXPECT_EQ(form->LISTE_Prenoms.selectedIndexes(), QList<qsizetype>{found});
    EXPECT_EQ(widget<QListView>("LISTE_Prenoms")->currentIndex().row(), found);

    // Showing "Civilités" or "Villes" makes the first entry of its list the current one.
    auto *pages = widget<QTabWidget>("PageControl_listes");
    for (const auto &[page, name] : {std::pair{3, "LISTE_CIVILITES"}, std::pair{8, "LISTE_Villes"}}) {
        // The current entry is cleared first, so the check sees the page change setting it to 0.
        list(name).setCurrentIndex(-1);
        pages->setCurrentIndex(page);
        EXPECT_EQ(list(name).currentIndex(), 0) << name;
    }

    // Leaving the surnames gives them to the surname drop-down.
    form->LISTE_NOMS.setEntries({"KERBRAT", "LE GALL"});
    auto *noms = widget<QListView>("LISTE_NOMS");
    reveal(noms);
    noms->setFocus();
    // Moving the focus away from the surname list is the "leaving" that fills the drop-down.
    widget("JvFileListBox1")->setFocus();
    EXPECT_EQ(form->COMBONOM.items().entries(), (QStringList{"KERBRAT", "LE GALL"}));

    // A double click on a first name edits it.
    auto *prenoms = widget<QListView>("LISTE_Prenoms");
    reveal(prenoms);
    form->LISTE_Prenoms.setEntries({"Gwenola"});
    // The edit box is answered with the pattern, which then replaces the entry that was
    // double-clicked.
    script({"Gw[eé]nola"}, {});
    const QPoint at = prenoms->visualRect(prenoms->model()->index(0, 0)).center();
    QTest::mouseClick(prenoms->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(prenoms->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(form->LISTE_Prenoms.entries(), QStringList{"Gw[eé]nola"});
}

TEST_F(ListsTest, noListCommandIsGreyed)
{
    start();
    main().commands().refresh();
    // The highlight's font and colour choosers and the PDF window's command are not list commands.
    const QStringList others{"LM_POLICE", "LM_FOND", "PDF_Open"};
    for (const char *name : {"Popup_listes", "Popup_ValueList", "Popup_TITRECOURT", "Popup_TEXTE"}) {
        const QMenu *menu = main().findChild<QMenu *>(name);
        ASSERT_NE(menu, nullptr) << name;
        for (const QAction *action : menu->actions()) {
            // Separators, sub-menus and the three other commands are skipped. Every remaining item
            // must be available.
            if (action->isSeparator() || action->menu() || others.contains(CommandTable::commandOf(action)))
                continue;
            EXPECT_TRUE(CommandTable::isAvailable(action)) << name << " " << CommandTable::commandOf(action).toStdString();
        }
    }
    // The four "Outils" list items must be enabled as well.
    for (const char *item : {"Faireuencopiedesauvegardedeslistes1", "riertoutesleslistes1",
                             "Consulterleficherdesexpressionsrgulires1", "Consulterlefichierdeconfiguration1"})
        EXPECT_TRUE(action(item)->isEnabled()) << item;
}

// A secretary teaches a title, a civility, a first name and a town from the letter, files it and
// quits from the tray: the next start knows all of it, and the surname and first name filed.
TEST_F(ListsTest, whatIsTaughtAndFiledIsKnownAtTheNextStart)
{
    start();
    // The letter's pop-up menu is fetched once and used for all four teaching steps.
    QMenu *menu = main().keys().popupOf(widget("JvRichEdit1"));
    ASSERT_NE(menu, nullptr);
    const struct
    {
        const char16_t *selected;
        const char *item;
        QStringList answers;
    } teach[] = {
        {u"ECHOGRAPHIE DU COUDE", "AjoutercommeNouveauTitrepourTyperleDocument1", {"ECHOGRAPHIE DU COUDE"}},
        {u"Dossier de", "Ajoutercommenouvellecivilit1", {"Dossier de"}},
        {u"Gwenola", "AjouterunnouveauPrnom1", {"Gwenola", "Gw[eé]nola"}},
        {u"Plougastel", "AjouterunmarqueurdedateVille1", {"Plougastel"}},
    };
    for (const auto &step : teach) {
        SCOPED_TRACE(step.item);
        script(step.answers, {});
        selectInLetter(S(step.selected));
        ASSERT_TRUE(choose(menu, QString::fromLatin1(step.item)));
    }
    // The person confirms the identity and picks the short title, then files the letter.
    form->COMBONOM.setText("KERBRAT");
    form->COMBO_PRENOM.setText("Gwenola");
    form->DDN.setText("12/05/1987");
    form->DATE.setText("23/09/2020");
    form->COMBO_TitreCourt.setText("ECHO");
    script({}, {});
    QWidget *documents = widget("JvFileListBox1");
    documents->setFocus();
    // F4, pressed with the focus in the file list, files the letter. The RTF leaves the home, and
    // one file appears in the hprim folder.
    key("F4");
    ASSERT_FALSE(home.exists("KERBRAT.rtf")) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(QDir(home.file("hprim")).entryList(QDir::Files).size(), 1);

    // The tray's "&Quitter", then the next start.
    int ended = 0;
    // The end handler is replaced with a counter. Quitting from the tray must call it exactly
    // once.
    windows->setEndHandler([&] { ++ended; });
    QAction *quit = windows->tray().menu()->findChild<QAction *>("Quitter2");
    ASSERT_NE(quit, nullptr);
    quit->trigger();
    EXPECT_EQ(ended, 1);
    // The windows are destroyed before the form they were built on. start() then reads everything
    // back from disk.
    windows.reset();
    form.reset();
    start();

    const struct
    {
        const char *list;
        const char16_t *entry;
        const char *file;
    } known[] = {
        {"LISTE_TITRES", u"ECHOGRAPHIE DU COUDE", "LISTE_TITRES.TXT"},
        {"LISTE_CIVILITES", u"Dossier de", "LISTE_CIVILITES.TXT"},
        {"LISTE_Prenoms", u"Gw[eé]nola", "LISTE_PRENOMS.TXT"},
        {"LISTE_Villes", u"Plougastel", "LISTE_VILLES.TXT"},
        {"LISTE_NOMS", u"KERBRAT", "LISTE_NOMS.TXT"},
    };
    for (const auto &k : known) {
        SCOPED_TRACE(k.list);
        EXPECT_TRUE(list(k.list).entries().contains(S(k.entry)));
        // The file names are in upper case, as listed in `known`, whatever the case of the list
        // name.
        const QStringList lines = text::splitLines(text::decode(home.read("LISTES/" + QString(k.file))).text);
        EXPECT_TRUE(lines.contains(S(k.entry)));
    }
    // The drop-downs are filled from the lists again at start, so the filed surname and first name
    // and the taught title appear there.
    EXPECT_TRUE(Liste_CONTAINS(form->COMBO_PRENOM, "Gwenola"));
    EXPECT_TRUE(Liste_CONTAINS(form->COMBONOM, "KERBRAT"));
    EXPECT_TRUE(Liste_CONTAINS(form->ComboTITRE, "ECHOGRAPHIE DU COUDE"));
}
