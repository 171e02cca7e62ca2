#include "ui/qtdialogs.h"

#include "ui/unit_confirm.h"
#include "ui/unit_input.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace velmora {

namespace {

// Message windows are centred on the screen, whoever owns them.
void centreOnScreen(QWidget &window)
{
    window.adjustSize();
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
    return QMessageBox::NoIcon;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("velmora::QtDialogs", text);
}

} // namespace

QtDialogs::QtDialogs()
    : m_runner([](QDialog &dialog) { return dialog.exec(); })
{
}

QWidget *QtDialogs::owner() const
{
    return m_mainWindow ? m_mainWindow.data() : QApplication::activeWindow();
}

int QtDialogs::run(QDialog &dialog)
{
    return m_runner(dialog);
}

QString QtDialogs::displayText(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

QString QtDialogs::qtFilter(const QString &filter)
{
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList out;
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
    box.setTextFormat(Qt::PlainText);
    QPushButton *abort = box.addButton(tr("A&bandonner"), QMessageBox::DestructiveRole);
    QPushButton *retry = box.addButton(tr("&Réessayer"), QMessageBox::AcceptRole);
    QPushButton *ignore = box.addButton(tr("&Ignorer"), QMessageBox::RejectRole);
    // Enter must not end the program by accident: the safe answer is the default one.
    box.setDefaultButton(ignore);
    box.setEscapeButton(ignore);
    centreOnScreen(box);
    run(box);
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
    if (run(box) != QDialog::Accepted)
        return false;
    value = box.textValue();
    return true;
}

bool QtDialogs::showInputWindow(const QString &title, const QString &prompt, QString &value)
{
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
    if (!m_confirm)
        return showMessage(prompt + QStringLiteral("\n\n") + message, MsgKind::Confirmation, Buttons::OkCancel);
    m_confirm->prepare(displayText(prompt), displayText(message));
    return run(*m_confirm) == QDialog::Accepted;
}

void QtDialogs::showBalloon(const QString &title, const QString &text, MsgKind kind, int timeoutMs)
{
    if (m_notifier)
        m_notifier(title, text, kind, timeoutMs);
}

QString QtDialogs::showOpenFile(const QString &title, const QString &folder, const QString &filter)
{
    QFileDialog box(owner(), title, folder, qtFilter(filter));
    box.setObjectName(QStringLiteral("OpenDialog1"));
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::ExistingFile);
    if (run(box) != QDialog::Accepted)
        return {};
    return box.selectedFiles().value(0);
}

QString QtDialogs::showSaveFile(const QString &title, const QString &path, const QString &filter)
{
    QFileDialog box(owner(), title, path, qtFilter(filter));
    box.setObjectName(QStringLiteral("SaveDialog1"));
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    if (run(box) != QDialog::Accepted)
        return {};
    return box.selectedFiles().value(0);
}

QString QtDialogs::showFolderChooser(const QString &title, const QString &folder)
{
    // The chooser lets the user create a folder too.
    QFileDialog box(owner(), title, folder);
    box.setObjectName(QStringLiteral("FolderDialog"));
    box.setFileMode(QFileDialog::Directory);
    box.setOption(QFileDialog::ShowDirsOnly, true);
    if (run(box) != QDialog::Accepted)
        return {};
    return box.selectedFiles().value(0);
}

} // namespace velmora
