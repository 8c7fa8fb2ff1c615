#pragma once

#include "BoardWindow.h"
#include "WebPage.h"

#include <QDialog>

// Board type "0" … "4": its code and caption; "" for an unknown type.
QString BoardCode(const QString &aType);
QString BoardCaption(const QString &aType);
// The board host: installation setting [Web] Board, scheme and host only.
QString BoardHostAddress();
// The page of a board for the user: the list, or one post when nNo is not blank.
// Values are percent-encoded; "" for an unknown type.
QString BoardPageUrl(const QString &host, const QString &aType, const QString &nNo, const QString &adminId);

// A hosted board inside the program (Qt WebEngine, through the browser
// plugin), modal. The page loads on the first activation under a loading
// panel; the window refuses to close while it loads (Esc then stops the load,
// so a page that never answers cannot hold the program). A page that cannot
// be shown gives one box.
class frmBoard : public QDialog, public BoardWindow {
    Q_OBJECT
public:
    explicit frmBoard(QWidget *parent = nullptr);
    void BTYPE(const QString &aType, const QString &nNo) override;
    int DoModal() override;

    // Loads the page on the first activation only.
    void Form_Activate();
    bool pageLoading() const { return m_page->loading(); }
    const EmbeddedPage *page() const { return m_page; }
    // Esc: closes the window, or stops a page still loading.
    void Escape();

    // The plugin's browser view, made on the first activation: Qt WebEngine
    // is loaded and Chromium starts only then.
    QWidget *Web = nullptr;
    PageLoadPanel *PNDataProcess = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void reject() override;

private:
    void reportFailure(const QString &description);

    QString m_type;
    QString m_no;
    QString m_url;
    EmbeddedPage *m_page = nullptr;
    int m_activateCount = 0;
    bool m_stopped = false;  // the user stopped the load: not a failure
    bool m_reported = false; // one box per window, however many requests failed
};
