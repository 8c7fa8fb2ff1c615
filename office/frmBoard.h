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

class QWebEngineView;

// A hosted board inside the program (Qt WebEngine), modal. The page loads on
// the first activation under a loading panel; the window refuses to close
// while it loads (Esc then stops the load, so a page that never answers
// cannot hold the program). A page that cannot be shown gives one box.
class frmBoard : public QDialog, public BoardWindow {
    Q_OBJECT
public:
    explicit frmBoard(QWidget *parent = nullptr);
    void BTYPE(const QString &aType, const QString &nNo) override;
    int DoModal() override;

    // Loads the page on the first activation only.
    void Form_Activate();
    bool pageLoading() const { return m_loading; }
    // Esc: closes the window, or stops a page still loading.
    void Escape();

    QWebEngineView *Web = nullptr; // made on the first activation: Chromium starts only then
    PageLoadPanel *PNDataProcess = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void ensureWeb();

    QString m_type;
    QString m_no;
    int m_activateCount = 0;
    bool m_activating = false;
    bool m_loading = false;
    bool m_stopped = false;  // the user stopped the load: not a failure
    bool m_reported = false; // one box per window, however many requests failed
};
