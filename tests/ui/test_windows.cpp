// The windows besides the main one: the report, message, input and confirmation windows, the
// PDF window, the debug window, the tray, and the keystrokes of the desktop shell.
#include "desktopfixture.h"

#include "support/sndkey32.h"
#include "support/tk32_ini.h"
#include "ui/desktopshell.h"
#include "ui/pdfpageview.h"
#include "ui/qtdialogs.h"
#include "ui/trayicon.h"
#include "ui/unit_confirm.h"
#include "ui/unit_debug.h"
#include "ui/unit_input.h"
#include "ui/unit_pdf.h"
#include "ui/verticallabel.h"

#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// Collects the texts of the box's buttons in sorted order, so a test compares the set of choices
// and not the order in which the box lays them out.
QStringList buttonTexts(const QMessageBox &box)
{
    QStringList out;
    for (const QAbstractButton *b : box.buttons())
        out.append(b->text());
    // Sorting compares UTF-16 code units and is case-sensitive, so '&' comes before 'A': the error
    // report's buttons come out as "&Ignorer", "&Réessayer", "A&bandonner".
    out.sort();
    return out;
}

// Answers each message window by clicking the button with the given text (an empty text closes
// the window with its close box) and remembers what the window showed.
struct MessageScript
{
    explicit MessageScript(QString answer) : click(std::move(answer)) {}

    // The button text to press. Empty means reject, as the close box does.
    QString click;
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Counts every window the runner answered, so a test can check that no further window opened.
    int shown = 0;

    // The lambda captures this, so the MessageScript must stay alive as long as a QtDialogs holds
    // this runner.
    QtDialogs::Runner runner()
    {
        return [this](QDialog &dialog) {
            ++shown;
            // A reference dynamic_cast throws std::bad_cast when the window is not a QMessageBox,
            // so a wrong kind of window fails the test instead of being answered blindly.
            auto &box = dynamic_cast<QMessageBox &>(dialog);
            title = box.windowTitle();
            text = box.text();
            buttons = buttonTexts(box);
            icon = box.icon();
            if (click.isEmpty()) {
                box.reject();
            } else {
                // Every button whose text matches is clicked. A text that matches no button clicks
                // nothing, and the result handed back is whatever the box already holds.
                for (QAbstractButton *b : box.buttons()) {
                    if (b->text() == click)
                        b->click();
                }
            }
            // Hands back the result code left by the click or the reject, which the QtDialogs call
            // then turns into its answer.
            return box.result();
        };
    }
};

} // namespace

TEST(QtDialogsTest, errorReportOffersItsThreeChoices)
{
    // One row per way to leave the report. The last row closes the window without choosing, which
    // must count as Ignorer.
    const struct
    {
        const char *click;
        ReportChoice expected;
    } rows[] = {{"A&bandonner", ReportChoice::Abandonner},
                {"&Réessayer", ReportChoice::Reessayer},
                {"&Ignorer", ReportChoice::Ignorer},
                {"", ReportChoice::Ignorer}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.click);
        // Each row gets a new QtDialogs, because after Abandonner that object opens no more
        // windows and would spoil the rows after it.
        QtDialogs dialogs;
        MessageScript script(QString::fromUtf8(row.click));
        dialogs.setRunner(script.runner());
        int aborted = 0;
        dialogs.setAbortHandler([&] { ++aborted; });

        // The report text arrives with CRLF breaks. The window must show plain "\n" breaks, as
        // checked two lines below.
        EXPECT_EQ(dialogs.Erreur_Rapport("UNIT1:1567\r\nProcedure TForm1.ChargeFichier\r\nfichier illisible"),
                  row.expected);
        EXPECT_EQ(script.title, "Erreur");
        EXPECT_EQ(script.icon, QMessageBox::Critical);
        EXPECT_EQ(script.buttons, (QStringList{"&Ignorer", "&Réessayer", "A&bandonner"}));
        EXPECT_EQ(script.text, "UNIT1:1567\nProcedure TForm1.ChargeFichier\nfichier illisible");
        // The abort handler must fire exactly once for Abandonner and never for the other choices.
        EXPECT_EQ(aborted, row.expected == ReportChoice::Abandonner ? 1 : 0);
        // After "Abandonner" no window opens any more.
        dialogs.Msg_Info("suite");
        // Only the report itself counts after Abandonner (1). For the other choices the report and
        // the Msg_Info window both open (2).
        EXPECT_EQ(script.shown, row.expected == ReportChoice::Abandonner ? 1 : 2);
    }
}

