/*
 * Tests for the Liste list model. Every edit must leave the Qt model consistent, and the current
 * entry must follow its text through inserts, moves and removals. A sorted list keeps French order
 * whatever the case. Only a CheckList answers the check role, and a question about an invalid
 * index must log nothing. QAbstractItemModelTester watches each list as it is edited.
 */
#include "testsupport/printers.h"
#include "testsupport/strings.h"
#include "lists/liste.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velmora::test {

namespace {

} // namespace

TEST(Liste, editsKeepModelConsistentAndCurrentEntryFollows)
{
    // The tester is attached before any entries are set, so every reset, insert, move and removal
    // is checked as it happens; Fatal mode stops the test at the first inconsistency.
    Liste list(QStringLiteral("LISTE_TEST"));
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setEntries(L({u"a", u"b", u"c", u"d"}));
    list.setCurrentIndex(2); // "c"
    // The spy starts after the current index is set, so it counts only the changes that the edits
    // below cause.
    QSignalSpy current(&list, &Liste::currentIndexChanged);

    // Inserting at the top turns a,b,c,d into z,a,b,c,d: "c" moves from 2 to 3 and the current
    // index must move with it.
    list.insert(0, QStringLiteral("z"));
    EXPECT_EQ(list.currentText(), QStringLiteral("c"));
    // From z,a,b,c,d, "c" goes from 3 to 0, giving c,z,a,b,d, and the current index follows it to
    // 0.
    list.move(3, 0); // "c" to the top
    EXPECT_EQ(list.entries(), L({u"c", u"z", u"a", u"b", u"d"}));
    EXPECT_EQ(list.currentIndex(), 0);
    // The list becomes z,a,b,d,c; the current index follows "c" to 4, and removing "z" then shifts
    // it to 3.
    list.move(0, 4);
    EXPECT_EQ(list.currentText(), QStringLiteral("c"));
    list.removeAt(0);
    EXPECT_EQ(list.currentText(), QStringLiteral("c"));
    // Removing the current entry leaves no current entry rather than moving it onto a neighbour.
    list.removeAt(list.currentIndex());
    EXPECT_EQ(list.currentIndex(), -1);
    // At least four of the index changes above must be signalled; the exact count is left open.
    EXPECT_GE(current.count(), 4);

    // The list is now a,b,d, so "a" and "d" are selected and only "b" survives removeSelected.
    list.setSelected(0, true);
    list.setSelected(2, true);
    EXPECT_EQ(list.data(list.index(2), Liste::SelectedRole).toBool(), true);
    list.removeSelected();
    EXPECT_EQ(list.entries(), L({u"b"}));
    EXPECT_TRUE(list.selectedIndexes().isEmpty());

    list.setData(list.index(0), QStringLiteral("édité"), Qt::EditRole);
    EXPECT_EQ(list.data(list.index(0)).toString(), QStringLiteral("édité"));
    // On a one-entry list, an index that is out of range clears the current entry instead of
    // keeping the old one.
    list.setCurrentIndex(7);
    EXPECT_EQ(list.currentIndex(), -1);
}

TEST(Liste, sortedListKeepsFrenchOrderIgnoringCase)
{
    Liste list(QStringLiteral("LISTE_TEST"));
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Accents and case are ignored at first: "élodie" comes before "Eric" because l sorts before
    // r.
    list.setEntries(L({u"Eric", u"élodie", u"Zoé", u"adèle"}));
    list.setSorted(true);
    EXPECT_EQ(list.entries(), L({u"adèle", u"élodie", u"Eric", u"Zoé"}));

    // append returns the position where the entry landed: "Émile" falls between "élodie" and
    // "Eric", at 2, and "BRUNO" falls after "adèle", at 1.
    EXPECT_EQ(list.append(QStringLiteral("Émile")), 2);
    EXPECT_EQ(list.append(QStringLiteral("BRUNO")), 1);
    EXPECT_EQ(list.entries(), L({u"adèle", u"BRUNO", u"élodie", u"Émile", u"Eric", u"Zoé"}));

    // Entries set while sorting is on are sorted as well.
    list.setEntries(L({u"b", u"A", u"c"}));
    EXPECT_EQ(list.entries(), L({u"A", u"b", u"c"}));

    // Off again: new entries go to the end.
    list.setSorted(false);
    list.append(QStringLiteral("0"));
    EXPECT_EQ(list.entries().last(), QStringLiteral("0"));
}

// A view draws a check box wherever the model answers the check role: only the check lists do.
// A question about no entry (a drop-down with nothing chosen) gets no answer and prints nothing.
TEST(Liste, onlyCheckListsHaveCheckMarksAndNoEntryIsAskedQuietly)
{
    Liste plain(QStringLiteral("LISTBOX_P"));
    Liste words(QStringLiteral("MAGIC_LINE"), nullptr, Liste::CheckList);
    for (Liste *list : {&plain, &words}) {
        list->setEntries(L({u"DUPONT", u"Marie"}));
        // setChecked is called on both lists, but the plain list keeps no check mark that a view
        // could see.
        list->setChecked(1, true);
    }
    EXPECT_FALSE(plain.index(1).data(Qt::CheckStateRole).isValid());
    EXPECT_FALSE(plain.setData(plain.index(0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(words.index(0).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_EQ(words.index(1).data(Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_TRUE(words.setData(words.index(0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(words.isChecked(0));

    // Static, because the handler must be a captureless lambda to convert to a QtMessageHandler
    // function pointer.
    static QStringList printed;
    printed.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { printed << text; });
    EXPECT_FALSE(plain.data(QModelIndex(), Qt::DecorationRole).isValid());
    EXPECT_FALSE(plain.setData(QModelIndex(), QStringLiteral("x")));
    // The previous handler comes back before the assertion, so the test framework's own output is
    // not swallowed.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(printed.isEmpty()) << printed.join(u'\n').toStdString();
}

} // namespace velmora::test
