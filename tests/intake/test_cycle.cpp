/*
 * Drives the form's letter-intake cycle through the filing fixture. Clicking a list entry loads
 * that letter. With the automatic options on, the form files it to the HPRIM folder and moves to
 * the next entry, until a letter scores below 15 or fails an identity check. The fixture records
 * every load, dialog and shell call, so the tests check what was filed, what stayed in the working
 * folder and which questions were asked. Further tests cover the refresh timer, the save keys, the
 * start sequence, the batch run, and moving a document to the desktop trash with HOME pointed at a
 * sandbox.
 */
#include "app/lifecycle.h"
#include "filing/filing_fixture.h"
#include "intake/batch.h"
#include "intake/cycle.h"
#include "support/errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

using namespace velmora;
using namespace velmora::test;

namespace {

// Fixture that adds a nesting probe to every load, plus a per-test hook run after it.
class CycleTest : public FilingTest
{
protected:
    // Largest cycle depth seen when a document finished loading; a value of 1 means every load ran
    // from a top-level step, never from inside the previous step.
    int deepest = 0;

    void SetUp() override
    {
        // The base set-up must run first: it creates the form whose signal is connected below.
        FilingTest::SetUp();
        // Record how deep the document steps nest while letters load.
        QObject::connect(form.get(), &TForm1::documentLoaded, form.get(), [this](const QString &path) {
            // The depth is read while the load signal is being handled, so it reflects how many
            // steps are open around this load.
            deepest = std::max(deepest, form->cycle.depth);
            // The hook is empty unless a test sets it, so by default a load does nothing more
            // here.
            if (onLoad)
                onLoad(path);
        });
    }
    std::function<void(const QString &)> onLoad;

    // Writes every letter first and shows the folder once, so the list reads all of them in one
    // go.
    void addLetters(std::initializer_list<Letter> list)
    {
        for (const Letter &letter : list)
            addLetter(letter);
        showWorkingFolder();
    }
    // Counts the shell calls recorded as exactly "beep".
    int beeps() const { return static_cast<int>(shell.calls.count("beep")); }
    // The chain needs both boxes: with full-auto on, a letter scoring below 15 falls back to the
    // automatic save's confirmation.
    void fullAuto()
    {
        form->chk_FullAuto.setChecked(true);
        form->chk_AutoSave.setChecked(true);
    }
};

// Complete, no PDF, no short title.
Letter martin_like()
{
    // The batch test expects this letter to be filed once its short-title question is answered
    // with the default, "ECH".
    Letter l = dupont("c.rtf");
    l.nom = "MARTIN";
    l.prenom = "Paul";
    l.titreCourt.clear();
    return l;
}

// Without a date the letter scores 14, one short of the 15 that full-auto needs.
Letter withoutDate(const QString &file)
{
    Letter l = dupont(file);
    l.date.clear();
    return l;
}

} // namespace

// Three complete letters from the first entry: each one is filed in list order, the list ends
// empty and no confirmation or error is shown.
TEST_F(CycleTest, fullAutoFilesEveryDocumentScoring15InALoop)
{
    addLetters({dupont("a.rtf"), dupont("b.rtf"), dupont("c.rtf")});
    fullAuto();
    select("a.rtf");
    JvFileListBox1Click(*form);

    EXPECT_TRUE(filesIn(working()).isEmpty());
    EXPECT_EQ(loads, QStringList({"a.rtf", "b.rtf", "c.rtf"}));
    EXPECT_EQ(filesIn(hprim()).size(), 3);
    EXPECT_EQ(deepest, 1) << "each next document is loaded after the previous step, not inside it";
    EXPECT_EQ(form->JvFileListBox1.count(), 0);
    EXPECT_FALSE(dialogs.kinds().contains("Confirm"));
    EXPECT_FALSE(dialogs.kinds().contains("Erreur"));
}

