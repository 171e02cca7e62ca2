/*
 * Implements the core's Dialogs interface with Qt windows. Each show method builds its window on
 * the stack with owner() as parent and passes its text through displayText. It runs the window
 * through run(), which calls the Runner instead of always calling exec(), then reads back the
 * clicked button or the value. Message windows are centred on the screen. The file choosers use
 * Qt's own dialog with a proxy that writes sizes and dates in French. Font and colour choices are
 * stored as packed integers. The input and confirm windows set from outside are reused while their
 * QPointer is not null.
 */
#include "ui/qtdialogs.h"

#include "ui/documentview.h"
#include "ui/unit_confirm.h"
#include "ui/unit_input.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Message windows are centred on the screen, whoever owns them.
void centreOnScreen(QWidget &window)
{
    // adjustSize comes first so that rect() has the final size when the centre is computed.
    window.adjustSize();
    // The owner's screen is used if there is an owner, otherwise the primary screen; with no
    // screen at all, the window stays where Qt places it.
    const QScreen *screen = window.parentWidget() ? window.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        window.move(screen->availableGeometry().center() - window.rect().center());
}

QMessageBox::Icon iconOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning:
        return QMessageBox::Warning;
    case MsgKind::Error:
        return QMessageBox::Critical;
    case MsgKind::Information:
        return QMessageBox::Information;
    case MsgKind::Confirmation:
        return QMessageBox::Question;
    }
    // This is reached only for a value outside the four listed kinds.
    return QMessageBox::NoIcon;
}

QString tr(const char *text)
{
    // Every visible string passes through one translation context, so a translation file can
    // replace the French texts.
    return QCoreApplication::translate("velmora::QtDialogs", text);
}

// Qt's file model writes sizes and dates in the session's language; the program's choosers
// speak French whatever that is.
template <class Proxy>
class FrenchColumns : public Proxy
{
public:
    using Proxy::Proxy;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(this->sourceModel());
        // Only the size column (1) and date column (3) in the display role are rewritten, and only
        // over a QFileSystemModel; everything else goes to the base proxy.
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return Proxy::data(index, role);
        // The file model's size and date getters take a source index.
        const QModelIndex source = this->mapToSource(index);
        const QLocale french(QLocale::French, QLocale::France);
        if (index.column() == 3)
            return french.toString(files->lastModified(source), QStringLiteral("dd/MM/yyyy HH:mm"));
        // Folders show no size.
        if (files->isDir(source))
            return QString();
        const qint64 bytes = files->size(source);
        if (bytes < 1024)
            return QStringLiteral("%1 octets").arg(bytes);
        const char *units[] = {"Ko", "Mo", "Go", "To"};
        // The value is divided by 1024 until it drops below 1024: 5 000 000 bytes gives 4882.8,
        // then 4.77, shown as "4,8 Mo" with a French decimal comma.
        double value = double(bytes) / 1024;
        int unit = 0;
        // The unit is capped at index 3, so very large files show as thousands of To.
        while (value >= 1024 && unit < 3) {
            value /= 1024;
            ++unit;
        }
        return french.toString(value, 'f', 1) + u' ' + QLatin1String(units[unit]);
    }
};

using FrenchFileColumns = FrenchColumns<QIdentityProxyModel>;

// The program chooser shows the folders and the files that can be run: there is no ".exe" to
// filter on here.
class ExecutableFiles : public FrenchColumns<QSortFilterProxyModel>
{
public:
    using FrenchColumns::FrenchColumns;

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        // Without a file model, every row passes.
        if (!files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        // Folders stay so the user can still browse; of the files, only those with the executable
        // permission are shown.
        return info.isDir() || (info.isFile() && info.isExecutable());
    }
};

