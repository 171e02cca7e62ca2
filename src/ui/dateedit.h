// Velmora — a date field: a dd/mm/yyyy text with a calendar to pick from.
#pragma once

#include <QLineEdit>

class QCalendarWidget;
class QMenu;

namespace velmora {

class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(const QString &name, QWidget *parent = nullptr);

    // The dd/mm/yyyy date that a short typing stands for ("03041950", "3/4/1950", "3.4.1950"),
    // or an empty text when it stands for none.
    static QString typedDate(const QString &typed);

    // The calendar, shown under the field; it opens on the date the field holds (today otherwise).
    void showCalendar();
    QMenu *calendarPopup() const { return m_popup; }
    QCalendarWidget *calendar() const { return m_calendar; }

private:
    QMenu *m_popup;
    QCalendarWidget *m_calendar;
};

} // namespace velmora
