/*
 * Records, for each of four identity fields, whether its value was guessed or found. follow links
 * a field to its box, and each change signal of that box goes to fieldChanged, which clears the
 * guessed flag unless guess() is the writer. beginBusy and endBusy keep a nesting count and emit
 * changed only when the outermost level opens or closes.
 */
#include "form/identity_state.h"

#include "support/fields.h"

namespace velmora {

IdentityState::IdentityState(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("IdentityState"));
}

void IdentityState::follow(Field field, TextField &box)
{
    m_boxes[field] = &box;
    connect(&box, &TextField::changed, this, [this, field] { fieldChanged(field); });
}

void IdentityState::fieldChanged(Field field)
{
    // Whoever wrote the value other than guess() found or confirmed it.
    if (m_guessing != field)
        m_guessed[field] = false;
    Q_EMIT changed();
}

void IdentityState::guess(Field field, const QString &value)
{
    TextField *box = m_boxes[field];
    if (!box)
        return;
    const bool wasGuessed = m_guessed[field];
    const QString before = box->text();
    m_guessing = field;
    m_guessed[field] = true;
    box->setText(value);
    m_guessing = -1;
    // An empty guess is no guess: the field simply shows nothing.
    if (value.isEmpty())
        m_guessed[field] = false;
    // A guess that leaves the text as it was but flips the guessed flag must still be announced,
    // so changed is emitted here for that case.
    if (box->text() == before && wasGuessed != m_guessed[field])
        Q_EMIT changed();
}

void IdentityState::setFailedChecks(const QStringList &names)
{
    if (names == m_failed)
        return;
    m_failed = names;
    Q_EMIT checksChanged();
}

void IdentityState::beginBusy()
{
    if (m_busy++ == 0)
        Q_EMIT changed();
}

void IdentityState::endBusy()
{
    // The m_busy > 0 test keeps an unmatched endBusy from driving the count below zero.
    if (m_busy > 0 && --m_busy == 0)
        Q_EMIT changed();
}

} // namespace velmora