// Starting on the last entry, the chain wraps round. c is at index 2, the next index runs past the
// end, so a comes up, then b at 14 stops it.
TEST_F(CycleTest, fullAutoChainWrapsToTheFirstEntry)
{
    addLetters({dupont("a.rtf"), withoutDate("b.rtf"), dupont("c.rtf")});
    fullAuto();
    select("c.rtf");
    JvFileListBox1Click(*form);
    // c filed, then the first entry (a) filed, then b (14) stops the chain.
    EXPECT_EQ(loads, QStringList({"c.rtf", "a.rtf", "b.rtf"}));
    EXPECT_EQ(filesIn(working()), QStringList({"b.rtf"}));
}

// The chain files a and stops on b. b stays current and loaded with its identity, while c is never
// reached.
TEST_F(CycleTest, fullAutoStopsAtAScoreOf14)
{
    addLetters({dupont("a.rtf"), withoutDate("b.rtf"), dupont("c.rtf")});
    fullAuto();
    select("a.rtf");
    JvFileListBox1Click(*form);

    EXPECT_EQ(filesIn(working()), QStringList({"b.rtf", "c.rtf"}));
    EXPECT_EQ(form->JvFileListBox1.currentName(), QStringLiteral("b.rtf"));
    EXPECT_EQ(form->SCORE, 14);
    EXPECT_EQ(form->COMBONOM.text(), QStringLiteral("DUPONT")) << "stays loaded for the user";
    EXPECT_EQ(beeps(), 2);
    // With full-auto, a document below 15 falls to the automatic save's confirmation.
    EXPECT_EQ(dialogs.kinds().count("Confirm"), 1);
}

// A letter whose birth date is its own date: found everywhere, but no birth date.
Letter bornOnItsOwnDate(const QString &file)
{
    Letter l = dupont(file);
    l.nom = "LEGRAND";
    l.prenom = "Paul";
    l.ddn = l.date;
    return l;
}

// An identity check that fails stops the chain exactly as a low score does, but without even the
// automatic save's question.
TEST_F(CycleTest, aFailedIdentityCheckStopsFullAutoAsAScoreBelow15Does)
{
    addLetters({dupont("a.rtf"), bornOnItsOwnDate("b.rtf"), dupont("c.rtf")});
    fullAuto();
    select("a.rtf");
    JvFileListBox1Click(*form);

    EXPECT_EQ(filesIn(working()), QStringList({"b.rtf", "c.rtf"}));
    EXPECT_EQ(form->JvFileListBox1.currentName(), QStringLiteral("b.rtf"));
    EXPECT_EQ(form->SCORE, 15);
    EXPECT_EQ(form->lbl_Controles.text(), QStringLiteral("DDN = date du courrier"));
    // Not even the automatic save's confirmation: nothing automatic happens to that letter.
    EXPECT_FALSE(dialogs.kinds().contains("Confirm"));

    // With the checks turned off, the same letter is filed as any letter scoring 15.
    form->chk_ControlesIdentite.setChecked(false);
    // Unchecking the box clears the check's label at once, before any new click.
    EXPECT_TRUE(form->lbl_Controles.text().isEmpty());
    // Clicking the still-current b again restarts the chain, which files b and then c.
    JvFileListBox1Click(*form);
    EXPECT_TRUE(filesIn(working()).isEmpty());
    EXPECT_EQ(filesIn(hprim()).size(), 3);
}

// The batch reports each document in list order. A letter failing a check is left in the folder,
// with the check's label in its report.
TEST_F(CycleTest, batchLeavesALetterThatFailsACheckAndNamesTheCheck)
{
    addLetters({bornOnItsOwnDate("a.rtf"), dupont("b.rtf")});
    QList<BatchDocument> reported;
    runBatch(*form, working(), [&reported](const BatchDocument &d) { reported.append(d); });
    ASSERT_EQ(reported.size(), 2);
    EXPECT_FALSE(reported[0].filed);
    EXPECT_EQ(reported[0].score, 15);
    EXPECT_EQ(reported[0].controles, QStringList({QStringLiteral("DDN = date du courrier")}));
    EXPECT_TRUE(reported[1].filed);
    EXPECT_TRUE(reported[1].controles.isEmpty());
    EXPECT_EQ(filesIn(working()), QStringList({"a.rtf"}));
}

