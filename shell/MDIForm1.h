#pragma once

#include <QMainWindow>

// The main window that hosts every working window.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget *parent = nullptr);

    // The one instance, created on demand unless create is false.
    static MDIForm1 *instance(bool create = true);

protected:
    void closeEvent(QCloseEvent *event) override;
};