TEST(QtDialogsTest, messageWindowsShowTheirKindAndGiveTheAnswer)
{
    enum class Call { Warning, Info, TypeError, Confirm };
    const struct
    {
        const char *name;
        Call call;
        const char *click;
        const char *title;
        QStringList buttons;
        QMessageBox::Icon icon;
        bool expected;
    } rows[] = {
        {"warning", Call::Warning, "OK", "Avertissement", {"OK"}, QMessageBox::Warning, true},
        {"information", Call::Info, "OK", "Informations", {"OK"}, QMessageBox::Information, true},
        {"error kind", Call::TypeError, "OK", "Erreur", {"OK"}, QMessageBox::Critical, true},
        {"confirmed", Call::Confirm, "OK", "Confirmer", {"Annuler", "OK"}, QMessageBox::Question, true},
        {"cancelled", Call::Confirm, "Annuler", "Confirmer", {"Annuler", "OK"}, QMessageBox::Question, false},
        {"close box", Call::Confirm, "", "Confirmer", {"Annuler", "OK"}, QMessageBox::Question, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QtDialogs dialogs;
        MessageScript script(QString::fromLatin1(row.click));
        dialogs.setRunner(script.runner());
        // Starts at true so that Msg_Avertissement and Msg_Info, which return nothing, match their
        // rows' expected true.
        bool answer = true;
        switch (row.call) {
        case Call::Warning:
            dialogs.Msg_Avertissement("Pas de date récente disponible");
            break;
        case Call::Info:
            dialogs.Msg_Info("Pas de date récente disponible");
            break;
        case Call::TypeError:
            answer = dialogs.Msg_Type("Pas de date récente disponible", MsgKind::Error);
            break;
        case Call::Confirm:
            answer = dialogs.Msg_Confirme("Pas de date récente disponible", MsgKind::Confirmation);
            break;
        }
        EXPECT_EQ(script.shown, 1);
        EXPECT_EQ(script.title, QString::fromUtf8(row.title));
        EXPECT_EQ(script.buttons, row.buttons);
        EXPECT_EQ(script.icon, row.icon);
        EXPECT_EQ(script.text, QString::fromUtf8("Pas de date récente disponible"));
        EXPECT_EQ(answer, row.expected);
    }

    QtDialogs dialogs;
    MessageScript plain("OK");
    dialogs.setRunner(plain.runner());
    // Msg_Plain uses the program's name as its title and turns each CRLF into "\n", so "\r\n\r\n"
    // becomes "\n\n".
    dialogs.Msg_Plain("Echec de création du dossier \r\n\r\n/tmp/x");
    EXPECT_EQ(plain.title, "Velmora 2");
    EXPECT_EQ(plain.text, "Echec de création du dossier \n\n/tmp/x");
}

TEST(QtDialogsTest, oneLineInputBoxGivesTheTextOnlyOnOk)
{
    QtDialogs dialogs;
    bool accept = true;
    QString prompt;
    dialogs.setRunner([&](QDialog &dialog) {
        auto &box = dynamic_cast<QInputDialog &>(dialog);
        // Records title, label and the starting text in one string, proving that the box opens on
        // the caller's current value ("Brest").
        prompt = box.windowTitle() + " / " + box.labelText() + " / " + box.textValue();
        box.setTextValue("Quimperlé");
        accept ? box.accept() : box.reject();
        return box.result();
    });
    QString value = "Brest";
    EXPECT_TRUE(dialogs.Saisie_Simple("Ajouter une Nouvelle Ville ?", "Expression régulière admise (si accents)", value));
    EXPECT_EQ(prompt, "Ajouter une Nouvelle Ville ? / Expression régulière admise (si accents) / Brest");
    EXPECT_EQ(value, "Quimperlé");
    // On reject Saisie_Simple returns false and leaves value untouched, even though the runner
    // typed "Quimperlé" again before rejecting.
    accept = false;
    EXPECT_FALSE(dialogs.Saisie_Simple("Ajouter une Nouvelle Ville ?", "Ville", value));
    EXPECT_EQ(value, "Quimperlé");
}

TEST(QtDialogsTest, inputWindowStartsFromTheCallersValue)
{
    TForm_INPUT window;
    EXPECT_EQ(window.windowTitle(), "Saisie");
    QtDialogs dialogs;
    // The form window is installed in place of a stock input box. The runner then finds its parts
    // by object name: Edit1, JvLabel1, BitBtn1 and BitBtn2.
    dialogs.setInputWindow(&window);
    QString clickName = "BitBtn2";
    QString typed;
    QString shown;
    dialogs.setRunner([&](QDialog &dialog) {
        auto *edit = dialog.findChild<QLineEdit *>("Edit1");
        shown = dialog.windowTitle() + " / " + dialog.findChild<QLabel *>("JvLabel1")->text() + " / " + edit->text();
        // typed is still empty on the first call, so OK is pressed on a cleared field.
        edit->setText(typed);
        dialog.findChild<QPushButton *>(clickName)->click();
        return dialog.result();
    });

    QString value = "Marie";
    EXPECT_TRUE(dialogs.Saisie_Texte("AJOUTER UN PRENOM (2)", "PRENOM : ", value));
    EXPECT_EQ(shown, "AJOUTER UN PRENOM (2) / PRENOM :  / Marie");
    // "OK" on an emptied field is an answer: an empty value.
    EXPECT_TRUE(value.isEmpty());
    // BitBtn2, the button that gives true, is the default one, so Enter in the field accepts.
    EXPECT_TRUE(window.findChild<QPushButton *>("BitBtn2")->isDefault());

    value = "Marie";
    typed = "Anne";
    clickName = "BitBtn1";
    // BitBtn1 gives false, and value keeps "Marie" although "Anne" was typed.
    EXPECT_FALSE(dialogs.Saisie_Texte("AJOUTER UN PRENOM (2)", "PRENOM : ", value));
    EXPECT_EQ(value, "Marie");
}

TEST(QtDialogsTest, choosersGiveTheChosenPathOrNothing)
{
    QTemporaryDir dir;
    QtDialogs dialogs;
    bool accept = true;
    QString seen;
    dialogs.setRunner([&](QDialog &dialog) {
        auto &chooser = dynamic_cast<QFileDialog &>(dialog);
        seen = chooser.windowTitle() + " | " + chooser.nameFilters().join(";;");
        chooser.selectFile(dir.filePath("ApimailV3.exe"));
        // The cast reaches accept through QDialog. Because accept is virtual, the file dialog's
        // own accept still runs and records the selection.
        accept ? static_cast<QDialog &>(chooser).accept() : chooser.reject();
        return chooser.result();
    });
    // The file must exist for selectFile to pick it and for the chooser to return it.
    QFile(dir.filePath("ApimailV3.exe")).open(QIODevice::WriteOnly);
    EXPECT_EQ(dialogs.chooseOpenFile("Où est le programme : \"APIMAILV3.EXE\" ? ", dir.path(), "EXECUTABLE|*.exe"),
              dir.filePath("ApimailV3.exe"));
    // The caller's "label|pattern" filter is shown as "label (pattern)". The title's own trailing
    // space plus " | " gives the double space.
    EXPECT_EQ(seen, "Où est le programme : \"APIMAILV3.EXE\" ?  | EXECUTABLE (*.exe)");
    accept = false;
    EXPECT_TRUE(dialogs.chooseOpenFile("Où est le programme ?", dir.path(), "EXECUTABLE|*.exe").isEmpty());
    // The folder chooser goes through the same runner, so it must also be a QFileDialog. Rejected,
    // it yields an empty string.
    EXPECT_TRUE(dialogs.chooseFolder("CHOISISSEZ UN DOSSIER POUR LA SAUVEGARDE DES LISTES", dir.path()).isEmpty());
}

TEST(QtDialogsTest, programChooserShowsWhatCanBeRun)
{
    QTemporaryDir dir;
    // Three entries are made: an executable file, a plain file without the execute bit, and a
    // sub-folder. Only the first and last should be offered.
    QFile program(dir.filePath("apimail"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    program.close();
    QFile(dir.filePath("notes.txt")).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("sous-dossier");
    QtDialogs dialogs;
    QStringList shown;
    QString seen;
    dialogs.setRunner([&](QDialog &dialog) {
        auto &chooser = dynamic_cast<QFileDialog &>(dialog);
        seen = chooser.windowTitle() + " | " + chooser.nameFilters().join(";;") + " | "
               + chooser.directory().absolutePath();
        QAbstractProxyModel *view = chooser.proxyModel();
        auto *files = qobject_cast<QFileSystemModel *>(view->sourceModel());
        const QModelIndex folder = files->index(dir.path());
        // QFileSystemModel fills in its rows asynchronously, so this waits until the source model
        // lists all three entries before reading the filtered view.
        EXPECT_TRUE(QTest::qWaitFor([&] { return files->rowCount(folder) == 3; }));
        // The proxy model is what the chooser shows. Mapping the folder into it and listing its
        // rows gives the entries after the executable-only filtering.
        const QModelIndex shownFolder = view->mapFromSource(folder);
        for (int row = 0; row < view->rowCount(shownFolder); ++row)
            shown.append(view->index(row, 0, shownFolder).data().toString());
        chooser.selectFile(dir.filePath("apimail"));
        static_cast<QDialog &>(chooser).accept();
        return chooser.result();
    });
    EXPECT_EQ(dialogs.chooseProgram("Où est le programme : \"APIMAILV3.EXE\" ? ", dir.filePath("APIMAILV3.EXE")),
              dir.filePath("apimail"));
    // The filter accepts any name ("*"). The chooser opens in the folder of the suggested path,
    // even though that file does not exist.
    EXPECT_EQ(seen, "Où est le programme : \"APIMAILV3.EXE\" ?  | EXECUTABLE (*) | " + dir.path());
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"apimail", "sous-dossier"}));
}