// A space typed during a load sets STOP_AUTO. That flag keeps later clicks from filing until
// INI_GET reloads the settings.
TEST_F(CycleTest, spaceDuringALoadStopsTheChainUntilTheSettingsAreReloaded)
{
    addLetters({dupont("a.rtf"), dupont("b.rtf"), dupont("c.rtf")});
    fullAuto();
    // Space typed while b loads: a pending window event, taken before b's automatic save.
    onLoad = [this](const QString &path) {
        if (path.endsWith("b.rtf"))
            QMetaObject::invokeMethod(form.get(), [this] { Form1_SpacePressed(*form); }, Qt::QueuedConnection);
    };
    select("a.rtf");
    JvFileListBox1Click(*form);

    EXPECT_EQ(filesIn(working()), QStringList({"b.rtf", "c.rtf"}));
    EXPECT_TRUE(form->STOP_AUTO);
    EXPECT_EQ(beeps(), 1) << "b's step ends without its sound";

    // The hook is cleared so that c's load does not press space a second time.
    onLoad = nullptr;
    select("c.rtf");
    JvFileListBox1Click(*form);
    // With STOP_AUTO still set, c is loaded but left in the working folder.
    EXPECT_TRUE(home.exists("courrier/c.rtf"));

    // Reloading the settings clears STOP_AUTO, so the same click now files c.
    INI_GET(*form);
    EXPECT_FALSE(form->STOP_AUTO);
    select("c.rtf");
    JvFileListBox1Click(*form);
    EXPECT_FALSE(home.exists("courrier/c.rtf"));
}

// The automatic save's title gives the position as index/count. b is entry 2 of 5, so "2/5"; once
// b is filed, c takes position 2 of 4, so "2/4".
TEST_F(CycleTest, automaticSaveAsksWithThePosition)
{
    Letter second = dupont("b.rtf");
    second.titreCourt.clear();
    addLetters({dupont("a.rtf"), second, dupont("c.rtf"), dupont("d.rtf"), dupont("e.rtf")});
    form->chk_AutoSave.setChecked(true);
    select("b.rtf");
    JvFileListBox1Click(*form);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("Confirm"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Confirmer l'enregistrement 2/5"));
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("DUPONT Marie (12-05-1980)  [23-09-2020]"));
    // No answer was queued for the confirmation, which counts as Annuler, so b stays in the folder
    // and stays loaded.
    EXPECT_TRUE(home.exists("courrier/b.rtf")) << "Annuler leaves it loaded";

    // OK files it; the next document asks in turn.
    dialogs.clear();
    dialogs.confirmAnswers = {true};
    // Clicking the still-current b again asks once more; this time the queued OK files it and the
    // next entry asks in turn.
    JvFileListBox1Click(*form);
    EXPECT_FALSE(home.exists("courrier/b.rtf"));
    EXPECT_EQ(dialogs.shown.last().title, QStringLiteral("Confirmer l'enregistrement 2/4"));
    EXPECT_EQ(form->JvFileListBox1.currentName(), QStringLiteral("c.rtf"));
}

// When the trash refuses the working copy, nothing reaches the HPRIM folder and the chain halts on
// that document.
TEST_F(CycleTest, fullAutoStopsWithNothingFiledWhenTheTrashRefusesTheDocument)
{
    addLetters({dupont("a.rtf"), dupont("b.rtf")});
    fullAuto();
    shell.trashSucceeds = false;
    select("a.rtf");
    JvFileListBox1Click(*form);
    // Nothing of it was delivered: the chain stops on it, the user is told.
    EXPECT_TRUE(filesIn(hprim()).isEmpty());
    EXPECT_EQ(loads, QStringList({"a.rtf"}));
    EXPECT_EQ(form->JvFileListBox1.currentName(), QStringLiteral("a.rtf"));
    // The failure message is "Echec destruction", two CRLF pairs, then the full path of the
    // document.
    EXPECT_TRUE(dialogs.texts().filter("Echec destruction\r\n\r\n" + working() + "a.rtf").size() == 1);

    // Once the trash takes it, it is filed once and the chain goes on.
    shell.trashSucceeds = true;
    // A retry through saveAndNext files a exactly once and goes on to b, so two HPRIM files in
    // all.
    ASSERT_TRUE(saveAndNext(*form).filed);
    EXPECT_EQ(filesIn(hprim()).size(), 2);
    EXPECT_TRUE(filesIn(working()).isEmpty());
}

