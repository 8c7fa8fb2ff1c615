#pragma once

#include "PositionalArgs.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Positions of the 29 arguments of sGet_WContract_SUB_CTE and
// sR_WContract_SUB_CTE, shared by the lists that fill them and the
// procedures that read them. The search texts run ContractNo..Memo in the
// order of CbSerch (계약번호, 고객성명, 휴대번호, 차량번호, 동, 호수,
// 위치설명, 상담내용, 메모사항); dates are yyyymmdd texts.
namespace WashArg {
enum Index : int {
    ContractNo, CustName, Mobile, CarNo, Building, Unit, Location, Request, Memo,
    Sido, Gugun, Dong,
    Weekday, // '1' Sunday .. '7' Saturday
    Status,
    Apartment, // "B" and the code's number
    CarType,
    Unused,
    Type,
    Head, Agent1, Agent2, Manager,
    Washer, // "A" and nine digits
    RegFrom, RegTo, WashFrom, WashTo, DoneFrom, DoneTo,
    Count
};
} // namespace WashArg
static_assert(WashArg::Count == 29);

// sGet_WContract_SUB: the contract and the wash's number.
namespace WashRowArg {
enum Index : int { Contract, Seq, Count };
} // namespace WashRowArg

// The date fields of the CbDays combo, by item data.
namespace WashDateField {
constexpr int None = 0;
constexpr int WashDate = 1; // 세차예정일
constexpr int DoneDate = 2; // 세차완료일
constexpr int RegDate = 3;  // 등록일시
} // namespace WashDateField

// What the wash list and the schedule read from their controls, from the
// search panel while it is loaded, and of the logged-in user.
struct WashListQuery {
    int searchField = 1; // CbSerch index
    QString searchText;
    QVariant weekday;  // text '1'..'7'; Null for none
    QVariant status;   // text '0' / '1'; Null for none
    QVariant washType; // text '0' / '1'; Null for none
    int apartmentIndex = 0;
    int apartmentData = 0;

    bool panelLoaded = false;
    QString sido, gugun, dong;
    QString carTypeId, headId, agentId1, agentId2, managerId;
    int washerIndex = 0;
    int washerData = 0;

    QString currentHeadId, currentPreAgentId1, currentPreAgentId2;

    int dateField = WashDateField::WashDate; // item data of CbDays
    QDate from, to;
};

// The 29 arguments as the procedures take them: texts trimmed, Null where
// nothing filters, dates as yyyymmdd.
QVariantList WashListArguments(const WashListQuery &q);

// A tab's code: Null for the tag 8 ([전  체]) or none, else its text.
QVariant WashTabCode(const QVariant &tag);
// A filter combo's code: Null on the heading (index below 1), else the
// item data as text.
QVariant WashComboCode(int index, int itemData);

// Sunday and Saturday of the week of day (weeks run Sunday to Saturday).
QDate WeekSunday(const QDate &day);
QDate WeekSaturday(const QDate &day);

// "세차완료" for "1", "세차미결" for "0"; "" otherwise.
QString WashStatusName(const QString &code);
// "외부세차" for "0", "내부세차" for "1"; "" otherwise.
QString WashTypeName(const QString &code);
// "일요일" .. "토요일"; "" for an invalid date.
QString WashWeekdayName(const QDate &date);
// The option a stored code selects: 0 or 1; fallback for anything else.
int WashCodeIndex(const QString &code, int fallback);
