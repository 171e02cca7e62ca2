// Velmora tests — a main-window module with scripted dialogs, a fixed clock (23/09/2020 10:15)
// and a document view, for the identity commands.
#pragma once

#include "form/unit1.h"
#include "testsupport/fakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace velmora::test {

class IdentityTest : public ::testing::Test
{
protected:
    FakeDialogs dialogs;
    FakeShell shell;
    FixedClock clock{QDateTime(QDate(2020, 9, 23), QTime(10, 15))};
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>(dialogs, shell, clock);

    // The document text with the caret just before the first occurrence of `marker`, which is
    // removed from the text ("Madame DU|PONT").
    void setDocument(const QString &textWithCaret, const QString &marker = QStringLiteral("|"))
    {
        const qsizetype at = textWithCaret.indexOf(marker);
        QString text = textWithCaret;
        if (at >= 0)
            text.remove(at, marker.size());
        form->JvRichEdit1.setText(text);
        form->JvRichEdit1.setCaret(at >= 0 ? at : 0);
    }

    void run(const char *action) { ASSERT_TRUE(form->runAction(QString::fromLatin1(action))) << action; }
};

} // namespace velmora::test