// On the PDF tab, a click does not replace the viewer's PDF while that PDF is the twin of the
// loaded letter (FILE_PDF). It is replaced once FILE_PDF is cleared, or when the clicked PDF has
// no letter of its own.
TEST_F(CycleTest, pdfTabShowsTheSelectedPdfUnlessATwinIsShown)
{
    Letter a = dupont("a.rtf");
    a.pdf = true;
    Letter b = dupont("b.rtf");
    b.pdf = true;
    addLetters({a, b});
    home.write("courrier/seul.pdf", "%PDF");
    open("a.rtf");
    // open() of a.rtf set FILE_PDF to its twin a.pdf; putting the same path in the viewer makes
    // the twin the PDF on show.
    form->pdfWindow.viewerPath.setText(form->FILE_PDF);
    // Tab 1 is the PDF tab, where the list shows PDFs.
    TabSet1Change(*form, 1);
    select("b.pdf");
    JvFileListBox1Click(*form);
    EXPECT_EQ(form->pdfWindow.viewerPath.text(), working() + "a.pdf");
    // Only the first open() counts as a load: no click on the PDF tab loads a letter.
    EXPECT_EQ(loads.size(), 1);

    form->FILE_PDF.clear();
    JvFileListBox1Click(*form);
    EXPECT_EQ(form->pdfWindow.viewerPath.text(), working() + "b.pdf");
    EXPECT_TRUE(form->pdfWindow.visible.value());

    // A PDF with no letter is the document itself: shown whatever was on show.
    form->FILE_PDF = working() + "a.pdf";
    select("seul.pdf");
    JvFileListBox1Click(*form);
    EXPECT_EQ(form->pdfWindow.viewerPath.text(), working() + "seul.pdf");
    EXPECT_EQ(form->FILE_PDF, working() + "seul.pdf");
    EXPECT_EQ(loads.size(), 1);
}

// Even with full-auto and automatic save on and a loaded letter scoring 15, a click on the PDF tab
// files nothing. The identity on screen belongs to a.rtf, not to the PDF clicked.
TEST_F(CycleTest, nothingIsSavedAutomaticallyFromThePdfTab)
{
    Letter a = dupont("a.rtf");
    a.pdf = true;
    Letter b = dupont("b.rtf");
    b.pdf = true;
    addLetters({a, b});
    open("a.rtf");
    ASSERT_EQ(form->SCORE, 15);
    // The identity on show is a.rtf's, whichever PDF of the tab is clicked.
    fullAuto();
    form->chk_AutoSave.setChecked(true);
    TabSet1Change(*form, 1);
    select("b.pdf");
    JvFileListBox1Click(*form);
    // All four files stay in place: the two letters and their two PDFs.
    EXPECT_EQ(filesIn(working()).size(), 4);
    EXPECT_TRUE(filesIn(hprim()).isEmpty());
    EXPECT_FALSE(dialogs.kinds().contains("Confirmer"));
}

// A load that throws is reported with a dialog and a beep, and the click's step still returns.
TEST_F(CycleTest, aFailingLoadIsReportedAndTheStepGoesOn)
{
    addLetters({dupont("a.rtf")});
    // A date rule the user broke: the load's date collection fails with the PCRE message.
    form->EDIT_REGEXDATE.setText(QStringLiteral("("));
    select("a.rtf");
    JvFileListBox1Click(*form);
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(
        QStringLiteral("UNIT1#3320 :CASE 0\r\nTForm1.JvFileListBox1Click\r\nmissing closing parenthesis")))
        << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(beeps(), 1);
}

