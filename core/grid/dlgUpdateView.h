#pragma once

#include "ColumnView.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

inline const QString kColumnViewWindow = QStringLiteral("dlgUpdateView");
inline const QString kColumnViewTitle = QStringLiteral("보기설정");
inline const QString kColumnViewSavedText = QStringLiteral("보기설정 : 정상적으로 보기 설정이 완료 되었습니다.");

// The column view dialog: one check box per column heading of a list's grid;
// saving stores the ticks as a string of "1" and "0" under the mode's key of
// section VIEW in ZerAvav.ini and has the list apply it.
class dlgUpdateView : public QDialog {
    Q_OBJECT
public:
    // BtnFunc: 저장 (F12) and 닫기 (Esc).
    struct Func {
        enum : int { Save = 0, Close = 1 };
    };

    explicit dlgUpdateView(QWidget *parent = nullptr);

    // The view mode (ColumnViewMode), set by the opening list before showing.
    int nType = -1;

    // Fills the boxes on the first activation only.
    void Form_Activate();
    void Check1_Click();
    void BtnFunc_Click(int index); // Func

    std::array<QCheckBox *, kColumnViewBoxes> ChkView{};
    QCheckBox *Check1 = nullptr;
    std::array<QPushButton *, 2> BtnFunc{};
    QLabel *Label6 = nullptr;
    QLabel *Label5 = nullptr;

    // The 63-character string of the boxes as they stand.
    QString ViewString() const;
    // The box of the grid's column col (from 1): ChkView counts from 0.
    QCheckBox *ColumnBox(int col) const { return ChkView[size_t(col - 1)]; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildLayout();
    void Form_Load();
    SpreadGrid *modeGrid() const;

    int m_activateCount = 0;
};

// What a list does to open the dialog: unloads an open one, sets the mode and
// shows it modeless.
dlgUpdateView *ShowColumnView(int nType);

// Registers the dialog with the window registry.
void RegisterColumnViewWindow();
