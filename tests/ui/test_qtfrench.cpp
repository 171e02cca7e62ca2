// Qt's own windows (file choosers, standard buttons, text fields' menus) in French, and the
// save window of the HPRIM file wide enough for the names the program proposes.
#include "ui/qtdialogs.h"
#include "testsupport/printers.h"
#include "ui/qttranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

using namespace velmora;

namespace {

// Drops the & mnemonic markers and sorts the texts, so the comparison ignores the order the box
// lays its buttons out in.
QStringList plainTexts(const QList<QAbstractButton *> &buttons)
{
    QStringList out;
    for (const QAbstractButton *b : buttons)
        out.append(b->text().remove(u'&'));
    out.sort();
    return out;
}

QStringList standardButtonTexts()
{
    // The box is only built, never shown; its button texts come from whatever translation is
    // installed at that moment.
    QMessageBox box(QMessageBox::Question, "Question", "Classer ?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return plainTexts(box.buttons());
}

// Counts what Qt would print on standard error while it lives.
struct MessageCounter
{
    // Static because the handler below is a lambda without captures, as a plain function pointer
    // must be, so it can only reach static state; each new counter resets it.
    static inline int count = 0;
    QtMessageHandler previous;
    MessageCounter()
    {
        count = 0;
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) { ++count; });
    }
    // Puts back the handler that was installed before this counter.
    ~MessageCounter() { qInstallMessageHandler(previous); }
};

// Leaves the process as the other tests expect it: no translation, the locale it had.
struct FrenchScope
{
    // The default locale as it was when the scope was made.
    QLocale before;
    // A folder with no translation files; installing from it at the end leaves Qt untranslated.
    QTemporaryDir empty;
    ~FrenchScope()
    {
        // The destructor body runs before the members are destroyed, so the folder still exists
        // here.
        installQtFrench(empty.path());
        QLocale::setDefault(before);
    }
};

} // namespace

TEST(QtFrenchTest, withoutTheTranslationsNothingBreaksAndNothingIsPrinted)
{
    // Declared before the counter, so the counter is destroyed first and the handler is restored
    // before the scope reinstalls, leaving that reinstall uncounted.
    FrenchScope scope;
    MessageCounter messages;
    // Installing from the empty folder fails without printing anything, yet sets the default
    // locale to French while Qt's buttons stay in English.
    EXPECT_FALSE(installQtFrench(scope.empty.path()));
    EXPECT_EQ(MessageCounter::count, 0);
    EXPECT_EQ(QLocale().language(), QLocale::French);
    EXPECT_EQ(standardButtonTexts(), (QStringList{"Cancel", "No", "Yes"}));
}

