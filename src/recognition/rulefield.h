// Velmora — one recognition rule: the pattern text in use, its value at the last settings load and
// its factory value.
#pragma once

#include "support/fields.h"

#include <QString>
#include <QStringList>

namespace velmora {

// text() is the rule in use: a change is effective at once for every later search. The hint is
// the value read at the last settings load, which the rules page can put back.
class RuleField : public TextField
{
    Q_OBJECT
public:
    // `name` is one of ruleNames(); the factory value and caption come with it.
    explicit RuleField(const QString &name, QObject *parent = nullptr);

    // The seven rules in the order of the rules page, which is also the order they are written.
    static const QStringList &ruleNames();

    const QString &caption() const { return m_caption; }
    const QString &factoryValue() const { return m_factory; }
    // "<CIVILITE>", "<PRENOM>", "<VILLE>" or empty.
    const QString &placeholder() const { return m_placeholder; }

    const QString &hint() const { return m_hint; }
    void setHint(const QString &hint) { m_hint = hint; }
    void restoreOpeningValue() { setText(m_hint); }

private:
    QString m_caption;
    QString m_factory;
    QString m_placeholder;
    QString m_hint;
};

} // namespace velmora
