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

    // The calendar, shown under the field; it opens on the date the field holds (today otherwise).
    void showCalendar();
    QMenu *calendarPopup() const { return m_popup; }
    QCalendarWidget *calendar() const { return m_calendar; }

private:
    QMenu *m_popup;
    QCalendarWidget *m_calendar;
};

} // namespace velmora