TEST(QtFrenchTest, standardButtonsMenusAndTheSaveWindowSpeakFrench)
{
    FrenchScope scope;
    ASSERT_TRUE(installQtFrench()) << "qtbase_fr.qm missing: install the Debian package qt6-translations-l10n";
    EXPECT_EQ(standardButtonTexts(), (QStringList{"Annuler", "Non", "Oui"}));
    QLineEdit field;
    // The caller owns the menu the edit creates, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            entries.append(action->text().remove(u'&').section(u'\t', 0, 0));
    }
    EXPECT_EQ(entries,
              (QStringList{"Annuler", "Rétablir", "Couper", "Copier", "Coller", "Supprimer", "Tout sélectionner"}));

    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // The width checks on the save window below only mean something on this screen size.
    ASSERT_EQ(screen.size(), QSize(1280, 800)) << "run through ctest, which gives the 1280 x 800 screen";
    QTemporaryDir dir;
    // Both files get the same modification time, so the date column is fixed.
    const QDateTime stamp(QDate(2020, 9, 21), QTime(8, 30));
    for (const auto &[file, bytes] : {std::pair{"MARTIN Paul (01-02-1960) BIOLOGIE [20-09-2020].HPR", 5},
                                      std::pair{"PETIT Marie (03-04-1975) CR OPERATOIRE [21-09-2020].HPR", 3000}}) {
        QFile out(dir.filePath(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(bytes, 'H'));
        ASSERT_TRUE(out.flush());
        ASSERT_TRUE(out.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    const QString name = "DUPONT Jean-Christophe (12-03-1950) ECHOGRAPHIE CARDIAQUE [23-09-2020].HPR";
    QtDialogs dialogs;
    QStringList buttons;
    QStringList labels;
    QStringList columns;
    QStringList files;
    int nameColumn = 0;
    int visibleColumns = 0;
    QRect geometry;
    // The runner stands in for running the dialog: it shows it, reads its widgets, then rejects
    // it, so chooseSaveFile returns an empty name.
    dialogs.setRunner([&](QDialog &dialog) {
        auto &chooser = dynamic_cast<QFileDialog &>(dialog);
        EXPECT_TRUE(chooser.testOption(QFileDialog::DontUseNativeDialog));
        chooser.show();
        buttons = plainTexts(chooser.findChild<QDialogButtonBox *>()->buttons());
        for (const char *label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            labels.append(chooser.findChild<QLabel *>(label)->text().remove(u'&'));
        const auto *details = chooser.findChild<QTreeView *>("treeView");
        EXPECT_TRUE(details->isVisible());
        for (int c = 0; c < details->header()->count(); ++c) {
            columns.append(details->model()->headerData(c, Qt::Horizontal).toString());
            // A column counts as visible only if it is not hidden and its right edge fits inside
            // the viewport.
            if (!details->header()->isSectionHidden(c)
                && details->header()->sectionViewportPosition(c) + details->header()->sectionSize(c)
                       <= details->viewport()->width())
                ++visibleColumns;
        }
        nameColumn = details->header()->sectionSize(0);
        // The folder's files come from a worker thread.
        const QModelIndex folder = details->rootIndex();
        QElapsedTimer waited;
        waited.start();
        // Waits up to five seconds, handling events in 50 ms slices, until both files are listed.
        while (details->model()->rowCount(folder) < 2 && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        for (int row = 0; row < details->model()->rowCount(folder); ++row) {
            QStringList cells;
            // Columns 0, 1 and 3 are the name, the size and the date; the type column is skipped.
            for (const int c : {0, 1, 3})
                cells.append(details->model()->index(row, c, folder).data().toString());
            files.append(cells.join(" | "));
        }
        geometry = chooser.frameGeometry();
        chooser.reject();
        return chooser.result();
    });
    EXPECT_TRUE(dialogs.chooseSaveFile("CONFIRMEZ/MODIFIEZ LE DOSSIER HPRIM !!!", dir.filePath(name),
                                       "HPRIM (*.HPR);;TEXTE (*.TXT);;Tous (*.*)")
                    .isEmpty());
    EXPECT_EQ(buttons, (QStringList{"Annuler", "Enregistrer"}));
    EXPECT_EQ(labels, (QStringList{"Voir dans :", "Nom de fichier :", "Fichiers de type :"}));
    EXPECT_EQ(columns, (QStringList{"Nom", "Taille", "Type", "Dernière modification"}));
    files.sort();
    EXPECT_EQ(files,
              (QStringList{"MARTIN Paul (01-02-1960) BIOLOGIE [20-09-2020].HPR | 5 octets | 21/09/2020 08:30",
                           "PETIT Marie (03-04-1975) CR OPERATOIRE [21-09-2020].HPR | 2,9 Ko | 21/09/2020 08:30"}));
    // The whole proposed name shows in its column, and the other columns beside it.
    EXPECT_GT(nameColumn, QFontMetrics(QApplication::font()).horizontalAdvance(name));
    EXPECT_EQ(visibleColumns, 4);
    // The window's frame must lie within the screen's available area.
    EXPECT_TRUE(screen.contains(geometry)) << geometry.x() << "," << geometry.y() << " " << geometry.width() << "x"
                                           << geometry.height();
}