TEST(QtDialogsTest, fontAndColourChoosersGiveWhatTheUserChose)
{
    QtDialogs dialogs;
    // value(0) gives the first installed family, or an empty string when the database lists none.
    const QString family = QFontDatabase::families().value(0);
    bool accept = true;
    QFont opened;
    QFont chosen;
    QString openedColour;
    dialogs.setRunner([&](QDialog &dialog) {
        // One runner serves both choosers. The colour window is a QColorDialog itself, while the
        // font window is a dialog holding a QFontDialog child named "fontChooser".
        if (auto *colours = qobject_cast<QColorDialog *>(&dialog)) {
            openedColour = colours->currentColor().name();
            colours->setCurrentColor(QColor(0, 0, 128));
        } else {
            auto *chooser = dialog.findChild<QFontDialog *>("fontChooser");
            opened = chooser->currentFont();
            QFont font(family);
            font.setPointSize(18);
            font.setUnderline(true);
            chooser->setCurrentFont(font);
            // What the chooser makes of it with the styles this system has.
            chosen = chooser->currentFont();
        }
        accept ? dialog.accept() : dialog.reject();
        return dialog.result();
    });
    HighlightFormat font;
    font.fontName = family;
    font.size = 14;
    font.color = 255;
    ASSERT_TRUE(dialogs.chooseFont("Police", font));
    EXPECT_EQ(opened.family(), family);
    EXPECT_EQ(opened.pointSize(), 14);
    EXPECT_EQ(font.fontName, chosen.family());
    EXPECT_EQ(font.size, 18);
    EXPECT_TRUE(font.underline);
    EXPECT_EQ(font.bold, chosen.bold());
    EXPECT_EQ(font.italic, chosen.italic());
    EXPECT_EQ(font.color, 255); // the colour was not touched
    // Colours are Windows values, 0x00BBGGRR: 65535 is red 255, green 255, blue 0, which opens as
    // "#ffff00".
    int colour = 65535;
    ASSERT_TRUE(dialogs.chooseColor("Couleur du surlignage", colour));
    EXPECT_EQ(openedColour, "#ffff00");
    // QColor(0, 0, 128) goes back as blue 128 << 16 = 8388608.
    EXPECT_EQ(colour, 8388608); // dark blue as a Windows colour

    accept = false;
    // On reject both choosers must leave the caller's values exactly as they were.
    const HighlightFormat before = font;
    EXPECT_FALSE(dialogs.chooseFont("Police", font));
    EXPECT_EQ(font, before);
    EXPECT_FALSE(dialogs.chooseColor("Couleur du surlignage", colour));
    EXPECT_EQ(colour, 8388608);
}

