/*
 * Paints the program icon at run time: for each of five sizes, a rounded blue tile with a bold
 * white V is drawn on a transparent pixmap and added to one QIcon.
 */
#include "ui/appicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace velmora {

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
        p.fillPath(tile, QColor(0, 84, 147));
        QFont font(QStringLiteral("Sans"));
        font.setBold(true);
        // The letter is three quarters of the side in whole pixels, for example 12 at 16 and 48 at
        // 64.
        font.setPixelSize(size * 3 / 4);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("V"));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace velmora