// The refresh timer counts ticks only while the main window is showing. On the sixteenth tick it
// rereads the folder, resets its count and leaves the letter on screen as it is.
TEST_F(CycleTest, refreshTimerShowsNewLettersAndNeverDiscardsTheLetterOnScreen)
{
    addLetters({dupont("a.rtf"), dupont("b.rtf")});
    open("b.rtf");
    // The tag is the index the refresh selects; 1 is b's place in a, b.
    form->JvFileListBox1.setTag(1);
    Timer2Timer(*form);
    EXPECT_EQ(form->Timer2_Tag, 0) << "the main window is not showing";

    form->Showing.setValue(true);
    for (int tick = 1; tick < 16; ++tick)
        Timer2Timer(*form);
    // Fifteen ticks bring the count to 15, and the timer runs every 60000 ms at this point.
    EXPECT_EQ(form->Timer2_Tag, 15);
    EXPECT_EQ(form->Timer2.interval(), 60000);
    form->COMBONOM.setText("TAPE A LA MAIN");
    addLetter(dupont("c.rtf"));
    // This sixteenth tick triggers the refresh and sets the count back to 0.
    Timer2Timer(*form);
    // The new letter is listed; the one on screen keeps what the user typed.
    EXPECT_EQ(form->Timer2_Tag, 0);
    EXPECT_EQ(form->JvFileListBox1.names(), QStringList({"a.rtf", "b.rtf", "c.rtf"}));
    EXPECT_EQ(form->JvFileListBox1.currentName(), QStringLiteral("b.rtf"));
    // The counter display follows the new number of letters.
    EXPECT_EQ(form->JvgDigits1.text(), QStringLiteral("3"));
    EXPECT_EQ(loads, QStringList({"b.rtf"}));
    EXPECT_EQ(form->COMBONOM.text(), QStringLiteral("TAPE A LA MAIN"));

    // Once the letter on screen has gone, the refresh brings up the one now at its place.
    QFile::remove(working() + "b.rtf");
    // With b gone, the list is a, c; index 1 now holds c, so the refresh selects c and loads it.
    for (int tick = 0; tick < 16; ++tick)
        Timer2Timer(*form);
    EXPECT_EQ(loads, QStringList({"b.rtf", "c.rtf"}));
}

