/*
 * Provides a titled frame: a highlighted caption bar, with an eliding bold label and optional
 * title-bar style buttons, above a body layout that callers fill. The buttons do nothing
 * themselves; each click is re-emitted as buttonClicked with the button's kind. caption and
 * setCaption reach the label, which lets the binder retitle the panel.
 */
#include "ui/captionpanel.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    // Plain text matches paintEvent, which draws the raw text itself.
    setTextFormat(Qt::PlainText);
}

// Uses the label's own minimum when it is smaller, otherwise the width of "Ab…", so a layout can
// squeeze a long caption down to a couple of letters.
QSize ElidedLabel::minimumSizeHint() const
{
    // Room for the ellipsis and a letter or two.
    QSize size = QLabel::minimumSizeHint();
    size.setWidth(std::min(size.width(), fontMetrics().horizontalAdvance(QStringLiteral("Ab…"))));
    return size;
}

// Applies only when no explicit tooltip is set. The full text appears as a tooltip when it is
// wider than the content area, that is, when the painted text is elided. Returning true skips the
// default tooltip handling.
bool ElidedLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        if (fontMetrics().horizontalAdvance(text()) > area.width())
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

// Draws the text elided at the right edge of the content area, inside the margins, with the
// label's alignment mirrored for right-to-left layouts.
void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

CaptionPanel::CaptionPanel(const QString &name, const QString &caption, Buttons buttons, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);

    auto *bar = new QFrame(this);
    bar->setObjectName(name + QStringLiteral("_caption"));
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    // The bar uses the panel's highlight colours for its background and text.
    barPalette.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    barPalette.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    bar->setPalette(barPalette);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 1, 2, 1);
    barLayout->setSpacing(1);
    m_caption = new ElidedLabel(caption, bar);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    barLayout->addWidget(m_caption, 1);

    // Buttons are always laid out as Help, Minimize, Maximize, Close, whatever order the flags are
    // given in.
    const struct
    {
        Button kind;
        QStyle::StandardPixmap icon;
    } order[] = {{Help, QStyle::SP_TitleBarContextHelpButton},
                 {Minimize, QStyle::SP_TitleBarMinButton},
                 {Maximize, QStyle::SP_TitleBarMaxButton},
                 {Close, QStyle::SP_TitleBarCloseButton}};
    for (const auto &b : order) {
        if (!buttons.testFlag(b.kind))
            continue;
        auto *tool = new QToolButton(bar);
        tool->setAutoRaise(true);
        tool->setIcon(style()->standardIcon(b.icon, nullptr, tool));
        tool->setIconSize(QSize(12, 12));
        // With no focus policy, clicking a button does not take focus away from the panel's
        // content.
        tool->setFocusPolicy(Qt::NoFocus);
        connect(tool, &QToolButton::clicked, this, [this, kind = b.kind] { Q_EMIT buttonClicked(kind); });
        barLayout->addWidget(tool);
        // Kept for button(), which returns the tool of the given kind, or null when that flag was
        // not given.
        m_buttons.append({b.kind, tool});
    }
    outer->addWidget(bar);

    auto *content = new QWidget(this);
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(3, 3, 3, 3);
    m_body->setSpacing(3);
    outer->addWidget(content, 1);
}

QString CaptionPanel::caption() const
{
    return m_caption->text();
}

void CaptionPanel::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

QToolButton *CaptionPanel::button(Button which) const
{
    for (const auto &[kind, tool] : m_buttons) {
        if (kind == which)
            return tool;
    }
    return nullptr;
}

} // namespace velmora
