#pragma once

#include "BoardWindow.h"

#include <QDialog>

// Board type "0" … "4": its code and caption; "" for an unknown type.
QString BoardCode(const QString &aType);
QString BoardCaption(const QString &aType);
// The board host: installation setting [Web] Board, scheme and host only.
QString BoardHostAddress();
// The page of a board for the user: the list, or one post when nNo is not blank.
// Values are percent-encoded; "" for an unknown type.
QString BoardPageUrl(const QString &host, const QString &aType, const QString &nNo, const QString &adminId);

// Opens a hosted board in the desktop's browser. The page loads there, so
// nothing here waits on it and the window never holds the program up.
class frmBoard : public QDialog, public BoardWindow {
    Q_OBJECT
public:
    explicit frmBoard(QWidget *parent = nullptr);
    void BTYPE(const QString &aType, const QString &nNo) override;
    int DoModal() override;

private:
    QString m_type;
    QString m_no;
};
