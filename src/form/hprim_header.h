// Velmora — Listbox_HPRIM: the thirteen header lines of the HPRIM file with their check marks.
#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <array>

namespace velmora {

// Rows are 0-based here; the header lines are counted from 1 everywhere else. The check marks
// are display only and never reach the file.
class HprimHeader : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int kLines = 13;

    explicit HprimHeader(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // `number` from 1 to 13.
    const QString &line(int number) const;
    void setLine(int number, const QString &text);
    bool isChecked(int number) const;
    void setChecked(int number, bool checked);
    QStringList lines() const;

private:
    std::array<QString, kLines> m_lines;
    std::array<bool, kLines> m_checked{};
};

} // namespace velmora