TEST(QtDialogsTest, filtersAndLineBreaksAsTheWindowsShowThem)
{
    EXPECT_EQ(QtDialogs::qtFilter("EXECUTABLE|*.exe"), "EXECUTABLE (*.exe)");
    // Each "label|patterns" pair becomes "label (patterns)". The ';' between patterns turns into a
    // space, and pairs are joined with ";;".
    EXPECT_EQ(QtDialogs::qtFilter("Fichiers RTF|*.rtf;*.doc|Tous|*.*"), "Fichiers RTF (*.rtf *.doc);;Tous (*.*)");
    // A string without '|' is taken as a ready filter and returned unchanged.
    EXPECT_EQ(QtDialogs::qtFilter("Images (*.png)"), "Images (*.png)");
    // "\r\n" and "\n\r" each become one "\n", and a lone '\r' becomes "\n", so "c\r\rd" gives
    // "c\n\nd".
    EXPECT_EQ(QtDialogs::displayText("a\r\nb\n\rc\r\rd"), "a\nb\nc\n\nd");
}

TEST(QtDialogsTest, notifierReceivesTheComposedNotice)
{
    QtDialogs dialogs;
    QStringList notices;
    dialogs.setNotifier([&](const QString &title, const QString &text, MsgKind, int timeout) {
        notices.append(title + " / " + text + " / " + QString::number(timeout));
    });
    dialogs.Notice_Tray("Dupont", "NOUVEAU NOM");
    dialogs.Notice_Tray("x", "");
    // The title is upper-cased. When the text is empty, the title becomes "INFORMATION !" and the
    // upper-cased first argument becomes the text. Both notices carry the 900000 timeout.
    EXPECT_EQ(notices, (QStringList{"DUPONT / NOUVEAU NOM / 900000", "INFORMATION ! / X / 900000"}));
}

