#pragma once

#include <QDialog>

#include <array>

class QPushButton;
class SpreadGrid;

// Screen code of the mail templates in the rights matrix.
inline const QString kMailTemplateScreen = QStringLiteral("D0007");

// The template manager: categories and the templates of one category, with
// their editors.
class E_Mail_GroupSelect : public QDialog {
    Q_OBJECT
public:
    explicit E_Mail_GroupSelect(QWidget *parent = nullptr);

    // Refills the grids on the open connection.
    void GetGroupMst();
    void GetGroupSub(const QVariant &groupCd);
    // fpSpreadMst: the categories.
    struct MstCol {
        enum : int { Code = 1, Name = 2, Edit = 3, Delete = 4 };
    };
    // fpSpread: the templates of the chosen category.
    struct Col {
        enum : int { Code = 1, Category = 2, Title = 3, Edit = 4, Delete = 5 };
    };
    // BtnAdd: a new category or template.
    struct Add {
        enum : int { Category = 0, Template = 1 };
    };

    // A cell of the category grid: the name shows its templates, 수정 edits, 삭제 deletes.
    void fpSpreadMst_Click(int col, int row);
    // A cell of the template grid: 수정 edits, 삭제 deletes.
    void fpSpread_Click(int col, int row);
    // Add: a category or a template.
    void BtnAdd_Click(int index);

    SpreadGrid *fpSpreadMst = nullptr;
    SpreadGrid *fpSpread = nullptr;
    std::array<QPushButton *, 2> BtnAdd{};
    QPushButton *BtnClose = nullptr;

protected:
    bool event(QEvent *event) override;

private:
    void editCategory(int row);
    void deleteCategory(int row);
    void editTemplate(int row);
    void deleteTemplate(int row);

    bool m_loaded = false;
};
