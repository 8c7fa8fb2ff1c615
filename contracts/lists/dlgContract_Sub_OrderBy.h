#pragma once

#include <QDialog>
#include <QStringList>

#include <array>
#include <vector>

class QComboBox;
class QPushButton;
class QToolButton;
class SpreadGrid;

inline const QString kSortDialog = QStringLiteral("dlgContract_Sub_OrderBy");

// One sort key: a grid column (1-based) and its direction.
struct SortKey {
    int column = 1;
    bool descending = false;
};

// "계약관리 정렬": key rows, the first deciding first, each a column of the
// contract list's grid and a direction; 정렬 sorts the page the contract
// list shows by exactly these keys. Modeless, owned by the main window.
class dlgContract_Sub_OrderBy : public QDialog {
    Q_OBJECT
public:
    explicit dlgContract_Sub_OrderBy(QWidget *parent = nullptr);

    // The key rows as they stand.
    std::vector<SortKey> SortKeys() const;
    int KeyCount() const { return int(m_rows.size()); }

    void AddKey();       // BtnSerch(0)
    void RemoveKey();    // BtnSerch(1): the active key row
    void BtnFunc_Click(int index); // 0 초기화, 1 닫기, 2 정렬

    SpreadGrid *spBasicCode = nullptr;
    std::array<QToolButton *, 2> BtnSerch{};
    std::array<QPushButton *, 3> BtnFunc{};
    // The drop-downs of each key row: column, order.
    QComboBox *ColumnCombo(int row) const;
    QComboBox *OrderCombo(int row) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Row {
        QString label;
        QStringList columns; // headings of the list's grid when the row was added
        int column = 0;
        int order = 0;
    };
    void rebuild();
    void readCombos();
    std::vector<Row> m_rows;
};
