// Velmora — failures that carry a message for the user.
#pragma once

#include <QString>

#include <exception>

namespace velmora {

// A fault with a message, caught by the guards of each command and shown through Dialogs.
// The message is the failure's own text: the guard puts its fixed tag before it.
class VelmoraError : public std::exception
{
public:
    explicit VelmoraError(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8())
    {
    }
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace velmora
