// Velmora — the identity panel PANEL_ID ("Signalétique") and the letter-type panel
// JvCaptionPanel7 ("Type de courrier") of the main window's left side.
#pragma once

#include "ui/captionpanel.h"

class QComboBox;

namespace velmora {

class DateEdit;
class WindowParts;

class IdentityPanel : public CaptionPanel
{
    Q_OBJECT
public:
    IdentityPanel(WindowParts &parts, QWidget *parent = nullptr);

    QComboBox *surname() const { return m_surname; }
    QComboBox *firstName() const { return m_firstName; }
    DateEdit *birthDate() const { return m_birthDate; }
    DateEdit *letterDate() const { return m_letterDate; }

private:
    QComboBox *m_surname;
    QComboBox *m_firstName;
    DateEdit *m_birthDate;
    DateEdit *m_letterDate;
};

class TitlePanel : public CaptionPanel
{
    Q_OBJECT
public:
    TitlePanel(WindowParts &parts, QWidget *parent = nullptr);

    QComboBox *shortTitle() const { return m_shortTitle; }

private:
    QComboBox *m_shortTitle;
};

} // namespace velmora
