/*
 * Wraps a system tray icon whose context menu is built from the command table's Popup_TRAY entry,
 * and turns a click or double click on the icon into showRequested. A notice goes to the tray's
 * balloon when the desktop has a tray that supports messages. Otherwise a frameless, always-on-top
 * NoticeWindow is created at the first notice and reused after that. It sits at the bottom-right
 * of the primary screen and is hidden by a single-shot timer or by a click.
 */
#include "ui/trayicon.h"

#include "ui/appicon.h"
#include "ui/commands.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

// A tool-tip style window that shows without taking focus from the user's work. Both labels use
// plain text, so a notice's contents are never read as markup.
class NoticeWindow : public QFrame
{
public:
    NoticeWindow() : QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setObjectName(QStringLiteral("TrayNotice"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFrameShape(QFrame::Box);
        setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(this);
        m_title = new QLabel(this);
        m_title->setObjectName(QStringLiteral("title"));
        QFont bold = m_title->font();
        bold.setBold(true);
        m_title->setFont(bold);
        m_text = new QLabel(this);
        m_text->setObjectName(QStringLiteral("text"));
        m_title->setTextFormat(Qt::PlainText);
        m_text->setTextFormat(Qt::PlainText);
        layout->addWidget(m_title);
        layout->addWidget(m_text);
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
    }

    void present(const QString &title, const QString &text, int timeoutMs)
    {
        m_title->setText(title);
        m_text->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        adjustSize();
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // Placed 12 pixels in from the bottom-right corner of the available area, which leaves
            // out panels. For example, a right edge at 1919 and a width of 300 put the left edge
            // at 1607.
            move(area.right() - width() - 12, area.bottom() - height() - 12);
        }
        show();
        raise();
        // Without a tray the notice covers a corner of the screen: it goes away as a desktop
        // notification does, well before the tray's own limit.
        m_timer.start(qMin(timeoutMs, 10000));
    }

protected:
    // A click dismisses the notice.
    void mousePressEvent(QMouseEvent *) override { hide(); }

private:
    QLabel *m_title;
    QLabel *m_text;
    QTimer m_timer;
};

// The menu is created without a parent and held by m_menu, so it is deleted with this object. The
// tray icon is a child of this object.
TrayIcon::TrayIcon(CommandTable &commands, QObject *parent)
    : QObject(parent), m_menu(commands.buildPopup(QStringLiteral("Popup_TRAY"), nullptr)),
      m_icon(new QSystemTrayIcon(programIcon(), this))
{
    setObjectName(QStringLiteral("TrayIcon1"));
    m_icon->setObjectName(QStringLiteral("TrayIcon1"));
    m_icon->setContextMenu(m_menu.get());
    m_icon->setToolTip(tr("Velmora 2"));
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            Q_EMIT showRequested();
    });
    // Without a tray the icon stays hidden, and showNotice falls back to the corner window.
    if (desktopHasTray())
        m_icon->show();
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::desktopHasTray()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::setHint(const QString &hint)
{
    m_icon->setToolTip(hint);
}

QWidget *TrayIcon::noticeWindow() const
{
    return m_notice.get();
}

void TrayIcon::showNotice(const QString &title, const QString &text, MsgKind kind, int timeoutMs)
{
    // Severity picks the balloon icon: Warning stays Warning, Error becomes Critical, and any
    // other kind gets Information.
    if (desktopHasTray() && QSystemTrayIcon::supportsMessages()) {
        QSystemTrayIcon::MessageIcon icon = QSystemTrayIcon::Information;
        if (kind == MsgKind::Warning)
            icon = QSystemTrayIcon::Warning;
        else if (kind == MsgKind::Error)
            icon = QSystemTrayIcon::Critical;
        m_icon->showMessage(title, text, icon, timeoutMs);
        return;
    }
    if (!m_notice)
        m_notice = std::make_unique<NoticeWindow>();
    m_notice->present(title, text, timeoutMs);
}

} // namespace velmora