// The timer stops counting while its option is off, while one of the program's messages waits for
// an answer, or while a desktop modal window is open. Once none of these holds, it counts again.
TEST_F(CycleTest, refreshTimerWaitsForAnswersAndFollowsItsOption)
{
    addLetters({dupont("a.rtf")});
    open("a.rtf");
    form->Showing.setValue(true);
    const auto sixteenTicks = [this] {
        for (int tick = 0; tick < 16; ++tick)
            Timer2Timer(*form);
    };
    struct Row
    {
        const char *name;
        // Runs the sixteen ticks, then restores the situation it set up.
        std::function<void()> tickWithin; // the sixteen ticks, in that situation
    };
    const Row rows[] = {
        {"\"Activer la minuterie\" unchecked",
         [&] {
             form->chk_AutoUpdate.setChecked(false);
             sixteenTicks();
             form->chk_AutoUpdate.setChecked(true);
         }},
        {"a message of the program waits for its answer",
         [&] {
             // The fake dialog runs the ticks while the confirmation is on screen.
             dialogs.whileShown = sixteenTicks;
             form->dialogs().Msg_Confirme("Supprimer ?", MsgKind::Confirmation);
             dialogs.whileShown = nullptr;
         }},
        {"a window of the desktop waits for its answer",
         [&] {
             // The form asks this function whether a modal window is open; it is cleared again
             // after the ticks.
             form->modalWindowOpen = [] { return true; };
             sixteenTicks();
             form->modalWindowOpen = nullptr;
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Reset per row so that ticks from an earlier row cannot complete a count.
        form->Timer2_Tag = 0;
        // Each row adds a distinct letter named from the first eight characters of its name,
        // quotes removed; for example "\"Activer la…" gives "Activer.rtf". A read of the folder
        // would show a changed count.
        addLetter(dupont(QString::fromLatin1(row.name).left(8).remove('"') + ".rtf"));
        const int listed = form->JvFileListBox1.count();
        row.tickWithin();
        EXPECT_EQ(form->Timer2_Tag, 0);
        EXPECT_EQ(form->JvFileListBox1.count(), listed) << "the folder was not read";
        EXPECT_EQ(loads, QStringList({"a.rtf"}));
    }
    // Afterwards the timer counts again.
    sixteenTicks();
    // The sixteen ticks now reread the folder: a plus the three letters added by the rows gives 4.
    EXPECT_EQ(form->JvFileListBox1.count(), 4);
}

// F4 or Ctrl+Entrée with no letter loaded (the last one filed, or one that did not load) files
// nothing; Ctrl+S never writes over a letter that did not load.
TEST_F(CycleTest, saveKeysDoNothingWithoutALoadedLetter)
{
    // After the only letter is filed, the list is empty and nothing is loaded. F4 and Ctrl+Entrée
    // then file nothing and show nothing.
    addLetters({dupont("a.rtf")});
    open("a.rtf");
    ASSERT_TRUE(saveAndNext(*form).filed);
    ASSERT_EQ(form->JvFileListBox1.count(), 0);
    dialogs.clear();
    for (const char *action : {"file_SAVE", "HPRIM_SAVE"})
        form->runAction(action);
    EXPECT_EQ(filesIn(hprim()).size(), 1);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join('|').toStdString();

    struct Row
    {
        const char *name;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"an empty letter", "{\\rtf1\\ansi }"},
        {"not RTF at all", "PK\x03\x04 ceci est un classeur"},
    };
    addLetters({dupont("bon.rtf")});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Loading a good letter first puts content in the view, which a save could write over the
        // letter that fails to load.
        open("bon.rtf"); // the view holds a letter...
        home.write("courrier/mauvais.rtf", row.bytes);
        showWorkingFolder();
        open("mauvais.rtf"); // ...then one that does not load
        dialogs.clear();
        for (const char *action : {"file_SAVE", "DOC_Save"})
            form->runAction(action);
        // The file that did not load keeps its exact bytes after both save commands.
        EXPECT_EQ(home.read("courrier/mauvais.rtf"), row.bytes);
        EXPECT_EQ(filesIn(hprim()).size(), 1);
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join('|').toStdString();
    }
    // The letter the view holds is written back with the user's change.
    open("bon.rtf");
    // DOC_Save writes the view's text back to the loaded letter. Only the unaccented prefix is
    // checked, since the file holds RTF, where the accented letter need not appear as typed.
    form->JvRichEdit1.setText(form->JvRichEdit1.text() + "\nAjout du secrétariat");
    form->runAction("DOC_Save");
    EXPECT_TRUE(home.read("courrier/bon.rtf").contains("Ajout du secr"));
}

// A second form started on the same dialogs, shell and clock, watched by the fixture, so its loads
// land in loads. Starting lists the working folder and loads its first entry. No reset follows the
// load, no automatic save happens, and the refresh timer starts at 10000 ms.
TEST_F(CycleTest, startSequenceLoadsTheFirstDocumentWithoutTheCycle)
{
    addLetters({dupont("a.rtf"), dupont("b.rtf")});
    fullAuto();
    TForm1 started(dialogs, shell, clock);
    follow(started);
    Form1_Show(started);
    EXPECT_EQ(started.JvFileListBox1.folder(), working());
    EXPECT_EQ(started.JvFileListBox1.currentName(), QStringLiteral("a.rtf"));
    EXPECT_EQ(loads, QStringList({"a.rtf"}));
    EXPECT_EQ(started.COMBONOM.text(), QStringLiteral("DUPONT")) << "no reset after the load";
    EXPECT_TRUE(home.exists("courrier/a.rtf")) << "no automatic save";
    EXPECT_EQ(started.JvgDigits1.text(), QStringLiteral("2"));
    EXPECT_TRUE(started.Timer2.isActive());
    EXPECT_EQ(started.Timer2.interval(), 10000);
}

