// Velmora — small models of the main window's fields that the windows bind to.
#pragma once

#include <QDate>
#include <QObject>
#include <QString>

namespace velmora {

// A text field (edit, drop-down text, label or caption). Setting the same text again does not
// notify, as an edit control does not fire its change event then.
class TextField : public QObject
{
    Q_OBJECT
public:
    explicit TextField(const QString &name, QObject *parent = nullptr) : QObject(parent) { setObjectName(name); }

    const QString &text() const { return m_text; }
    void setText(const QString &text)
    {
        const QString &shown = text.isEmpty() ? m_emptyText : text;
        if (shown == m_text)
            return;
        m_text = shown;
        Q_EMIT changed();
    }
    void clear() { setText(QString()); }

    // What the field shows when it is emptied (a date field's blank mask); empty by default.
    void setEmptyText(const QString &emptyText)
    {
        const bool wasEmpty = m_text == m_emptyText;
        m_emptyText = emptyText;
        if (wasEmpty)
            m_text = emptyText;
    }
    const QString &emptyText() const { return m_emptyText; }

Q_SIGNALS:
    void changed();

private:
    QString m_text;
    QString m_emptyText;
};

// A date field (dd/mm/yyyy): emptied, it shows its blank mask "  /  /    ", a text that begins
// with a blank, which every reader of the field takes for "no date".
class DateField : public TextField
{
    Q_OBJECT
public:
    static QString blankMask() { return QStringLiteral("  /  /    "); }

    explicit DateField(const QString &name, QObject *parent = nullptr) : TextField(name, parent)
    {
        setEmptyText(blankMask());
    }
    // A date is shown when the text is a day of the calendar written dd/mm/yyyy: what a person
    // typed that is not one ("03041950", "31/02/1990", "12/05/19") is no date found.
    bool hasDate() const { return QDate::fromString(text(), QStringLiteral("dd/MM/yyyy")).isValid(); }
    // The date shown, or an empty text.
    QString value() const { return hasDate() ? text() : QString(); }
    // A text that is neither empty (nor the blank mask) nor a date: a typing to correct.
    bool holdsNonDate() const { return !text().trimmed().isEmpty() && !text().startsWith(u' ') && !hasDate(); }
};

// A yes/no state the windows show: a found/not-found light, a panel or window shown or hidden.
class BoolField : public QObject
{
    Q_OBJECT
public:
    explicit BoolField(const QString &name, bool initial = false, QObject *parent = nullptr)
        : QObject(parent), m_value(initial)
    {
        setObjectName(name);
    }

    bool value() const { return m_value; }
    void setValue(bool value)
    {
        if (value == m_value)
            return;
        m_value = value;
        Q_EMIT changed(value);
    }
    // For the indicators, whose Parts speak of a light being lit.
    bool isLit() const { return m_value; }
    void setLit(bool lit) { setValue(lit); }

Q_SIGNALS:
    void changed(bool value);

private:
    bool m_value;
};

using Indicator = BoolField;

// A numeric view value kept in the settings (a panel width, a list box height).
class SizeValue : public QObject
{
    Q_OBJECT
public:
    SizeValue(const QString &name, int initial, QObject *parent = nullptr) : QObject(parent), m_value(initial)
    {
        setObjectName(name);
    }
    int value() const { return m_value; }
    void setValue(int v)
    {
        if (v == m_value)
            return;
        m_value = v;
        Q_EMIT changed(v);
    }

Q_SIGNALS:
    void changed(int value);

private:
    int m_value;
};

} // namespace velmora
