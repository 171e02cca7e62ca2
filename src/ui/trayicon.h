// Velmora — the tray icon TrayIcon1 with its pop-up menu Popup_TRAY and the balloon notices.
// Where the desktop has no tray area, a notice shows in a small window at the corner of the
// screen instead, so that no notice is lost.
#pragma once

#include "support/tk32_dialogs.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace velmora {

class CommandTable;
class NoticeWindow;

class TrayIcon : public QObject
{
    Q_OBJECT
public:
    TrayIcon(CommandTable &commands, QObject *parent = nullptr);
    ~TrayIcon() override;

    QMenu *menu() const { return m_menu.get(); }
    QSystemTrayIcon *icon() const { return m_icon; }
    static bool desktopHasTray();
    // The hint of the icon (the count of waiting documents).
    void setHint(const QString &hint);
    // Shown at once, replacing any notice still shown.
    void showNotice(const QString &title, const QString &text, MsgKind kind, int timeoutMs);
    // The corner window used without a tray area (nullptr until the first notice).
    QWidget *noticeWindow() const;

Q_SIGNALS:
    void showRequested();

private:
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon *m_icon;
    std::unique_ptr<NoticeWindow> m_notice;
};

} // namespace velmora
