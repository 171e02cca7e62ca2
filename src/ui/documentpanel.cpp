#include "ui/documentpanel.h"

#include "form/unit1.h"
#include "support/shell.h"
#include "ui/binder.h"
#include "ui/commandrunner.h"
#include "ui/configpages.h"
#include "ui/documentview.h"
#include "ui/led.h"
#include "ui/windowparts.h"

#include <QHBoxLayout>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

namespace velmora {

DocumentPanel::DocumentPanel(WindowParts &parts, QWidget *parent)
    : CaptionPanel(QStringLiteral("PANEL_DOC"), tr("Document"), {}, parent), m_parts(parts),
      m_main(new QTabWidget(this)), m_view(new QTabWidget(this))
{
    m_main->setObjectName(QStringLiteral("PageControl_MAIN"));
    m_main->setTabPosition(QTabWidget::South);
    m_view->setObjectName(QStringLiteral("PageControl_VISU"));
    m_view->setTabPosition(QTabWidget::West);
    m_view->addTab(buildRtfPage(parts), tr("RTF"));
    m_view->addTab(buildHprimPage(parts), tr("HPRIM"));
    parts.attachPopup(m_view, QStringLiteral("Popup_TEXTE"));
    m_main->addTab(m_view, tr("DOCUMENTS"));
    // The configuration pages are wider than the document needs to be: a narrow window scrolls
    // them rather than growing past the half of the screen.
    auto *configArea = new QScrollArea(m_main);
    configArea->setObjectName(QStringLiteral("configScroll"));
    configArea->setFrameShape(QFrame::NoFrame);
    configArea->setWidgetResizable(true);
    auto *config = new ConfigPages(parts, configArea);
    configArea->setWidget(config);
    m_config = config;
    m_main->addTab(configArea, tr("Configuration"));
    body()->addWidget(m_main);
    // The core shows a page by setting the index (Focus_RTF, Focus_PDF); the user's choice of a
    // tab goes back to it.
    parts.binder.bind(m_main);
    parts.binder.bind(m_view);
    parts.binder.bind(this);
}

QWidget *DocumentPanel::buildRtfPage(WindowParts &parts)
{
    auto *page = new QWidget(m_view);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto *bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("Panel_HISTO"));
    auto *barLayout = new QHBoxLayout;
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(4);
    // The lights and the score come first: a narrow document panel still shows them.
    auto *search = new QLineEdit(bar);
    search->setObjectName(QStringLiteral("edit_Search"));
    search->setMinimumWidth(140);
    search->setMaximumWidth(220);
    // Leaving the box (or Enter) looks for its text in the document, after the previous find.
    connect(search, &QLineEdit::editingFinished, &parts.runner,
            parts.runner.command(QStringLiteral("edit_SearchExit")));
    const struct
    {
        const char *name;
        const char *hint;
    } leds[] = {{"led_NOM", QT_TR_NOOP("NOM")},
                {"LED_PRE", QT_TR_NOOP("PRENOM")},
                {"Led_DDN", QT_TR_NOOP("DDN")},
                {"Led_DAT", QT_TR_NOOP("DATE")}};
    QList<QWidget *> bound{search};
    for (const auto &l : leds) {
        auto *led = new Led(QString::fromLatin1(l.name), bar);
        led->setToolTip(tr(l.hint));
        barLayout->addWidget(led);
        bound.append(led);
    }
    auto *score = new QLabel(bar);
    score->setObjectName(QStringLiteral("lbl_SuccessScore"));
    score->setToolTip(tr("Score de Performance"));
    score->setMinimumWidth(24);
    barLayout->addWidget(score);
    bound.append(score);
    // The identity checks that fail, beside the score: the letter will not be filed by itself.
    auto *checks = new QLabel(bar);
    checks->setObjectName(QStringLiteral("lbl_Controles"));
    checks->setToolTip(tr("Contrôles d'identité non satisfaits : pas d'enregistrement automatique"));
    checks->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    barLayout->addWidget(checks);
    bound.append(checks);
    barLayout->addStretch(1);
    barLayout->addWidget(new QLabel(tr("Chercher :"), bar));
    barLayout->addWidget(search);
    const struct
    {
        const char *name;
        const char *caption;
        const char *command;
    } buttons[] = {{"insNomButton", QT_TR_NOOP("Nom (F1)"), "InsNOM"},
                   {"insPrenomButton", QT_TR_NOOP("Prénom (F2)"), "InsPRENOM"},
                   {"insDdnButton", QT_TR_NOOP("DDN (F3)"), "insDDN"},
                   {"insDateButton", QT_TR_NOOP("Date (F4)"), "InsDATE"},
                   {"magicButton", QT_TR_NOOP("Magic (F5)"), "LigneMagique_RTF"}};
    // The buttons take a second row: with the assistant shown the document is not wide enough.
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(4);
    for (const auto &b : buttons) {
        buttonRow->addWidget(parts.commandButton(QString::fromLatin1(b.name), tr(b.caption),
                                                 QString::fromLatin1(b.command), bar));
    }
    buttonRow->addStretch(1);
    auto *rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    rows->addLayout(barLayout);
    rows->addLayout(buttonRow);
    // A narrow window scrolls the bar rather than growing wider than the screen.
    auto *barArea = new QScrollArea(page);
    barArea->setWidget(bar);
    barArea->setWidgetResizable(true);
    barArea->setFrameShape(QFrame::NoFrame);
    barArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    barArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    barArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    barArea->setFixedHeight(bar->sizeHint().height() + barArea->horizontalScrollBar()->sizeHint().height());
    layout->addWidget(barArea);

