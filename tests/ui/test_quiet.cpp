// Normal use prints nothing: filing the demo letters one after the other, through the real
// windows, leaves standard error empty, and opens no file browser on the way.
#include "desktopfixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// What Qt and the program print while it lives: Qt's messages through the message handler, and
// whatever reaches file descriptor 2 directly.
class StandardErrorCapture
{
public:
    StandardErrorCapture()
    {
        s_messages.clear();
        m_previous = qInstallMessageHandler(&StandardErrorCapture::record);
        std::fflush(stderr);
        m_file.open();
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { restore(); }

    // Everything printed so far; the capture ends.
    QStringList finish()
    {
        restore();
        QStringList out = s_messages;
        m_file.seek(0);
        const QString raw = QString::fromLocal8Bit(m_file.readAll()).trimmed();
        if (!raw.isEmpty())
            out.append(raw);
        return out;
    }

private:
    static void record(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        // The offscreen platform of the tests lacks a few window-system calls and says so each
        // time; a desktop's platform has them.
        if (text.startsWith(QStringLiteral("This plugin does not support")))
            return;
        s_messages.append(QString::fromLatin1(context.category ? context.category : "") + QStringLiteral(": ") + text);
    }
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
        qInstallMessageHandler(m_previous);
    }

    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
    QTemporaryFile m_file;
    int m_saved = -1;
};

class QuietTest : public ::testing::Test, public DesktopFixture
{
};

} // namespace

TEST_F(QuietTest, filingTheDemoLettersPrintsNothing)
{
    const QDir demo(QStringLiteral(VELMORA_SOURCE_DIR) + QStringLiteral("/resources/demo/courrier"));
    const QStringList letters = demo.entryList({QStringLiteral("*.rtf")}, QDir::Files);
    ASSERT_GE(letters.size(), 5);
    for (const QString &file : demo.entryList(QDir::Files))
        copyDemoLetter(file);
    // The user's defaults but the confirmation of each HPRIM file, which waits for a person.
    home.write("velmora@tester.INI", "[FICHIERS]\r\nCHEMIN_HPRIM=" + home.file("hprim/").toUtf8()
                                         + "\r\n[CASES_A_COCHER]\r\nchk_ConfirmHprim_FileSave=0\r\n");
    QDir().mkpath(home.file("hprim"));

    StandardErrorCapture capture;
    start();
    auto *list = widget<QListView>("JvFileListBox1");
    for (qsizetype filed = 0; filed < letters.size() && list->model()->rowCount() > 0; ++filed) {
        // The letter that names no first name gets one from the user.
        if (form->COMBO_PRENOM.text().isEmpty()) {
            auto *firstName = widget<QComboBox>("COMBO_PRENOM");
            firstName->setFocus();
            QTest::keyClicks(firstName->lineEdit(), QStringLiteral("Paul"));
        }
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F4);
        QCoreApplication::processEvents();
    }
    main().close();
    const QStringList printed = capture.finish();

    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.rtf")}, QDir::Files).isEmpty())
        << dialogs.texts().join("\n").toStdString();
    // Four of the five are HPRIM files; the blood test is kept for its PDF alone, which it lacks.
    EXPECT_EQ(QDir(home.file("hprim")).entryList(QDir::Files).size(), 4);
    EXPECT_TRUE(shell.calls.filter(QStringLiteral("open ")).isEmpty()) << shell.calls.join("\n").toStdString();
    EXPECT_TRUE(printed.isEmpty()) << printed.join("\n").toStdString();
}
