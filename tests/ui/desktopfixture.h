// Velmora GUI tests — the real desktop windows on a temporary home, with scripted dialogs and
// shell so that no modal window ever waits.
#pragma once

#include "form/unit1.h"
#include "testsupport/fakes.h"
#include "testsupport/temphome.h"
#include "ui/desktopwindows.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>

#include <memory>

namespace velmora::test {

class DesktopFixture
{
public:
    TempHome home;
    FakeDialogs dialogs;
    FakeShell shell;
    FixedClock clock{QDateTime(QDate(2020, 9, 23), QTime(10, 15))};
    std::unique_ptr<TForm1> form;
    std::unique_ptr<DesktopWindows> windows;
    // Commands run through the recorders, in order.
    QStringList ran;

    // Builds the form and the windows and shows the main window: the start sequence runs.
    void start()
    {
        form = std::make_unique<TForm1>(dialogs, shell, clock);
        windows = std::make_unique<DesktopWindows>(*form, nullptr);
        main().show();
        QApplication::setActiveWindow(&main());
    }
    // Closes the main window (the close sequence saves the settings) and starts again.
    void restart()
    {
        main().close();
        windows.reset();
        form.reset();
        start();
    }
    MainWindow &main() { return windows->main(); }

    // Every command of the windows records its name, registered or not: which command a key
    // reaches, not what it does.
    void recordAllCommands()
    {
        for (const QString &name : main().commands().commandNames())
            record(name);
    }
    void record(const QString &name)
    {
        form->addAction(name, [this, name](TForm1 &) { ran.append(name); });
    }

    template <typename T = QWidget>
    T *widget(const QString &name)
    {
        return main().findChild<T *>(name);
    }
    QAction *action(const QString &name)
    {
        const QList<QAction *> found = main().findChildren<QAction *>(name);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Copies a demo letter of resources/demo/courrier into the home's folder `folder`.
    void copyDemoLetter(const QString &name, const QString &folder = {})
    {
        QFile source(QStringLiteral(VELMORA_SOURCE_DIR) + QStringLiteral("/resources/demo/courrier/") + name);
        if (source.open(QIODevice::ReadOnly))
            home.write(folder + name, source.readAll());
    }
};

} // namespace velmora::test
