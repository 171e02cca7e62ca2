// Velmora — the input window TForm_INPUT: a prompt, a one-line field, "OK" and "Annule".
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm_INPUT;
}

namespace velmora {

class TForm_INPUT : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_INPUT(QWidget *parent = nullptr);
    ~TForm_INPUT() override;

    // Each question starts from what its caller gives: nothing typed earlier survives.
    void prepare(const QString &title, const QString &prompt, const QString &value);
    QString value() const;

private:
    std::unique_ptr<Ui::TForm_INPUT> m_ui;
};

} // namespace velmora
