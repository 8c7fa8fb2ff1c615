#pragma once

#include <QComboBox>
#include <QString>

#include <functional>

class QTabBar;

// Combo items keep their codes as ItemData (Qt::UserRole, an int). A heading
// item means no choice.
constexpr int kHeadingItemData = 9999;
constexpr int kListHeadingItemData = 99;

// The fillers read the business database on the open shared connection
// (DbRecordset); a failed query has been reported by DbOpenRecordset and the
// combo keeps what was added before it.

// The distinct names of one address level of table SIDO: 0 provinces,
// 1 districts, 2 neighbourhoods. With unfiltered 0 each non-blank name
// narrows the rows. The name passed for the level itself goes to the top and
// is selected; when the table lacks it, it is still put there, so a stored
// address is never shown as another one. Otherwise the first name is selected.
void FillAddressCombo(QComboBox *combo, int level, const QString &province, const QString &district,
                      const QString &neighbourhood, int unfiltered);

// Heading (firstText, or "- 기초코드 -"), then the codes of basicType, in use
// first and by OrderKey; ItemData is the code's number without "B". inUseOnly
// "1" keeps only codes in use; type "88" keeps those of CurrentAgentId when
// it is set. selectCd (with or without "B") goes directly under the heading
// and is selected; a code not listed selects the heading.
void FillBasicCodeCombo(QComboBox *combo, const QString &basicType, const QString &selectCd,
                        const QString &firstText = {}, const QString &inUseOnly = {});

// Heading (firstText, or "-  직 원  -"), then the staff of the sales groups
// (AgentID beginning with "H") of work state useType, limited to agentId when
// it is set, by state and name; ItemData is the staff id's number without
// "A". selectId (with or without "A") goes directly under the heading and is
// selected; a staff member not listed selects the heading.
void FillStaffCombo(QComboBox *combo, const QString &selectId, const QString &firstText, const QString &agentId,
                    const QString &useType);

// The code of an item's number: "B" and the number; "" for a heading or none.
QString BasicCodeOfItemData(int itemData);
// The staff id of an item's number: "A" and nine digits; "" for a heading or none.
QString StaffIdOfItemData(int itemData);

// Wash cycles: "00" 임의세차 to "13" 월4회; "99" is no cycle.
inline const QString kNoWashCycle = QStringLiteral("99");
// The cycle's name; "" for "99", Null or an unknown code.
QString WashCycleName(const QString &code);
// Heading firstText (ItemData 99), then the 14 cycles with their numbers as
// ItemData; selects selectCode as SelectWashCycle does.
void FillWashCycleCombo(QComboBox *combo, const QString &firstText, const QString &selectCode = {});
// Selects the item of a stored cycle; "99", an empty or unknown code selects
// the heading.
void SelectWashCycle(QComboBox *combo, const QString &code);
// The selected cycle as two digits; "99" for the heading or no selection.
QString WashCycleCode(const QComboBox *combo);

// Replaces the tabs with allTab (no tag) and one tab per code of basicType,
// captioned with three blanks around its name, its BasicCd as the tab data;
// codes out of use follow those in use. Selects the first tab.
void FillBasicCodeTabs(QTabBar *tabs, const QString &allTab, const QString &basicType);

// A combo that tells its owner before its list drops down.
class DropDownCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onDropDown;
    void showPopup() override;
};
