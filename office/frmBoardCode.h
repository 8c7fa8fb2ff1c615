#pragma once

#include "ListScreen.h"

class QLabel;

// Screen code of the board categories in the rights matrix.
inline const QString kBoardCodeScreen = QStringLiteral("X0003");

// The categories of the four hosted boards, one tab per board.
class frmBoardCode : public ListScreen {
    Q_OBJECT
public:
    // fpSpread: the number, the board, the hidden code and the category.
    struct Col {
        enum : int { Number = 1, Board = 2, Code = 3, Category = 4 };
    };

    explicit frmBoardCode(QWidget *parent = nullptr);

    // Board code of the selected tab ("B0000001" …).
    QString BoardCode() const;
    // The board's name that the dialog shows: for a new category or an edit.
    QString BoardName(bool forNew) const;
    QVariantList QueryArguments() override;

protected:
    void SetSpreadTitle() override;
    bool OpenPage(const QVariantList &args, qint64 firstRow, qint64 lastRow) override;
    void OpenNewDialog() override;
    void OpenEditDialog(const QString &key) override;
    bool DeleteRecord(const QString &key) override;

private:
    bool m_laidOut = false;
};