int windowsColorOf(const QColor &colour)
{
    // Red goes in the low byte, then green, then blue: (255, 128, 0) gives 255 + 128·256 = 33023.
    // Alpha is dropped.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QIcon swatch(const QColor &colour)
{
    // The 16-pixel square drawn on the colour button shows the current choice.
    QPixmap square(16, 16);
    square.fill(colour);
    return QIcon(square);
}

// Qt's own chooser rather than the desktop's: the same window on every desktop, speaking the
// program's French whatever the session's language.
void prepareChooser(QFileDialog &box)
{
    // The proxy model only takes effect on Qt's own dialog, so the native one is turned off first.
    box.setOption(QFileDialog::DontUseNativeDialog, true);
    // The box owns the proxy as its child.
    box.setProxyModel(new FrenchFileColumns(&box));
}

// The save window shows the name it proposes in full (an HPRIM name holds the patient's name,
// birth date, short title and letter date) with the size, type and date columns beside it, in a
// window that fits a small laptop screen.
void fitSaveWindow(QFileDialog &box, const QString &proposedName)
{
    const QScreen *screen = box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
    // Without any screen, a 1280 × 800 area is assumed.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    const QFontMetrics metrics(box.font());
    // Each measured text gets 24 pixels of padding.
    const auto widthOf = [&](const QString &text) { return metrics.horizontalAdvance(text) + 24; };
    // The side panel is at least 150 pixels wide, or wider if its longest entry needs it.
    const int places = qMax(150, widthOf(QStringLiteral("Ordinateur")) + 40);
    // A column is as wide as its widest usual value and its title with the sort arrow.
    const auto columnWidth = [&](int column, const QString &sample) {
        const QAbstractItemModel *model = box.proxyModel();
        const QString title = model ? model->headerData(column, Qt::Horizontal).toString() : QString();
        // A sample measuring 60 with a title measuring 40 gives max(84, 80) = 84.
        return qMax(widthOf(sample), widthOf(title) + 16);
    };
    const int sizeColumn = columnWidth(1, QStringLiteral("1 023,9 Ko"));
    const int typeColumn = columnWidth(2, QStringLiteral("document texte brut"));
    const int dateColumn = columnWidth(3, QStringLiteral("00/00/0000 00:00"));
    const int others = sizeColumn + typeColumn + dateColumn;
    // The name column holds the file icon and its margins besides the name; frames, splitter
    // and scroll bar take the rest.
    const int name = qMax(metrics.horizontalAdvance(proposedName) + 56, metrics.averageCharWidth() * 40);
    const int chrome = 60;
    // The width is the sum of the parts, clamped between 720 and 90% of the screen: parts summing
    // to 1100 on a 1366-wide screen stay 1100, under the cap of 1229. The height is 560 or 80% of
    // the screen, whichever is smaller.
    box.resize(qBound(720, places + name + others + chrome, available.width() * 9 / 10),
               qMin(560, available.height() * 8 / 10));

    box.setViewMode(QFileDialog::Detail);
    // The splitter and tree view are found by the object names Qt's dialog gives its children; if
    // either is missing, that part keeps its default layout.
    if (auto *split = box.findChild<QSplitter *>(QStringLiteral("splitter")))
        split->setSizes({places, box.width() - places});
    if (auto *details = box.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        // Without this, the date column would stretch over whatever space remains.
        header->setStretchLastSection(false);
        // The name column is at least 24 average characters wide and at most what remains after
        // the panel, the other columns and the chrome.
        header->resizeSection(0, qBound(metrics.averageCharWidth() * 24, name, box.width() - places - others - chrome));
        header->resizeSection(1, sizeColumn);
        header->resizeSection(2, typeColumn);
        header->resizeSection(3, dateColumn);
    }
}

} // namespace

QtDialogs::QtDialogs()
    : m_runner([](QDialog &dialog) { return dialog.exec(); })
{
}

QWidget *QtDialogs::owner() const
{
    // Once the main window is destroyed, the QPointer reads null and the active window, which may
    // be none, becomes the owner.
    return m_mainWindow ? m_mainWindow.data() : QApplication::activeWindow();
}

int QtDialogs::run(QDialog &dialog)
{
    return m_runner(dialog);
}

QString QtDialogs::displayText(const QString &text)
{
    QString out = text;
    // Order matters: folding CR LF first keeps "a\r\nb" at one break, where replacing lone CRs
    // first would give two.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

QString QtDialogs::qtFilter(const QString &filter)
{
    // A filter without | is taken as already in Qt form.
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Parts are read in pairs of description and masks, and a trailing odd part is dropped:
    // "Images|*.png;*.jpg" becomes "Images (*.png *.jpg)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts[i + 1];
        masks.replace(u';', u' ');
        out.append(parts[i] + QStringLiteral(" (") + masks + u')');
    }
    return out.join(QStringLiteral(";;"));
}

ReportChoice QtDialogs::showErrorReport(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, Dialogs::titleOf(MsgKind::Error), displayText(text), QMessageBox::NoButton,
                    owner());
    box.setObjectName(QStringLiteral("Erreur_Rapport"));
    // Plain text shows a < or & in the message as typed instead of reading it as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton *abort = box.addButton(tr("A&bandonner"), QMessageBox::DestructiveRole);
    QPushButton *retry = box.addButton(tr("&Réessayer"), QMessageBox::AcceptRole);
    QPushButton *ignore = box.addButton(tr("&Ignorer"), QMessageBox::RejectRole);
    // Enter must not end the program by accident: the safe answer is the default one.
    box.setDefaultButton(ignore);
    box.setEscapeButton(ignore);
    centreOnScreen(box);
    run(box);
    // Escape and the close box report the escape button, so they answer Ignorer here.
    if (box.clickedButton() == abort)
        return ReportChoice::Abandonner;
    if (box.clickedButton() == retry)
        return ReportChoice::Reessayer;
    return ReportChoice::Ignorer;
}

