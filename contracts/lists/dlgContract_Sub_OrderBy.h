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
    // BtnFunc: 초기화(F2), 닫기(E), 정렬(F5).
    struct Func {
        enum : int { Reset = 0, Close = 1, Sort = 2 };
    };
    // BtnSerch: add and remove a key row.
    struct KeyButton {
        enum : int { Add = 0, Remove = 1 };
    };
    // spBasicCode: the key's label, its column and order drop-downs, a hidden column.
    struct Col {
        enum : int { Label = 1, Column = 2, Order = 3, Spare = 4 };
    };

    explicit dlgContract_Sub_OrderBy(QWidget *parent = nullptr);

    // The key rows as they stand.
    std::vector<SortKey> SortKeys() const;
    int KeyCount() const { return int(m_rows.size()); }

    void AddKey();       // KeyButton::Add
    void RemoveKey();    // KeyButton::Remove: the active key row
    void BtnFunc_Click(int index); // Func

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
