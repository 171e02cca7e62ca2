// Velmora — a panel with a caption bar and its small buttons (close, maximise, minimise, help),
// as the identity, file, HPRIM header and assistant panels of the main window have.
#pragma once

#include <QFlags>
#include <QFrame>
#include <QLabel>

class QToolButton;
class QVBoxLayout;

namespace velmora {

// A one-line label that gives way in a narrow window: what does not fit ends in "…", and the
// whole text shows in its tip.
class ElidedLabel : public QLabel
{
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

class CaptionPanel : public QFrame
{
    Q_OBJECT
public:
    enum Button { Close = 0x1, Maximize = 0x2, Minimize = 0x4, Help = 0x8 };
    Q_DECLARE_FLAGS(Buttons, Button)

    CaptionPanel(const QString &name, const QString &caption, Buttons buttons = {}, QWidget *parent = nullptr);

    QString caption() const;
    void setCaption(const QString &caption);
    QVBoxLayout *body() const { return m_body; }
    // The button of the caption bar, or nullptr when the panel has none of that kind.
    QToolButton *button(Button which) const;

Q_SIGNALS:
    void buttonClicked(velmora::CaptionPanel::Button which);

private:
    QLabel *m_caption;
    QVBoxLayout *m_body;
    QList<QPair<Button, QToolButton *>> m_buttons;
};

// In the class's own namespace, so that no other operator| of the namespace hides it.
Q_DECLARE_OPERATORS_FOR_FLAGS(CaptionPanel::Buttons)

} // namespace velmora
