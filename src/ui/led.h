// Velmora — a round indicator light: green when lit, dark red when not.
#pragma once

#include <QWidget>

namespace velmora {

class Led : public QWidget
{
    Q_OBJECT
public:
    explicit Led(const QString &name, QWidget *parent = nullptr);

    bool isLit() const { return m_lit; }
    void setLit(bool lit);
    QSize sizeHint() const override { return {16, 16}; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_lit = false;
};

} // namespace velmora
