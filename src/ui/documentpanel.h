// Velmora — the document panel PANEL_DOC: the page control PageControl_MAIN with the document
// pages (the RTF view with its search bar and HPRIM header preview, the HPRIM text) and the
// configuration pages.
#pragma once

#include "ui/captionpanel.h"

class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;

namespace velmora {

class DocumentBinding;
class DocumentView;
class WindowParts;

class DocumentPanel : public CaptionPanel
{
    Q_OBJECT
public:
    DocumentPanel(WindowParts &parts, QWidget *parent = nullptr);

    QTabWidget *mainPages() const { return m_main; }
    QTabWidget *viewPages() const { return m_view; }
    QTabWidget *configPages() const { return m_config; }
    DocumentView *documentView() const { return m_document; }
    DocumentBinding *documentBinding() const { return m_binding; }
    QPlainTextEdit *hprimText() const { return m_hprim; }

    // Every page control back on its first page, as at start.
    void firstPages();
    // BitBtn1: the text of Edit_TXT in Memo_HPRIM, after the previous find.
    void findInHprimText();

private:
    QWidget *buildRtfPage(WindowParts &parts);
    QWidget *buildHprimPage(WindowParts &parts);

    WindowParts &m_parts;
    QTabWidget *m_main;
    QTabWidget *m_view;
    QTabWidget *m_config = nullptr;
    DocumentView *m_document = nullptr;
    DocumentBinding *m_binding = nullptr;
    QPlainTextEdit *m_hprim = nullptr;
    QLineEdit *m_hprimSearch = nullptr;
    QSplitter *m_headerSplit = nullptr;
    int m_hprimFound = 0;
};

} // namespace velmora