// Joins a gtest fixture with DesktopFixture, which supplies what the tests below use: start,
// windows, form, home, record, ran, action, widget and copyDemoLetter.
class WindowsTest : public ::testing::Test, public DesktopFixture
{
};

TEST_F(WindowsTest, confirmationWindowShowsPromptAndMessageAndKeepsItsPlace)
{
    start();
    Tform_confirm &window = windows->confirm();
    // The expected title matches the window's own spelling exactly.
    EXPECT_EQ(window.windowTitle(), "Confimation");
    QtDialogs dialogs;
    dialogs.setConfirmWindow(&window);
    QString click = "btn_OK";
    QWidget *focused = nullptr;
    dialogs.setRunner([&](QDialog &dialog) {
        // The dialog is shown first so that focusWidget reports the widget that really gets focus
        // when the window opens.
        dialog.show();
        focused = dialog.focusWidget();
        EXPECT_EQ(dialog.findChild<QLabel *>("lbl_prompt")->text(), "Confirmer l'enregistrement 2/5");
        EXPECT_EQ(dialog.findChild<QLabel *>("lbl_message")->text(), "DUPONT Marie 2020-09-23.HPR");
        // Moving the window here lets the last assertion check that the place is saved on close,
        // as "x:y:..." under form_confirm.
        dialog.move(120, 80);
        dialog.findChild<QPushButton *>(click)->click();
        return dialog.result();
    });
    EXPECT_TRUE(dialogs.Confirme_Fenetre("Confirmer l'enregistrement 2/5", "DUPONT Marie 2020-09-23.HPR"));
    EXPECT_EQ(focused, window.findChild<QPushButton *>("btn_OK"));
    EXPECT_TRUE(window.findChild<QPushButton *>("btn_OK")->isDefault());
    click = "btn_Cancel";
    EXPECT_FALSE(dialogs.Confirme_Fenetre("Confirmer l'enregistrement 2/5", "DUPONT Marie 2020-09-23.HPR"));
    EXPECT_TRUE(Ini_ReadString("velmora", "form_confirm", "", form->FICHIER_INI).startsWith("120:80:"));
}

