#pragma once

#include "AgentEditDialog.h"

#include <array>
#include <utility>
#include <vector>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
struct ParentBoxes;

// Creates (pboolAdd true) or edits one sales channel. pFrm "Serch" refreshes
// the channel picker after a save, empty the channel list; either is
// forgotten when the dialog closes. txtUpdate 0-30 hold the fields (coded ones
// the name as text, the code in their "Tag" property), txtRemark is field
// 31. Upper pages: 0 대표자 (17-24), 1 소속채널 (13-16), 2 결제정보 (25-30).
// Lower list: 0 관리채널, 1 소속직원, 2 계약내역.
class dlgUpdateAgent : public AgentEditDialog {
    Q_OBJECT
public:
    explicit dlgUpdateAgent(QWidget *parent = nullptr);

    // Loads the channel and its lower list; false (reported) when it could
    // not be read, and the caller then does not show the dialog.
    bool Sp_GetAgent(const QString &nAgentCd);
    void BtnTabControl_Click(int index);
    void BtnTabControl1_Click(int index);
    // A level chosen in CbLevel: the parent boxes follow it.
    void CbLevel_Click();
    void BtnSelect_Click(int index);
    void BtnCancel_Click(int index);
    void ChkStrSame_Click(int index);
    void BtnDt_Click();
    // The calendar's date into field 5 (a click or Enter on a date).
    void MonthView_DateClick();

    // The selected level's number (1 지사, 2 지점, 3 대리점).
    int Level() const;
    // The chosen lower page, as the tag of BtnTabControl1(0) holds it.
    int SubTab() const;

    std::array<QLineEdit *, 31> txtUpdate{};
    std::array<QFrame *, 31> PLtxtBack{};
    QPlainTextEdit *txtRemark = nullptr;
    QComboBox *CbStatus = nullptr;
    QComboBox *CbLevel = nullptr;
    std::array<QLabel *, 2> LblRegDt{};
    std::array<QWidget *, 3> TabPage{};
    std::array<QPushButton *, 3> BtnTabControl{};
    std::array<QPushButton *, 3> BtnTabControl1{};
    std::array<QPushButton *, 6> BtnSelect{};
    std::array<QPushButton *, 6> BtnCancel{};
    std::array<QPushButton *, 2> BtnSerchJuSo{};
    QPushButton *BtnDt = nullptr;
    QPushButton *BtnDtCan = nullptr;
    QFrame *PlMonthView = nullptr;
    QCalendarWidget *MonthView = nullptr;
    std::array<QPushButton *, 2> btnMonthView{};
    std::array<QCheckBox *, 4> ChkStrSame{};
    std::array<QPushButton *, 2> BtnSMS{};
    SpreadGrid *fpSpread = nullptr;
    std::array<QPushButton *, 2> BtnFunc{};

private:
    void buildLayout();
    void connectControls();
    void connectBox(int index);
    void enterIn(int index);
    void SetSubSpreadTitle();
    void Sp_ShowAgentSubList();
    void save() override;
    bool Sp_SaveAgent();
    void ShowBasicCodeSelect(const QString &aType, int index, QWidget *next);
    void ShowAdminSearch();
    void ShowAgentSearch();
    ParentBoxes parentBoxes() const;
    void setParentBoxes(const ParentBoxes &boxes);
    void setCoded(int index, const QString &text, const QString &tag);

    std::vector<std::pair<int, long>> m_columnBacks; // column, colour number
};
