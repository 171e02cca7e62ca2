/*
 * Keeps the thirteen HPRIM header lines and their check marks as a flat Qt list model. Views read
 * them by 0-based row through rowCount and data, while the rest of the program reads and writes
 * them by line number through line, setLine, isChecked and setChecked. Each setter emits
 * dataChanged for that single row and role, and only when the value really changes.
 */
#include "form/hprim_header.h"

namespace velmora {

HprimHeader::HprimHeader(QObject *parent) : QAbstractListModel(parent)
{
    // Lines 4, 5, 6, 8, 9 and 13 keep these texts for the whole run and are written as they
    // stand: the records software expects thirteen lines, not their content.
    m_lines = {QStringLiteral("1"), QStringLiteral("2*"), QStringLiteral("3*"), QStringLiteral("4"),
               QStringLiteral("5"), QStringLiteral("6"),  QStringLiteral("7*"), QStringLiteral("8"),
               QStringLiteral("9"), QStringLiteral("0*"), QStringLiteral("1"),  QStringLiteral("2"),
               QStringLiteral("3")};
}

int HprimHeader::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so any valid parent gets zero rows and the root always gets
    // kLines.
    return parent.isValid() ? 0 : kLines;
}

QVariant HprimHeader::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= kLines)
        return {};
    if (role == Qt::DisplayRole)
        return m_lines[index.row()];
    if (role == Qt::CheckStateRole)
        return m_checked[index.row()] ? Qt::Checked : Qt::Unchecked;
    return {};
}

const QString &HprimHeader::line(int number) const
{
    // Number 1 reads row 0, and std::array::at throws std::out_of_range for a number outside 1 to
    // 13.
    return m_lines.at(number - 1);
}

void HprimHeader::setLine(int number, const QString &text)
{
    QString &target = m_lines.at(number - 1);
    // Writing the same text again emits nothing, so bound views do not redraw.
    if (target == text)
        return;
    target = text;
    const QModelIndex at = index(number - 1);
    Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
}

bool HprimHeader::isChecked(int number) const
{
    return m_checked.at(number - 1);
}

void HprimHeader::setChecked(int number, bool checked)
{
    bool &target = m_checked.at(number - 1);
    if (target == checked)
        return;
    target = checked;
    const QModelIndex at = index(number - 1);
    Q_EMIT dataChanged(at, at, {Qt::CheckStateRole});
}

QStringList HprimHeader::lines() const
{
    // The texts come out in line order, one entry per line.
    return QStringList(m_lines.begin(), m_lines.end());
}

} // namespace velmora