TEST_F(WindowsTest, pdfWindowShowsBlanksAndReleasesThePdf)
{
    copyDemoLetter("2020-09-23 echo DUPONT.pdf");
    start();
    TForm_PDF &pdf = windows->pdf();
    const QString path = home.file("2020-09-23 echo DUPONT.pdf");

    // The PDF is loaded, the window is shown and the file's path becomes its title.
    form->pdfWindow.showPdf(path);
    EXPECT_TRUE(pdf.isVisible());
    EXPECT_EQ(pdf.windowTitle(), path);
    EXPECT_EQ(pdf.document()->status(), QPdfDocument::Status::Ready);
    EXPECT_GE(pdf.document()->pageCount(), 1);
    EXPECT_EQ(pdf.shownFile(), path);
    form->pdfWindow.Lbl_PAT.setText("DUPONT Marie");
    EXPECT_EQ(pdf.patientLabel()->text(), "DUPONT Marie");

    // blank empties the viewer and forgets the file. The rename below proves the PDF is no longer
    // held open.
    form->pdfWindow.blank();
    EXPECT_EQ(pdf.document()->pageCount(), 0);
    EXPECT_TRUE(pdf.shownFile().isEmpty());
    // Released: the filing can move it away.
    EXPECT_TRUE(QFile::rename(path, home.file("ARCHIVES/moved.pdf")));

    // A missing file gives a failure text naming it, and no exception.
    form->pdfWindow.showPdf(home.file("absent.pdf"));
    EXPECT_TRUE(pdf.failureText().contains("absent.pdf"));

    // noPdf hides the window and sets both the title and the patient label to the no-PDF texts.
    form->pdfWindow.noPdf();
    EXPECT_FALSE(pdf.isVisible());
    EXPECT_EQ(pdf.windowTitle(), "Pas de PDF");
    EXPECT_EQ(pdf.patientLabel()->text(), "Pas de PDF disponible pour ce patient");
}

