/*
 * A modal one-line prompt dialog. prepare sets the title, prompt and starting value, with the
 * value all selected, then sizes the window to the wrapped prompt and centres it on the owner's
 * window. value reads the field back.
 */
#include "ui/unit_input.h"

#include "ui_unit_input.h"

#include <QStyle>

namespace velmora {

TForm_INPUT::TForm_INPUT(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TForm_INPUT>())
{
    m_ui->setupUi(this);
    m_ui->promptIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(24, 24));
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

TForm_INPUT::~TForm_INPUT() = default;

void TForm_INPUT::prepare(const QString &title, const QString &prompt, const QString &value)
{
    setWindowTitle(title);
    m_ui->JvLabel1->setText(prompt);
    m_ui->Edit1->setText(value);
    m_ui->Edit1->selectAll();
    m_ui->Edit1->setFocus();
    // The prompt wraps: its height follows from the width it gets, or its last lines are cut.
    QLabel *label = m_ui->JvLabel1;
    // The minimum height is reset first, so the size hint is measured without an earlier
    // question's height. The label's height for its width is then taken only after the layout has
    // given it that width.
    label->setMinimumHeight(0);
    resize(qMax(minimumWidth(), sizeHint().width()), sizeHint().height());
    layout()->activate();
    label->setMinimumHeight(label->heightForWidth(label->width()));
    layout()->activate();
    resize(width(), qMax(height(), minimumSizeHint().height()));
    // Centred on the main window.
    if (QWidget *owner = parentWidget())
        move(owner->window()->frameGeometry().center() - rect().center());
}

QString TForm_INPUT::value() const
{
    return m_ui->Edit1->text();
}

} // namespace velmora
