/*
 * Tests the message helpers on FakeDialogs and the debug log: tray notices, non-blocking error
 * text, the error report with its abandon choice, confirmations and typed messages, text input and
 * the trace. FakeDialogs records each window it shows in shown, with a title, a text and a kind,
 * and takes its answers from queued lists such as confirmAnswers, reportAnswers and inputAnswers.
 * Each test queues answers, calls a helper, then checks the answer and what was recorded.
 */
#include "support/debuglog.h"
#include "support/errors.h"
#include "support/tk32_dialogs.h"
#include "testsupport/fakes.h"

#include <gtest/gtest.h>

using namespace velmora;
using velmora::test::FakeDialogs;

TEST(TrayNotice, titleAndTextRules)
{
    struct Row
    {
        const char *name;
        QString title;
        QString text;
        QString shownTitle;
        QString shownText;
    };
    // Traced from the rows: the title is upper-cased; an empty text takes the upper-cased title
    // and the title becomes INFORMATION !; a | in the text becomes CRLF. Only ASCII letters change
    // case, so Hélène gives HéLèNE.
    const Row rows[] = {
        {"plain", "Dupont", "NOUVEAU NOM", "DUPONT", "NOUVEAU NOM"},
        {"emptyText", "x", "", "INFORMATION !", "X"},
        {"barsBreakLines", "Le PDF n'existe pas pour ce document!", "a|b", "LE PDF N'EXISTE PAS POUR CE DOCUMENT!",
         "a\r\nb"},
        {"accentsKept", "Hélène", "", "INFORMATION !", "HéLèNE"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh FakeDialogs for each row, so shown holds exactly the one notice of that row.
        FakeDialogs dialogs;
        dialogs.Notice_Tray(row.title, row.text);
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].title, row.shownTitle);
        EXPECT_EQ(dialogs.shown[0].text, row.shownText);
    }
}

TEST(ErreurNonBloquante, lfCrPairsAndOptionalProcedure)
{
    // Breaks are LF then CR in that order; the PROCEDURE line appears only when a procedure is
    // given, and with both strings empty the text ends with three LF-CR pairs after the LIGNE
    // line.
    EXPECT_EQ(composeErreurNonBloquante(2997, "disque plein", "unit1"),
              QStringLiteral("*** Détection d'une erreur non bloquante ***\n\r\n\rLIGNE:2997\n\rPROCEDURE: unit1\n\r\n\r"
                             "disque plein"));
    EXPECT_EQ(composeErreurNonBloquante(12, "", ""),
              QStringLiteral("*** Détection d'une erreur non bloquante ***\n\r\n\rLIGNE:12\n\r\n\r\n\r"));
    FakeDialogs dialogs;
    dialogs.Erreur_NonBloquante(2997, "x", "unit1");
    // The non-blocking error is recorded as a warning window.
    EXPECT_EQ(dialogs.kinds(), QStringList{"Avertissement"});
}

TEST(ErreurRapport, abandonRequestsTheEndAndClosesLaterWindows)
{
    FakeDialogs dialogs;
    int aborts = 0;
    dialogs.setAbortHandler([&] { ++aborts; });
    // Answers are used in order: the first report gets Reessayer and leaves no abort requested,
    // the second gets Abandonner and runs the abort handler once.
    dialogs.reportAnswers = {ReportChoice::Reessayer, ReportChoice::Abandonner};
    EXPECT_EQ(dialogs.Erreur_Rapport("UNIT1:1567\r\nProcedure TForm1.ChargeFichier\r\n"), ReportChoice::Reessayer);
    EXPECT_FALSE(dialogs.abortRequested());
    EXPECT_EQ(dialogs.Erreur_Rapport("t"), ReportChoice::Abandonner);
    EXPECT_TRUE(dialogs.abortRequested());
    EXPECT_EQ(aborts, 1);

    // The handler that reported finishes; any window it still opens closes at once.
    dialogs.confirmAnswers = {true};
    // After the abandon, the queued true is ignored and the confirmation answers false; the
    // warning and the input add nothing to shown, which keeps only the two reports.
    EXPECT_FALSE(dialogs.Msg_Confirme("Continuer ?", MsgKind::Confirmation));
    dialogs.Msg_Avertissement("w");
    QString value = "v";
    EXPECT_FALSE(dialogs.Saisie_Simple("t", "p", value));
    EXPECT_EQ(dialogs.shown.size(), 2);
}

TEST(Messages, confirmAndTypeAnswers)
{
    FakeDialogs dialogs;
    dialogs.confirmAnswers = {true};
    EXPECT_TRUE(dialogs.Msg_Confirme("q", MsgKind::Confirmation));
    // The previous call used the only queued answer, so this one finds the queue empty.
    EXPECT_FALSE(dialogs.Msg_Confirme("q", MsgKind::Warning)); // closed: like "Annuler"
    // Msg_Type with a warning answers true without any queued answer.
    EXPECT_TRUE(dialogs.Msg_Type("Pas de date récente disponible", MsgKind::Warning));
    dialogs.Msg_InfoFmt("%d listes copiées", {"12"});
    EXPECT_EQ(dialogs.kinds(), (QStringList{"Confirmer", "Avertissement", "Avertissement", "Informations"}));
    EXPECT_EQ(dialogs.shown.last().text, QStringLiteral("12 listes copiées"));
    // formatText fills %s and %d from the argument list in order and turns %% into a single %.
    EXPECT_EQ(Dialogs::formatText("100%% de %s", {"x"}), QStringLiteral("100% de x"));
}

namespace {
// Makes the input window itself throw so Saisie_Texte's failure path can be reached.
class ThrowingInput : public FakeDialogs
{
protected:
    bool showInputWindow(const QString &, const QString &, QString &) override
    {
        throw VelmoraError("fenêtre indisponible");
    }
};
} // namespace

TEST(SaisieTexte, okGivesTheFieldAndFailureIsReported)
{
    FakeDialogs dialogs;
    // An empty but non-null string counts as OK and empties the field; a null QString counts as
    // cancel and leaves the field as it was.
    dialogs.inputAnswers = {QString(""), QString()};
    QString value = "DUPONT";
    EXPECT_TRUE(dialogs.Saisie_Texte("Saisie", "Nom ?", value));
    EXPECT_EQ(value, QString());
    value = "DUPONT";
    EXPECT_FALSE(dialogs.Saisie_Texte("Saisie", "Nom ?", value));
    EXPECT_EQ(value, QStringLiteral("DUPONT"));

    ThrowingInput broken;
    EXPECT_FALSE(broken.Saisie_Texte("Saisie", "Nom ?", value));
    ASSERT_EQ(broken.kinds(), QStringList{"Erreur"});
    // The error window holds the place, the exception's message and the field's value when the
    // call was made.
    EXPECT_EQ(broken.shown[0].text, QStringLiteral("UNIT1/InputBox:4038\r\n\r\nfenêtre indisponible\r\n\r\nEDIT=DUPONT"));
}

TEST(DebugLog, traceSkipsEmptyLinesAndEndsWithMarker)
{
    DebugLog log;
    int shows = 0;
    QObject::connect(&log, &DebugLog::showRequested, [&] { ++shows; });
    // Empty arguments are dropped, each kept line ends in CRLF, a > line closes the trace, and one
    // showRequested is emitted for the call.
    log.Debug_Trace("A", "", "C", "");
    EXPECT_EQ(log.text(), QStringLiteral("A\r\nC\r\n>\r\n"));
    EXPECT_EQ(shows, 1);
    log.Debug_Clear();
    EXPECT_EQ(log.text(), QString());
}
