/*
 * Runs the named commands of the form's action table and the core's argument-taking commands
 * through one path. run() checks the name against the form, then hands the work to call(), which
 * wraps only the outermost of nested calls in the before and after hooks and runs the command
 * under guarded(). Any failure text is shown as an error once the hooks have run. command()
 * records every name it hands out, so calledNames() can list them for checking.
 */
#include "ui/commandrunner.h"

#include "form/unit1.h"
#include "support/guard.h"
#include "support/tk32_dialogs.h"

#include <QPointer>

namespace velmora {

CommandRunner::CommandRunner(TForm1 &form, QObject *parent) : QObject(parent), m_form(form) {}

bool CommandRunner::isAvailable(const QString &name) const
{
    return !name.isEmpty() && m_form.hasAction(name);
}

bool CommandRunner::run(const QString &name)
{
    if (!isAvailable(name))
        return false;
    call([&] { m_form.runAction(name); });
    Q_EMIT finished(name);
    return true;
}

std::function<void()> CommandRunner::command(const QString &name)
{
    m_called.insert(name);
    return [this, name] { run(name); };
}

QStringList CommandRunner::calledNames() const
{
    QStringList names(m_called.cbegin(), m_called.cend());
    names.sort();
    return names;
}

void CommandRunner::call(const std::function<void()> &command)
{
    // A command started from inside another sees a depth above zero and skips both hooks.
    const bool outermost = m_depth == 0;
    ++m_depth;
    if (outermost && m_before)
        m_before();
    // Qt must never see an exception leave an event handler: this is the last guard.
    const auto failure = guarded(command);
    if (outermost && m_after)
        m_after();
    --m_depth;
    // The message comes after the after-hook and after the depth drops back.
    if (failure)
        m_form.dialogs().Msg_Type(*failure, MsgKind::Error);
}

void CommandRunner::setHooks(std::function<void()> before, std::function<void()> after)
{
    m_before = std::move(before);
    m_after = std::move(after);
}

void CommandRunner::addWindowCommand(const QString &name, QObject *owner, std::function<void()> command)
{
    // A name the core already owns keeps the core's command; the window's command is dropped.
    if (m_form.hasAction(name))
        return;
    // The form may outlive the window (tests build several windows on one form).
    m_form.addAction(name, [guard = QPointer<QObject>(owner), command = std::move(command)](TForm1 &) {
        // Once the owner is destroyed the pointer reads null and the action does nothing.
        if (guard)
            command();
    });
}

} // namespace velmora
