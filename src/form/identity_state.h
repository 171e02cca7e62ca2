// Velmora — where each identity value of the current letter comes from, and what the checks
// before an automatic filing make of it.
//
// A value is either found (read on the identity line, or typed, picked or confirmed by the user)
// or guessed (taken from elsewhere in the letter for want of better). Only a found value lights
// its indicator and counts toward the score: the lights, the score and every label that shows
// the identity follow this model and the four fields, nothing else.
#pragma once

#include <QObject>
#include <QStringList>

#include <array>

namespace velmora {

class TextField;

class IdentityState : public QObject
{
    Q_OBJECT
public:
    enum Field { Nom, Prenom, Ddn, Date };
    static constexpr int kFields = 4;

    explicit IdentityState(QObject *parent = nullptr);

    // The four fields it follows: any change of one of them that does not come through guess()
    // makes its value found.
    void follow(Field field, TextField &box);

    // Writes a guessed value into its field: shown, not found.
    void guess(Field field, const QString &value);
    bool isGuessed(Field field) const { return m_guessed[field]; }

    // The names of the checks that fail, in their fixed order; empty when all pass or when the
    // checks are off.
    const QStringList &failedChecks() const { return m_failed; }
    void setFailedChecks(const QStringList &names);

    // While a letter is being loaded and analysed, the values pass through intermediate states:
    // the windows are told once, when the load is over.
    bool isBusy() const { return m_busy > 0; }
    void beginBusy();
    void endBusy();

Q_SIGNALS:
    // A field, its provenance or the busy state changed: everything that shows the identity is
    // computed again.
    void changed();
    void checksChanged();

private:
    void fieldChanged(Field field);

    std::array<TextField *, kFields> m_boxes{};
    std::array<bool, kFields> m_guessed{};
    int m_guessing = -1; // the field guess() is writing, -1 outside guess()
    int m_busy = 0;
    QStringList m_failed;
};

// Marks the letter as being loaded for as long as it lives.
class IdentityBusy
{
public:
    explicit IdentityBusy(IdentityState &state) : m_state(state) { m_state.beginBusy(); }
    ~IdentityBusy() { m_state.endBusy(); }
    IdentityBusy(const IdentityBusy &) = delete;
    IdentityBusy &operator=(const IdentityBusy &) = delete;

private:
    IdentityState &m_state;
};

} // namespace velmora
