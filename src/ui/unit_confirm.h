// Velmora — the confirmation window Tform_confirm: a prompt band, a framed message, "OK" and
// "Annule". It keeps its own position and size in the settings file.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class Tform_confirm;
}

namespace velmora {

class TForm1;

class Tform_confirm : public QDialog
{
    Q_OBJECT
public:
    explicit Tform_confirm(TForm1 &form, QWidget *parent = nullptr);
    ~Tform_confirm() override;

    void prepare(const QString &prompt, const QString &message);

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::Tform_confirm> m_ui;
    TForm1 &m_form;
};

} // namespace velmora