TEST_F(WindowsTest, pdfWindowTakesItsPlaceOnShowKeepsItAndSavesWithCtrlEnter)
{
    start();
    // Records when file_SAVE runs, so the Ctrl+Enter shortcut can be checked through ran.
    record("file_SAVE");
    // The saved place reads x:y:width:height and is applied to the frame, title bar included, when
    // the window is shown.
    Ini_WriteString("velmora", "Form_PDF", "100:50:500:400", form->FICHIER_INI);
    TForm_PDF &pdf = windows->pdf();

    form->pdfWindow.showPdf(QString());
    EXPECT_EQ(pdf.frameGeometry(), QRect(100, 50, 500, 400));

    pdf.move(140, 60);
    // Lets the move be processed before the deactivation event saves the window's place.
    QCoreApplication::processEvents();
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&pdf, &deactivate);
    EXPECT_TRUE(Ini_ReadString("velmora", "Form_PDF", "", form->FICHIER_INI).startsWith("140:60:"));

    // Ctrl+Enter in the viewer runs the save command of the main window.
    QTest::keyClick(pdf.viewer(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(ran, QStringList{"file_SAVE"});

    // Closing the window clears its visible flag and writes the checkbox state, here "0", to the
    // CASES_A_COCHER section.
    form->chk_PDF_AffBtn.setChecked(false);
    pdf.close();
    EXPECT_FALSE(form->pdfWindow.visible.value());
    EXPECT_EQ(Ini_ReadString("CASES_A_COCHER", "chk_PDF_AffBtn", "", form->FICHIER_INI), "0");
}

TEST_F(WindowsTest, pdfWindowActivationRunsTheHooksOfThePdfMode)
{
    start();
    record("Form_PDF.FormActivate");
    record("Form_PDF.FormDeactivate");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&windows->pdf(), &activate);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&windows->pdf(), &deactivate);
    // Activation and deactivation must run their hooks once each, in that order.
    EXPECT_EQ(ran, (QStringList{"Form_PDF.FormActivate", "Form_PDF.FormDeactivate"}));
}

TEST_F(WindowsTest, debugWindowShowsTracesAndOnlyHidesWhenClosed)
{
    start();
    Tform_debug &debug = windows->debug();
    EXPECT_EQ(debug.windowTitle(), "Fenêtre de débogage");
    EXPECT_FALSE(debug.isVisible());
    // Turning debug mode on does not open the window by itself.
    form->chk_ModeDebug.setChecked(true);
    EXPECT_FALSE(debug.isVisible());

    // The empty arguments add no lines, so the trace begins "A\nC\n".
    form->debug.Debug_Trace("A", "", "C", "");
    EXPECT_TRUE(debug.isVisible());
    // The form keeps the trace with CRLF breaks, while the window shows it with "\n".
    const QString trace = QString(form->debug.text()).replace("\r\n", "\n");
    EXPECT_EQ(debug.text(), trace);
    EXPECT_TRUE(trace.startsWith("A\nC\n"));

    // Closing only hides the window: debug mode stays on, the text is kept and the window's place
    // is written to the settings file.
    debug.close();
    EXPECT_FALSE(debug.isVisible());
    EXPECT_FALSE(form->debugWindowVisible.value());
    EXPECT_TRUE(form->chk_ModeDebug.isChecked());
    EXPECT_EQ(debug.text(), trace);
    EXPECT_FALSE(Ini_ReadString("velmora", "form_debug", "", form->FICHIER_INI).isEmpty());
}

TEST_F(WindowsTest, trayMenuAndNoticesWithoutATrayArea)
{
    start();
    TrayIcon &tray = windows->tray();
    QStringList items;
    for (QAction *a : tray.menu()->actions())
        items.append(a->text());
    EXPECT_EQ(items, (QStringList{"Afficher", "Rafraichir la liste", "&Quitter"}));

    int ended = 0;
    windows->setEndHandler([&] { ++ended; });
    // The third item is "&Quitter". It must call the end handler once and go through the normal
    // exit, which writes the settings and the lists.
    tray.menu()->actions().at(2)->trigger();
    EXPECT_EQ(ended, 1);
    // The tray's end is the normal one: the settings and lists are saved on the way out.
    EXPECT_TRUE(home.exists("velmora@tester.INI"));
    EXPECT_TRUE(home.exists("LISTES/LISTE_TITRES.TXT"));

    // With a real tray area the balloon is drawn by the desktop and cannot be inspected, so the
    // rest applies only where the tray falls back to its own notice window.
    if (TrayIcon::desktopHasTray())
        GTEST_SKIP() << "this desktop has a tray area: its balloons cannot be read back";
    tray.showNotice("VELMORA: MISE A JOUR DE LA LISTE", "=> 12 messages", MsgKind::Information, 900000);
    QWidget *notice = tray.noticeWindow();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->findChild<QLabel *>("title")->text(), "VELMORA: MISE A JOUR DE LA LISTE");
    EXPECT_EQ(notice->findChild<QLabel *>("text")->text(), "=> 12 messages");
}