bool QtDialogs::showMessage(const QString &text, MsgKind kind, Buttons buttons)
{
    QMessageBox box(iconOf(kind), Dialogs::titleOf(kind), displayText(text), QMessageBox::NoButton, owner());
    box.setObjectName(QStringLiteral("Msg"));
    box.setTextFormat(Qt::PlainText);
    QPushButton *ok = box.addButton(tr("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // With OK alone, Escape and the close box also count as OK.
    if (buttons == Buttons::OkCancel)
        box.setEscapeButton(box.addButton(tr("Annuler"), QMessageBox::RejectRole));
    else
        box.setEscapeButton(ok);
    centreOnScreen(box);
    run(box);
    // The close box counts as "Annuler".
    return box.clickedButton() == ok;
}

QtDialogs::Answer QtDialogs::askYesCancelIgnore(const QString &text)
{
    // When an abort is pending, the question is not shown and Cancel is returned.
    if (abortRequested())
        return Answer::Cancel;
    QMessageBox box(QMessageBox::Warning, Dialogs::titleOf(MsgKind::Warning), displayText(text), QMessageBox::NoButton,
                    owner());
    box.setObjectName(QStringLiteral("Question"));
    box.setTextFormat(Qt::PlainText);
    QPushButton *yes = box.addButton(tr("&Oui"), QMessageBox::YesRole);
    QPushButton *cancel = box.addButton(tr("Annuler"), QMessageBox::RejectRole);
    QPushButton *ignore = box.addButton(tr("&Ignorer"), QMessageBox::DestructiveRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    centreOnScreen(box);
    run(box);
    // Anything other than Oui or Ignorer, the close box included, is Cancel.
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == ignore)
        return Answer::Ignore;
    return Answer::Cancel;
}

void QtDialogs::showPlainMessage(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, displayText(text), QMessageBox::NoButton, owner());
    box.setObjectName(QStringLiteral("Msg_Plain"));
    box.setTextFormat(Qt::PlainText);
    // The only button is also the escape button, so Escape closes the box.
    box.setEscapeButton(box.addButton(tr("OK"), QMessageBox::AcceptRole));
    centreOnScreen(box);
    run(box);
}

bool QtDialogs::showInputBox(const QString &title, const QString &prompt, QString &value)
{
    QInputDialog box(owner());
    box.setObjectName(QStringLiteral("Saisie_Simple"));
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(title);
    box.setLabelText(displayText(prompt));
    box.setTextValue(value);
    box.setOkButtonText(tr("OK"));
    box.setCancelButtonText(tr("Annuler"));
    centreOnScreen(box);
    // On cancel, value keeps what the caller passed in.
    if (run(box) != QDialog::Accepted)
        return false;
    value = box.textValue();
    return true;
}

bool QtDialogs::showInputWindow(const QString &title, const QString &prompt, QString &value)
{
    // A local window is built on every call but used only when no shared input window is set; it
    // is destroyed on return.
    TForm_INPUT spare(owner());
    TForm_INPUT &window = m_input ? *m_input : spare;
    window.prepare(title, displayText(prompt), value);
    if (run(window) != QDialog::Accepted)
        return false;
    value = window.value();
    return true;
}

bool QtDialogs::showConfirmWindow(const QString &prompt, const QString &message)
{
    // Without a confirm window, the prompt and message are joined by a blank line in an OK/Annuler
    // message.
    if (!m_confirm)
        return showMessage(prompt + QStringLiteral("\n\n") + message, MsgKind::Confirmation, Buttons::OkCancel);
    m_confirm->prepare(displayText(prompt), displayText(message));
    return run(*m_confirm) == QDialog::Accepted;
}

void QtDialogs::showBalloon(const QString &title, const QString &text, MsgKind kind, int timeoutMs)
{
    // Without a notifier, balloons are dropped.
    if (m_notifier)
        m_notifier(title, text, kind, timeoutMs);
}

QString QtDialogs::showOpenFile(const QString &title, const QString &folder, const QString &filter)
{
    QFileDialog box(owner(), title, folder, qtFilter(filter));
    box.setObjectName(QStringLiteral("OpenDialog1"));
    prepareChooser(box);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::ExistingFile);
    if (run(box) != QDialog::Accepted)
        return {};
    // value(0) gives an empty string when nothing was selected.
    return box.selectedFiles().value(0);
}

