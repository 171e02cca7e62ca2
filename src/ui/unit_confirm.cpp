/*
 * A modal question dialog built from its designer form, with a question icon on each side and a
 * bold prompt. prepare fills the texts before showing, OK accepts and Cancel rejects. The
 * placement is read from the form's form_confirm settings at construction and written back to the
 * settings file each time the dialog closes, whatever the answer.
 */
#include "ui/unit_confirm.h"

#include "form/unit1.h"
#include "support/guard.h"
#include "support/tk32_ini.h"

#include "ui_unit_confirm.h"

#include <QStyle>

namespace velmora {

Tform_confirm::Tform_confirm(TForm1 &form, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tform_confirm>()), m_form(form)
{
    m_ui->setupUi(this);
    const QPixmap picture = style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32);
    m_ui->leftPicture->setPixmap(picture);
    m_ui->rightPicture->setPixmap(picture);
    QFont bold = m_ui->lbl_prompt->font();
    bold.setBold(true);
    m_ui->lbl_prompt->setFont(bold);
    connect(m_ui->btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The placement the start-up read from the settings file.
    const QRect placed = m_form.form_confirm.geometry;
    // The saved rectangle is applied as it stands, with no validity check.
    move(placed.topLeft());
    resize(placed.size());
}

Tform_confirm::~Tform_confirm() = default;

void Tform_confirm::prepare(const QString &prompt, const QString &message)
{
    m_ui->lbl_prompt->setText(prompt);
    m_ui->lbl_message->setText(message);
}

void Tform_confirm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus moves to OK once the dialog is shown, so the keyboard answers OK by default.
    m_ui->btn_OK->setFocus();
}

void Tform_confirm::done(int result)
{
    m_form.form_confirm.geometry = QRect(pos(), size());
    // Keeping the position must never turn the user's answer into a failure.
    if (const auto failure = guarded([&] { Form_SavePos(m_form.form_confirm, m_form.FICHIER_INI); }))
        qWarning("velmora: %s", qUtf8Printable(*failure));
    QDialog::done(result);
}

} // namespace velmora
