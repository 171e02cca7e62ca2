// Velmora — how the windows run the commands of the action table.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora {

class TForm1;

class CommandRunner : public QObject
{
    Q_OBJECT
public:
    explicit CommandRunner(TForm1 &form, QObject *parent = nullptr);

    TForm1 &form() const { return m_form; }
    // A command is available once some part of the program has registered it by name.
    bool isAvailable(const QString &name) const;
    // Runs the command. A failure that escapes it is shown with its text and the program goes on,
    // as the desktop always did with an unguarded command. False when no command has that name.
    bool run(const QString &name);
    // The command of that name, for a control to run later. The windows take every command they
    // run this way while they are built, so that the names are known before anything runs: a
    // test checks each of them against the action table.
    std::function<void()> command(const QString &name);
    // Every name given by command(), sorted.
    QStringList calledNames() const;
    // A command of the core that takes arguments (a tab, a dropped file), run as run() runs a
    // named one: inside the hooks and the last guard.
    void call(const std::function<void()> &command);
    // Called around the outermost command only (a command that runs another is one command).
    void setHooks(std::function<void()> before, std::function<void()> after);
    // A command that only the windows can carry out (focus, page, clipboard): registered under
    // its name unless the core already has one of that name.
    void addWindowCommand(const QString &name, QObject *owner, std::function<void()> command);

Q_SIGNALS:
    void finished(const QString &name);

private:
    TForm1 &m_form;
    std::function<void()> m_before;
    std::function<void()> m_after;
    int m_depth = 0;
    QSet<QString> m_called;
};

} // namespace velmora
