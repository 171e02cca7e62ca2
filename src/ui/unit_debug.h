// Velmora — the debug window Tform_debug: the trace the recognition steps write in debug mode.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class Tform_debug;
}

namespace velmora {

class TForm1;

class Tform_debug : public QWidget
{
    Q_OBJECT
public:
    explicit Tform_debug(TForm1 &form, QWidget *parent = nullptr);
    ~Tform_debug() override;

    QString text() const;

protected:
    // Closing only hides the window: debug mode and the text stay as they are.
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::Tform_debug> m_ui;
    TForm1 &m_form;
};

} // namespace velmora