    auto *header = new CaptionPanel(QStringLiteral("PANEL_ENTETEHPRIM"), tr("Entête HPRIM"), CaptionPanel::Close, page);
    auto *preview = new QListView(header);
    preview->setObjectName(QStringLiteral("Listbox_HPRIM"));
    preview->setUniformItemSizes(true);
    preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    header->body()->addWidget(preview);
    // The same failed checks under the header that would be filed.
    auto *headerChecks = new QLabel(header);
    headerChecks->setObjectName(QStringLiteral("lbl_ControlesHPRIM"));
    headerChecks->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    headerChecks->setWordWrap(true);
    header->body()->addWidget(headerChecks);
    parts.binder.bind(headerChecks, QStringLiteral("lbl_Controles"));
    parts.attachPopup(preview, QStringLiteral("Popuphprim"));
    connect(header, &CaptionPanel::buttonClicked, &parts.runner,
            [&form = parts.form] { form.chk_Aff_PanelEnteteHprim.setChecked(false); });

    m_document = new DocumentView(parts.form, parts.runner, page);
    m_binding = new DocumentBinding(*m_document);
    m_binding->bind(parts.form.component(QStringLiteral("JvRichEdit1")));
    parts.attachPopup(m_document, QStringLiteral("Popup_TEXTE"));

    m_headerSplit = new QSplitter(Qt::Vertical, page);
    m_headerSplit->setObjectName(QStringLiteral("headerSplitter"));
    m_headerSplit->addWidget(header);
    m_headerSplit->addWidget(m_document);
    m_headerSplit->setStretchFactor(1, 1);
    m_headerSplit->setChildrenCollapsible(false);
    layout->addWidget(m_headerSplit, 1);

    // The header's height is kept in the settings; the user sets it with the splitter.
    SizeValue &height = parts.form.PANEL_ENTETEHPRIM_Height;
    const auto applyHeight = [this, &height] {
        const int total = qMax(m_headerSplit->height(), height.value() + 100);
        m_headerSplit->setSizes({height.value(), total - height.value()});
    };
    applyHeight();
    connect(&height, &SizeValue::changed, m_headerSplit, applyHeight);
    connect(m_headerSplit, &QSplitter::splitterMoved, &height,
            [this, &height] { height.setValue(m_headerSplit->sizes().value(0)); });
    // Shown or hidden, and its caption, from the models of the same name.
    parts.binder.bind(header);

    if (!m_binding->document()) {
        // Until a document model is there, the view wraps its lines as the option says.
        CheckItem &wrap = parts.form.chk_WORDWRAP;
        const auto applyWrap = [this, &wrap] {
            m_document->setLineWrapMode(wrap.isChecked() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        };
        applyWrap();
        connect(&wrap, &CheckItem::toggled, m_document, applyWrap);
    }

    bound.append(preview);
    for (QWidget *w : std::as_const(bound))
        parts.binder.bind(w);
    return page;
}

QWidget *DocumentPanel::buildHprimPage(WindowParts &parts)
{
    auto *page = new QWidget(m_view);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QHBoxLayout;
    m_hprimSearch = new QLineEdit(page);
    m_hprimSearch->setObjectName(QStringLiteral("Edit_TXT"));
    auto *find = new QPushButton(page);
    find->setObjectName(QStringLiteral("BitBtn1"));
    find->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    find->setToolTip(tr("Chercher"));
    connect(find, &QPushButton::clicked, this, &DocumentPanel::findInHprimText);
    connect(m_hprimSearch, &QLineEdit::returnPressed, this, &DocumentPanel::findInHprimText);
    bar->addWidget(m_hprimSearch, 1);
    bar->addWidget(find);
    layout->addLayout(bar);
    m_hprim = new QPlainTextEdit(page);
    m_hprim->setObjectName(QStringLiteral("Memo_HPRIM"));
    m_hprim->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(m_hprim, 1);
    parts.attachPopup(m_hprim, QStringLiteral("Popup_TEXTE"));
    // The find box is the window's own (BitBtn1 searches from it); the text area is the model's.
    parts.binder.bind(m_hprim);
    return page;
}

void DocumentPanel::firstPages()
{
    for (QTabWidget *pages : findChildren<QTabWidget *>())
        pages->setCurrentIndex(0);
    m_main->setCurrentIndex(0);
}

void DocumentPanel::findInHprimText()
{
    const QString wanted = m_hprimSearch->text();
    if (wanted.isEmpty())
        return;
    const QString text = m_hprim->toPlainText();
    const qsizetype at = text.indexOf(wanted, m_hprimFound);
    if (at < 0) {
        // Past the last occurrence: the next press starts again from the top.
        m_hprimFound = 0;
        m_parts.form.shell().beep();
        return;
    }
    QTextCursor cursor(m_hprim->document());
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + wanted.size()), QTextCursor::KeepAnchor);
    m_hprim->setTextCursor(cursor);
    m_hprim->setFocus();
    m_hprimFound = int(at + wanted.size());
}

} // namespace velmora