TEST_F(WindowsTest, trayBalloonOnARealTray)
{
    start();
    if (!TrayIcon::desktopHasTray())
        GTEST_SKIP() << "no tray area on this platform (offscreen has none)";
    EXPECT_TRUE(windows->tray().icon()->isVisible());
}

TEST(DesktopShellTest, keystrokesReachTheFocusedWidget)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    window.show();
    // The window must be active with the field focused, since the shell sends its keys to whatever
    // widget has focus.
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    DesktopShell shell;
    // '+' adds Shift to the next key, so "+c" types "C". {LEFT} then puts the cursor before it,
    // and x lands there, giving "abxC".
    const SendKeysParse keys = parseSendKeys("ab+c{LEFT}x");
    ASSERT_TRUE(keys.ok);
    shell.sendKeys(keys.strokes, true);
    EXPECT_EQ(edit->text(), "abxC");
}

// The PDF window follows the letters: on screen with a letter's PDF, hidden for a letter without
// one, and left closed once the user closed it, until the user asks for it again.
TEST_F(WindowsTest, pdfWindowFollowsTheLettersAndStaysClosedOnceTheUserClosedIt)
{
    for (const char *name :
         {"2020-09-23 echo DUPONT.rtf", "2020-09-23 echo DUPONT.pdf", "consultation cardio LE GALL.rtf",
          "consultation cardio LE GALL.pdf", "CR operatoire BERNARD.rtf"})
        copyDemoLetter(QString::fromUtf8(name));
    start();
    TForm_PDF &pdf = windows->pdf();
    auto *list = widget<QListView>("JvFileListBox1");
    // ASSERT_EQ inside this lambda returns only from the lambda, not from the test, so a wrong
    // selection is reported while the steps after it still run.
    const auto go = [&](Qt::Key key, const char *expected) {
        list->setFocus();
        QTest::keyClick(list, key);
        ASSERT_EQ(list->currentIndex().data().toString(), QString::fromUtf8(expected));
    };
    // Starting on DUPONT's letter, which has a PDF, shows the window.
    EXPECT_TRUE(pdf.isVisible());
    go(Qt::Key_Down, "consultation cardio LE GALL.rtf");
    EXPECT_TRUE(pdf.isVisible());
    EXPECT_EQ(pdf.shownFile(), home.file("consultation cardio LE GALL.pdf"));
    // BERNARD's letter has no PDF, so the window hides, and it shows again on the way back up.
    go(Qt::Key_Down, "CR operatoire BERNARD.rtf");
    EXPECT_FALSE(pdf.isVisible());
    go(Qt::Key_Up, "consultation cardio LE GALL.rtf");
    EXPECT_TRUE(pdf.isVisible());

    // After the user closes it, moving to a letter that has a PDF leaves the window hidden.
    pdf.close();
    go(Qt::Key_Up, "2020-09-23 echo DUPONT.rtf");
    EXPECT_FALSE(pdf.isVisible());
    // "Afficher le document PDF" brings it back.
    action("chk_AffPDF")->trigger();
    EXPECT_TRUE(pdf.isVisible());
    EXPECT_EQ(pdf.windowTitle(), home.file("2020-09-23 echo DUPONT.pdf"));
}
