/*
 * A tool window that stays on top and mirrors the form's debug log. Its visibility follows the
 * form's debugWindowVisible field both ways: the field shows or hides the window, and closing the
 * window saves its placement and then writes false back to the field.
 */
#include "ui/unit_debug.h"

#include "form/unit1.h"
#include "support/guard.h"
#include "support/tk32_ini.h"

#include "ui_unit_debug.h"

#include <QCloseEvent>
#include <QScrollBar>

namespace velmora {

Tform_debug::Tform_debug(TForm1 &form, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_ui(std::make_unique<Ui::Tform_debug>()), m_form(form)
{
    m_ui->setupUi(this);
    const QRect placed = m_form.form_debug.geometry;
    move(placed.topLeft());
    resize(placed.size());

    const auto showText = [this] {
        QString text = m_form.debug.text();
        // The whole text is replaced at each change of the log, then scrolled to the bottom so the
        // newest lines are in view.
        m_ui->memo1->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        m_ui->memo1->verticalScrollBar()->setValue(m_ui->memo1->verticalScrollBar()->maximum());
    };
    showText();
    connect(&m_form.debug, &DebugLog::textChanged, this, showText);
    setVisible(m_form.debugWindowVisible.value());
    connect(&m_form.debugWindowVisible, &BoolField::changed, this, &QWidget::setVisible);
}

Tform_debug::~Tform_debug() = default;

QString Tform_debug::text() const
{
    return m_ui->memo1->toPlainText();
}

void Tform_debug::closeEvent(QCloseEvent *event)
{
    m_form.form_debug.geometry = QRect(pos(), size());
    if (const auto failure = guarded([&] { Form_SavePos(m_form.form_debug, m_form.FICHIER_INI); }))
        qWarning("velmora: %s", qUtf8Printable(*failure));
    m_form.debugWindowVisible.setValue(false);
    event->accept();
}

} // namespace velmora
