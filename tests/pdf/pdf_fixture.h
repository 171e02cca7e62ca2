// Velmora tests — a home with a working folder and its archives, the settings loaded (lists and
// rules as shipped), a clipboard and a PDF reader that the test fills as the desktop would.
#pragma once

#include "app/settings.h"
#include "form/unit1.h"
#include "intake/document_commands.h"
#include "support/tk32_ini.h"
#include "testsupport/fakes.h"
#include "testsupport/temphome.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace velmora::test {

class PdfTest : public ::testing::Test
{
protected:
    TempHome home;
    FakeDialogs dialogs;
    FakeShell shell;
    FixedClock clock{QDateTime(QDate(2020, 9, 23), QTime(10, 15))};
    FakeClipboard clipboard;
    FakePdfTextReader pdfReader;
    std::unique_ptr<TForm1> form;

    QString working() const { return home.file("courrier/"); }
    QString archives() const { return home.file("courrier/ARCHIVES/"); }

    void SetUp() override
    {
        QDir().mkpath(working());
        QDir().mkpath(home.file("hprim/"));
        const QString ini = home.file("velmora@tester.INI");
        Ini_WriteString("FICHIERS", "CHEMIN_RTF", working(), ini);
        Ini_WriteString("FICHIERS", "CHEMIN_HPRIM", home.file("hprim/"), ini);
        form = std::make_unique<TForm1>(dialogs, shell, clock);
        form->setDesktopServices(&clipboard, &pdfReader);
        INI_GET(*form);
        DIR_RTFExit(*form);
        dialogs.clear();
    }

    void run(const char *action) { ASSERT_TRUE(form->runAction(QString::fromLatin1(action))) << action; }

    // Makes `file` of the working folder the current document.
    void select(const QString &file)
    {
        DocumentList &list = form->JvFileListBox1;
        list.reread();
        list.setCurrentIndex(static_cast<int>(list.names().indexOf(file)));
        ASSERT_GE(list.currentIndex(), 0) << file.toStdString();
    }
};

} // namespace velmora::test
