/*
 * A line edit for a dd/MM/yyyy date. It has a calendar shown in a QMenu through a QWidgetAction
 * and opened by a trailing arrow. A date picked in the calendar, and a short typing rewritten on
 * leaving the field, both replace the text and emit textEdited, so listeners treat them as the
 * user's edits.
 */
#include "ui/dateedit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDate>
#include <QMenu>
#include <QRegularExpression>
#include <QStyle>
#include <QWidgetAction>

namespace velmora {

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");
}

QString DateEdit::typedDate(const QString &typed)
{
    // Accepts eight digits (ddMMyyyy) or day, month and four-digit year, each separated by "/",
    // ".", "-" or a space. Two-digit years match neither form.
    static const QRegularExpression shortWay(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$|^(\\d{1,2})[/.\\- ](\\d{1,2})[/.\\- ](\\d{4})$"));
    const QRegularExpressionMatch m = shortWay.match(typed.trimmed());
    if (!m.hasMatch())
        return {};
    // Groups 1 to 3 belong to the digits-only form and 4 to 6 to the separated form. For
    // "3/4/1950", group 1 is empty, so groups 4, 5 and 6 give 3, 4 and 1950, and QDate(1950, 4, 3)
    // is written "03/04/1950". For "31021950", the date is invalid and the result is empty.
    const int first = m.capturedLength(1) > 0 ? 1 : 4;
    const QDate date(m.captured(first + 2).toInt(), m.captured(first + 1).toInt(), m.captured(first).toInt());
    return date.isValid() ? date.toString(kFormat) : QString();
}

DateEdit::DateEdit(const QString &name, QWidget *parent)
    : QLineEdit(parent), m_popup(new QMenu(this)), m_calendar(new QCalendarWidget(m_popup))
{
    setObjectName(name);
    setPlaceholderText(tr("jj/mm/aaaa"));
    setMaxLength(10);
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 28);
    m_calendar->setObjectName(name + QStringLiteral("_calendar"));
    m_calendar->setGridVisible(true);
    // Month and day names are in French, whatever the system locale.
    m_calendar->setLocale(QLocale(QLocale::French, QLocale::France));
    auto *holder = new QWidgetAction(m_popup);
    holder->setDefaultWidget(m_calendar);
    m_popup->addAction(holder);
    // Emitted on a double click or on Enter. The text and textEdited change only when the date
    // differs from what the field already holds.
    connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate date) {
        m_popup->close();
        const QString text = date.toString(kFormat);
        if (text != this->text()) {
            setText(text);
            // A picked date is a user edit, as typing is.
            Q_EMIT textEdited(text);
        }
        // Gives the focus back to the field after the menu closes.
        setFocus();
    });
    // What is typed the short way ("03041950", "3/4/1950", "03.04.1950") is written as the date
    // it stands for once the field is left; anything else stays as typed, for the save to refuse.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        const QString date = typedDate(text());
        if (!date.isEmpty() && date != this->text()) {
            setText(date);
            Q_EMIT textEdited(date);
        }
    });
    QAction *open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setToolTip(tr("Calendrier"));
    connect(open, &QAction::triggered, this, &DateEdit::showCalendar);
}

// Text that is not a valid dd/MM/yyyy date, including an empty field, opens the calendar on today.
// The menu pops up at the field's bottom-left corner.
void DateEdit::showCalendar()
{
    const QDate shown = QDate::fromString(text().trimmed(), kFormat);
    m_calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    m_popup->popup(mapToGlobal(QPoint(0, height())));
}

} // namespace velmora
