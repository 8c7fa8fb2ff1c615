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
    // A cell of the category grid: 2 shows its templates, 3 edits, 4 deletes.
    void fpSpreadMst_Click(int col, int row);
    // A cell of the template grid: 4 edits, 5 deletes.
    void fpSpread_Click(int col, int row);
    // 0 a category, 1 a template.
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
