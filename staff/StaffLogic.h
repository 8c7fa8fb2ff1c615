#pragma once

#include "PositionalArgs.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <vector>

// The staff list's search bar as the user left it.
struct StaffListSearch {
    int field = 0;   // CbSerch: 0 name, 1 staff id, 2 birth date, 3 phone, 4 address, 5 e-mail, 6 remark
    QString text;    // txtSerch
    int useType = 1; // CbAdminUse: 0 any, 1 근무중, 2 퇴사
    int role = 0;    // tab: 0 all, 1 관리자, 2 사용자, 3 담당자
    QString buseo;   // department BasicCd, "" for any
    QString jikwi;   // position BasicCd, "" for any
    QString agentId; // PlAgent's tag, "" for any
    int dateKind = 0; // CbDays: 0 none, 1 registration, 2 last change
    QDate from;
    QDate to;
    QString userLevel;   // CurrentUserLevel
    QString userAgentId; // CurrentAgentId
};

// Positions of sR_Admin's 17 arguments, shared by the list that fills them
// and the procedure that reads them: one text per search field, Name..Remark
// in the order of CbSerch (the trimmed text at the chosen field, Null
// elsewhere and for a blank text); dates are yyyymmdd or Null.
namespace StaffArg {
enum Index : int {
    Name, Id, Birth, Phone, Address, Email, Remark,
    UseType, // '0' 근무중, '1' 퇴사, Null any
    Role,    // '0', '1', '2' or Null
    Buseo, Jikwi,
    Agent, // the channel picked
    RegDateFrom, RegDateTo, EditDateFrom, EditDateTo,
    OwnAgent, // the user's own channel for a user of level "1" outside head office
    Count
};
} // namespace StaffArg
static_assert(StaffArg::Count == 17);

// sR_Admin's arguments for the search bar.
QVariantList StaffListArguments(const StaffListSearch &search);

// The password rule: at least eight characters after trimming, among them an
// ASCII letter (either case) and an ASCII digit.
bool PasswordFollowsRule(const QString &password);

// The login-history search bar.
struct LoginHistorySearch {
    int field = 0; // CbSerch: 0 staff name, 1 staff id, 2 host
    QString text;
    bool datesOn = true; // CbDays "접속일시"
    QDate from;
    QDate to;
    QString typeTag; // the selected tab's tag: "99" both, "1" logins, "0" logouts
};

// Positions of the seven arguments of sGet_LoginHistory_CTE and
// sR_LoginHistory_CTE, shared by the list that fills them and the procedures
// that read them: one text per search field, Name..Host in the order of
// CbSerch (a fourth is never chosen), the days (yyyymmdd), the type ('1'
// logins, '0' logouts, Null both). The page procedure reads the first and
// last row numbers after them.
namespace LoginHistoryArg {
enum Index : int { Name, Id, Host, Unused, From, To, Type, Count };
} // namespace LoginHistoryArg
static_assert(LoginHistoryArg::Count == 7);

QVariantList LoginHistoryArguments(const LoginHistorySearch &search);

// The rights matrix as the window shows it: per row the 전체 cell and the
// seven rights cells (grid columns 3 to 10), ticked or blank.
class RightsMatrix {
public:
    static constexpr int kMenuCol = 1;
    static constexpr int kSubMenuCol = 2;
    static constexpr int kAllCol = 3;
    static constexpr int kFirstRightCol = 4;
    static constexpr int kLastRightCol = 10;
    static constexpr int kRights = 7;

    // A stored flag shows ticked unless it is "0", Null or blank.
    static bool FlagTicked(const QVariant &stored);

    // One row per rights code, with its seven stored flags.
    void setRows(const std::vector<std::array<QVariant, kRights>> &flags);
    int rowCount() const { return int(m_rows.size()); }
    // Row from 1, column 3 to 10; false outside.
    bool ticked(int col, int row) const;

    // A double-click: the 전체 cell clears the row's eight cells when it is
    // ticked, else ticks them; a rights cell toggles alone (전체 stays as it
    // was). Other cells do nothing. True when a cell changed.
    bool doubleClick(int col, int row);
    // The 전체 select box: every cell of every row.
    void markAll(bool on);
    // Select box i (0 to 6): column i + 4 of every row.
    void markRight(int right, bool on);
    // The row's seven flags as the save writes them: "1" ticked, "0" blank.
    QString flags(int row) const;

private:
    std::vector<std::array<bool, kRights + 1>> m_rows; // [0] the 전체 cell
};
