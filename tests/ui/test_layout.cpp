// The main window and the PDF window side by side on the screen the test runs on (CTest runs it
// on a laptop's 1280×800 and 1366×768 and on a desktop's 1920×1080): in the first-start layout and
// after each half-screen command, the two windows cover nothing of each other, and the identity,
// the score and the save button stay in view inside the main window.
#include "desktopfixture.h"
#include "ui/unit_pdf.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect globalRect(const QWidget &widget)
{
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

// The part of the widget that its parents leave in view, in global coordinates.
QRect shownPart(const QWidget &widget)
{
    QRect shown = globalRect(widget);
    for (const QWidget *p = widget.parentWidget(); p; p = p->parentWidget())
        shown &= globalRect(*p);
    return shown;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(LayoutTest, bothWindowsFitSideBySideInEachLayout)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The layout the demo settings used to hold: the main window on the whole screen and the
    // PDF window at its right edge, over it.
    const QByteArray overlapping = "[velmora]\r\nPREMIERE UTILISATION=23/09/2020\r\n"
                                   "Form1=0:0:9999:9999\r\nForm_PDF=9999:0:560:9999\r\n";
    const struct
    {
        const char *layout;
        QByteArray settings;
        const char *command;
    } cases[] = {
        {"premier démarrage", {}, nullptr},
        {"Demi écran", overlapping, "Demicran1"},
        {"Moite-Moite", overlapping, "mnu_AffMoiteMoite"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 sur un écran de %2").arg(QString::fromUtf8(c.layout), describe(screen)).toStdString());
        DesktopFixture f;
        f.copyDemoLetter("2020-09-23 echo DUPONT.rtf");
        f.copyDemoLetter("2020-09-23 echo DUPONT.pdf");
        if (!c.settings.isEmpty())
            f.home.write("velmora@tester.INI", c.settings);
        f.start();
        settle();
        if (c.command)
            f.action(QString::fromLatin1(c.command))->trigger();
        settle();

        TForm_PDF &pdf = f.windows->pdf();
        ASSERT_TRUE(pdf.isVisible());
        const QRect mainFrame = f.main().frameGeometry();
        const QRect pdfFrame = pdf.frameGeometry();
        EXPECT_TRUE(screen.contains(mainFrame)) << describe(mainFrame).toStdString();
        EXPECT_TRUE(screen.contains(pdfFrame)) << describe(pdfFrame).toStdString();
        EXPECT_FALSE(mainFrame.intersects(pdfFrame))
            << describe(mainFrame).toStdString() << " / " << describe(pdfFrame).toStdString();
        for (const char *name : {"PANEL_ID", "lbl_SuccessScore", "btn_SAVE"}) {
            SCOPED_TRACE(name);
            QWidget *part = f.widget(QString::fromLatin1(name));
            ASSERT_TRUE(part);
            ASSERT_TRUE(part->isVisible());
            const QRect where = globalRect(*part);
            EXPECT_TRUE(f.main().geometry().contains(where)) << describe(where).toStdString();
            EXPECT_TRUE(screen.contains(where)) << describe(where).toStdString();
            EXPECT_FALSE(where.intersects(pdfFrame)) << describe(where).toStdString();
            // Whole: neither cut by the panel that holds it nor squeezed below what its text needs.
            EXPECT_EQ(shownPart(*part), where);
            EXPECT_GE(part->width(), part->minimumSizeHint().width());
        }
        f.main().close();
    }
}