// The batch loads every document once, in list order, and files those that score 15. The
// incomplete one is left in place, and the settings file is untouched.
TEST_F(CycleTest, batchFilesTheCompleteLettersAndLeavesTheOthers)
{
    Letter first = dupont("a.rtf");
    first.pdf = true;
    Letter noFirstName = dupont("b.rtf");
    noFirstName.prenom.clear();
    Letter third = martin_like();
    addLetters({first, noFirstName, third});
    // Snapshot of the settings, compared byte for byte after the batch.
    const QByteArray settings = home.read("velmora@tester.INI");

    QList<BatchDocument> reported;
    runBatch(*form, working(), [&reported](const BatchDocument &d) { reported.append(d); });

    ASSERT_EQ(reported.size(), 3);
    EXPECT_EQ(reported[0].file, QStringLiteral("a.rtf"));
    EXPECT_TRUE(reported[0].filed);
    EXPECT_EQ(reported[0].hprim, hprim() + "DUPONT Marie (12-05-1980) ECHO [23-09-2020].HPR");
    EXPECT_EQ(reported[0].score, 15);
    EXPECT_EQ(reported[0].ddn, QStringLiteral("12/05/1980"));
    EXPECT_EQ(reported[1].file, QStringLiteral("b.rtf"));
    EXPECT_FALSE(reported[1].filed);
    EXPECT_TRUE(reported[1].hprim.isEmpty());
    // Without a first name the letter scores 11, so it is neither filed nor given an HPRIM name.
    EXPECT_EQ(reported[1].score, 11);
    EXPECT_TRUE(reported[2].filed);
    EXPECT_EQ(reported[2].titreCourt, QStringLiteral("ECH")) << "the short-title question answered with its default";
    EXPECT_EQ(loads, QStringList({"a.rtf", "b.rtf", "c.rtf"})) << "each document loaded once, in list order";
    EXPECT_EQ(filesIn(working()), QStringList({"b.rtf"}));
    EXPECT_EQ(home.read("velmora@tester.INI"), settings);
}

// A trash that cannot take the document (none can be made, or its folders are not folders)
// leaves it where it was, at once; the desktop's own move would search a free name for ever.
TEST(BatchTrash, aDocumentTheTrashCannotTakeStaysWhereItWas)
{
    struct Row
    {
        const char *name;
        const char *blocker; // a plain file where a folder should be, under the sandbox
        bool trashed;
    };
    const Row rows[] = {
        {"no data folder can be made", "home", false},
        {"the trash's information folder is a file", "home/.qttest/share/Trash/info", false},
        {"the trash's files folder is a file", "home/.qttest/share/Trash/files", false},
        {"a trash that takes it", nullptr, true},
    };
    // HOME is saved here and restored right after each call, so later rows and tests see the real
    // value.
    const QByteArray home = qgetenv("HOME");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir sandbox;
        if (row.blocker) {
            // Makes the blocker's parent folder, then creates the blocker as an empty file by
            // opening it for writing.
            QDir().mkpath(QFileInfo(sandbox.filePath(row.blocker)).path());
            QFile blocker(sandbox.filePath(row.blocker));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        QDir().mkpath(sandbox.filePath("run"));
        QFile document(sandbox.filePath("run/lettre.rtf"));
        ASSERT_TRUE(document.open(QIODevice::WriteOnly));
        document.write("{\\rtf1 x}");
        document.close();
        // Points HOME at the sandbox's home, so the trash is looked for under it.
        qputenv("HOME", sandbox.filePath("home").toUtf8());

        const bool trashed = moveToTrashOrStay(sandbox.filePath("run/lettre.rtf"));

        qputenv("HOME", home);
        EXPECT_EQ(trashed, row.trashed);
        EXPECT_EQ(QDir(sandbox.filePath("run")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  row.trashed ? QStringList() : QStringList({"lettre.rtf"}));
        if (row.trashed) {
            QFile info(sandbox.filePath("home/.qttest/share/Trash/info/lettre.rtf.trashinfo"));
            ASSERT_TRUE(info.open(QIODevice::ReadOnly));
            // The info file must follow the freedesktop trash layout: a [Trash Info] group, then
            // Path with the original path percent-encoded except for "/", then a DeletionDate
            // line.
            EXPECT_TRUE(info.readAll().startsWith("[Trash Info]\nPath=" + QUrl::toPercentEncoding(sandbox.filePath("run/lettre.rtf"), "/") + "\nDeletionDate="));
            EXPECT_TRUE(QFileInfo::exists(sandbox.filePath("home/.qttest/share/Trash/files/lettre.rtf")));
        }
    }
}