QString QtDialogs::showSaveFile(const QString &title, const QString &path, const QString &filter)
{
    QFileDialog box(owner(), title, path, qtFilter(filter));
    box.setObjectName(QStringLiteral("SaveDialog1"));
    prepareChooser(box);
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    // fitSaveWindow reads the column titles through the proxy set by prepareChooser, so the order
    // of these two calls matters.
    fitSaveWindow(box, QFileInfo(path).fileName());
    if (run(box) != QDialog::Accepted)
        return {};
    return box.selectedFiles().value(0);
}

QString QtDialogs::showProgramChooser(const QString &title, const QString &proposedPath)
{
    const QFileInfo proposed(proposedPath);
    // The "(*)" mask lets every file through and the proxy does the filtering; the chooser opens
    // in the proposed program's folder with that file selected.
    QFileDialog box(owner(), title, proposed.absolutePath(), tr("EXECUTABLE (*)"));
    box.setObjectName(QStringLiteral("OpenDialog1"));
    prepareChooser(box);
    // This replaces the French proxy with ExecutableFiles, which keeps the French columns and also
    // hides files that cannot be run.
    box.setProxyModel(new ExecutableFiles(&box));
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::ExistingFile);
    box.selectFile(proposed.fileName());
    if (run(box) != QDialog::Accepted)
        return {};
    return box.selectedFiles().value(0);
}

bool QtDialogs::showFontChooser(const QString &title, HighlightFormat &font)
{
    // Qt's font chooser has no colour: the window adds one under it.
    QDialog box(owner());
    box.setObjectName(QStringLiteral("FontDialog"));
    box.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&box);
    auto *chooser = new QFontDialog(&box);
    chooser->setObjectName(QStringLiteral("fontChooser"));
    chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // The Widget flag embeds the font dialog in the layout instead of opening it as a separate
    // window; setVisible then shows it inside the box.
    chooser->setWindowFlags(Qt::Widget);
    // Starting from the box's font, an empty name or a size of 0 or less keeps the box's family or
    // size.
    QFont current = box.font();
    if (!font.fontName.isEmpty())
        current.setFamily(font.fontName);
    if (font.size > 0)
        current.setPointSize(font.size);
    current.setBold(font.bold);
    current.setItalic(font.italic);
    current.setUnderline(font.underline);
    chooser->setCurrentFont(current);
    layout->addWidget(chooser);
    chooser->setVisible(true);

    QColor colour = windowsColor(font.color, box.palette().color(QPalette::Text));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Couleur :"), &box));
    auto *pick = new QPushButton(swatch(colour), tr("Choisir…"), &box);
    pick->setObjectName(QStringLiteral("fontColor"));
    // Enter then presses OK rather than the colour button.
    pick->setAutoDefault(false);
    row->addWidget(pick);
    row->addStretch(1);
    layout->addLayout(row);
    // The lambda captures locals by reference; they outlive it because the modal box closes before
    // this function returns.
    QObject::connect(pick, &QPushButton::clicked, &box, [&] {
        QColorDialog colours(colour, &box);
        colours.setObjectName(QStringLiteral("ColorDialog"));
        colours.setWindowTitle(title);
        colours.setOption(QColorDialog::DontUseNativeDialog);
        // Cancelling the colour window keeps the previous colour and swatch.
        if (run(colours) == QDialog::Accepted) {
            colour = colours.currentColor();
            pick->setIcon(swatch(colour));
        }
    });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Annuler"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(buttons);
    // On cancel, font is left as it was, even if a colour was picked in the meantime.
    if (run(box) != QDialog::Accepted)
        return false;
    const QFont chosen = chooser->currentFont();
    font.fontName = chosen.family();
    font.size = chosen.pointSize();
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    // Every field, the colour included, is written back only on OK.
    font.color = windowsColorOf(colour);
    return true;
}

bool QtDialogs::showColorChooser(const QString &title, int &color)
{
    QColorDialog box(windowsColor(color, Qt::yellow), owner());
    box.setObjectName(QStringLiteral("ColorDialog"));
    box.setWindowTitle(title);
    box.setOption(QColorDialog::DontUseNativeDialog);
    if (run(box) != QDialog::Accepted)
        return false;
    // The chosen colour is packed in the same byte order as font colours.
    color = windowsColorOf(box.currentColor());
    return true;
}

QString QtDialogs::showFolderChooser(const QString &title, const QString &folder)
{
    // The chooser lets the user create a folder too.
    QFileDialog box(owner(), title, folder);
    box.setObjectName(QStringLiteral("FolderDialog"));
    prepareChooser(box);
    box.setFileMode(QFileDialog::Directory);
    // Directory mode returns a folder, and ShowDirsOnly hides the files from the list.
    box.setOption(QFileDialog::ShowDirsOnly, true);
    if (run(box) != QDialog::Accepted)
        return {};
    return box.selectedFiles().value(0);
}

} // namespace velmora
