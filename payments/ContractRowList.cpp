/*
 * Builds the setup shared by the contract-row lists and routes their two extra buttons to
 * messaging. ReadSearchBar takes a snapshot of any ListScreen's search bar for the argument
 * builders. RowListParameters fills a ListScreenParams that each subclass then extends. The
 * constructor keeps the messaging columns that OtherButton_Click passes to ListSendSms and
 * ListSendMail.
 */
#include "ContractRowList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

ListScreenParams ContractRowList::RowListParameters(const QString &name, const QString &title,
                                                    const QString &screenCode, const QString &countProcedure,
                                                    const QString &pageProcedure, int contractButton)
{
    ListScreenParams p;
    p.name = name;
    p.title = title;
    p.screenCode = screenCode;
    p.countProcedure = countProcedure;
    p.pageProcedure = pageProcedure;
    p.noDateData = 0;
    // The caller chooses the contract button's index. Sms and Mail sit at 6 and 7, the indexes
    // OtherButton_Click tests.
    p.buttons = {{contractButton, QStringLiteral("계약정보")}, {ListButton::Excel, QStringLiteral("엑셀(F6)")},
                 {ListButton::Print, QStringLiteral("인쇄(F7)")}, {ListButton::Close, QStringLiteral("닫기(E)")},
                 {Button::Sms, QStringLiteral("문자발송")},     {Button::Mail, QStringLiteral("메일발송")}};
    p.doubleClickButton = contractButton;
    return p;
}

ContractRowList::ContractRowList(ListScreenParams params, const ListMessagingColumns &messaging, QWidget *parent)
    : ListScreen(std::move(params), parent)
    , m_messaging(messaging)
{
}

ListBarValues ReadSearchBar(const ListScreen &list)
{
    ListBarValues bar;
    // Each control is read only if the list has it, so a missing one leaves the default: 0, empty
    // text or an invalid date.
    if (list.CbSerch && list.txtSerch) {
        bar.searchField = list.CbSerch->currentIndex();
        bar.searchText = list.txtSerch->text();
    }
    bar.tabTag = list.TabTag();
    // Stops at the shorter of the two arrays and the list's combos, so a list with one combo
    // leaves slot 1 at index 0 and value 0.
    for (size_t i = 0; i < bar.comboIndex.size() && i < list.CbCombo.size(); ++i) {
        bar.comboIndex[i] = list.CbCombo[i]->currentIndex();
        bar.comboValue[i] = list.CbCombo[i]->currentData().toInt();
    }
    // An empty combo (index -1) keeps dateField at 0.
    if (list.CbDays && list.CbDays->currentIndex() >= 0)
        bar.dateField = list.CbDays->currentData().toInt();
    if (list.DtpDt[ListScreen::DateBox::From] && list.DtpDt[ListScreen::DateBox::To]) {
        bar.from = list.DtpDt[ListScreen::DateBox::From]->date();
        bar.to = list.DtpDt[ListScreen::DateBox::To]->date();
    }
    return bar;
}

void ContractRowList::OtherButton_Click(int index)
{
    // Any other index does nothing here.
    if (index == Button::Sms)
        ListSendSms(fpSpread, params().screenCode, m_messaging);
    else if (index == Button::Mail)
        ListSendMail(fpSpread, params().screenCode, m_messaging);
}
