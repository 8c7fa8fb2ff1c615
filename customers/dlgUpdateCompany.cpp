/*
 * A company record editor: 27 boxes indexed by Box, a status combo, three basic-code pickers, two
 * calendar date boxes, an address search, an SMS button and a contact section, laid out as a
 * two-column form. The constructor builds and wires the widgets, installs F2 and Esc and fills the
 * defaults; Sp_GetCompany loads a record by key, fills the boxes and their codes and shows the
 * dialog. SaveRecord checks rights, required boxes, dates, the registration number and column
 * lengths, refuses a registration number already held by another company, then Sp_SaveCompany
 * sends the insert or the update. The three tables below and the column list of Sp_GetCompany are
 * indexed by Box and must keep its order.
 */
#include "dlgUpdateCompany.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "Rights.h"
#include "SmsHandoff.h"
#include "SpreadGrid.h"
#include "ProcSupport.h"
#include "CustomerLogic.h"
#include "PositionalArgs.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kUpdateCompanyCaption = QStringLiteral("업체 등록");
const QString kUpdateCompanyList = QStringLiteral("frmCompany");
using Box = dlgUpdateCompany::Box;

// One caption per Box, in Box order; the four "사용자정의" entries caption UserDate1, UserDate2,
// UserText1 and UserText2.
const char *const kUpdateCompanyTitles[27] = {"업체번호", "업 체 명", "구    분", "생일/사업자", "대표자명", "대표번호", "전화번호",
                                 "휴대번호", "팩스번호", "업    태", "종    목", "우편번호", "주    소", "상세주소",
                                 "이 메 일", "홈페이지", "비고사항", "결제은행", "예금주명", "계좌번호", "생년월일",
                                 "결 제 일", "메모사항", "사용자정의", "사용자정의", "사용자정의", "사용자정의"};
// Byte limits while typing and the column widths a save must fit.
const int kTypingLimit[27] = {0, 100, 0, 14, 40, 15, 15, 15, 15, 40, 40, 7, 80, 80, 80, 80, 255,
                              0, 50, 20, 20, 0, 80, 10, 10, 40, 40};
// A zero in kTypingLimit installs no limit while typing; those are the key and picker boxes. The
// save's limit can be wider than the typing one: Remark allows 255 while typing but 500 at save.
const int kColumnBytes[27] = {10, 100, 10, 15, 40, 15, 15, 15, 15, 40, 40, 7, 80, 80, 80, 80, 500,
                              10, 30, 20, 50, 10, 80, 40, 40, 40, 40};
} // namespace

dlgUpdateCompany::dlgUpdateCompany(QWidget *parent)
    : ContactRecordDialog(parent)
{
    setWindowTitle(kUpdateCompanyCaption);
    // buildLayout must run before Form_Load, which uses Contacts, created by MakeContacts during
    // the build.
    buildLayout();
    connectControls();
    InstallFormKeys();
    Form_Load();
    resize(980, 640);
}

// Captions are spaced for alignment; removing the spaces turns "업    태" into "업태" for messages.
QString dlgUpdateCompany::fieldName(int i) const
{
    QString name = LblTitle[size_t(i)]->text();
    name.remove(QLatin1Char(' '));
    return name.trimmed();
}

void dlgUpdateCompany::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    root->addLayout(top, 1);
    for (int i = Box::Number; i <= Box::UserText2; ++i) {
        LblTitle[size_t(i)] = MakeTitleLabel(QString::fromUtf8(kUpdateCompanyTitles[i]), this);
        // Only Remark is multi-line, so every other box is a line edit; the byte limits per box
        // are set in connectControls.
        MakeBox(txtUpdate[size_t(i)], PLtxtBack[size_t(i)], i == Box::Remark, 100);
    }
    CbStatus = new QComboBox(this);
    for (int b : {Pick::Kind, Pick::Bank, Pick::PayDay}) {
        BtnSelect[size_t(b)] = MakeSearchButton(this);
        BtnCancel[size_t(b)] = ClearButton(this);
    }
    for (int k : {DatePick::UserDate1, DatePick::UserDate2}) {
        BtnRentDt[size_t(k)] = MakeLookupButton(QStringLiteral("..."), this);
        BtnRentDt[size_t(k)]->setToolTip(QStringLiteral("달력"));
        BtnCancelDt[size_t(k)] = ClearButton(this);
    }
    BtnSerchJuSo = MakeLookupButton(QStringLiteral("주소찾기"), this);
    BtnSMS = MakeLookupButton(QStringLiteral("SMS"), this);
    BtnSMS->setToolTip(QStringLiteral("문자메시지"));

    auto *left = new QVBoxLayout;
    top->addLayout(left, 1);
    PlRentKey = AddBannerHead(left, QStringLiteral(" 기본정보"));
    auto *g = new QGridLayout;
    g->setVerticalSpacing(2);
    left->addLayout(g, 1);
    int row = 0;
    // Passing true adds the "※" mark to the caption.
    AddFieldRow(g, row++, 0, LblTitle[Box::Number], PLtxtBack[Box::Number], true);
    AddFieldRow(g, row++, 0, LblTitle[Box::Name], PLtxtBack[Box::Name], true);
    AddFieldRow(g, row++, 0, MakeTitleLabel(QStringLiteral("상    태"), this), CbStatus, false);
    AddFieldRow(g, row++, 0, LblTitle[Box::Kind], PLtxtBack[Box::Kind], true,
                {BtnSelect[Pick::Kind], BtnCancel[Pick::Kind]});
    AddFieldRow(g, row++, 0, LblTitle[Box::RegNo], PLtxtBack[Box::RegNo], true);
    // Rows follow Box order from Representative to Remark; Mobile is marked required, matching the
    // check in SaveRecord.
    for (int i = Box::Representative; i <= Box::Remark; ++i) {
        if (i == Box::Mobile)
            AddFieldRow(g, row++, 0, LblTitle[Box::Mobile], PLtxtBack[Box::Mobile], true, {BtnSMS});
        else if (i == Box::Zip)
            AddFieldRow(g, row++, 0, LblTitle[Box::Zip], PLtxtBack[Box::Zip], false, {BtnSerchJuSo});
        else
            AddFieldRow(g, row++, 0, LblTitle[size_t(i)], PLtxtBack[size_t(i)], false);
    }
    // The last row takes the spare height, so the rows stay packed at the top.
    g->setRowStretch(row - 1, 1);
    g->setColumnStretch(1, 1);

    auto *right = new QVBoxLayout;
    top->addLayout(right, 1);
    right->addWidget(Banner(QStringLiteral(" 결제정보"), this));
    auto *pay = new QGridLayout;
    AddFieldRow(pay, 0, 0, LblTitle[Box::Bank], PLtxtBack[Box::Bank], false,
                {BtnSelect[Pick::Bank], BtnCancel[Pick::Bank]});
    AddFieldRow(pay, 1, 0, LblTitle[Box::Depositor], PLtxtBack[Box::Depositor], false);
    AddFieldRow(pay, 2, 0, LblTitle[Box::Account], PLtxtBack[Box::Account], false);
    AddFieldRow(pay, 3, 0, LblTitle[Box::DepositorBirth], PLtxtBack[Box::DepositorBirth], false);
    AddFieldRow(pay, 4, 0, LblTitle[Box::PayDay], PLtxtBack[Box::PayDay], false,
                {BtnSelect[Pick::PayDay], BtnCancel[Pick::PayDay]});
    AddFieldRow(pay, 5, 0, LblTitle[Box::PayMemo], PLtxtBack[Box::PayMemo], false);
    right->addLayout(pay);
    right->addWidget(Banner(QStringLiteral(" 부가정보"), this));
    auto *extra = new QGridLayout;
    AddFieldRow(extra, 0, 0, LblTitle[Box::UserDate1], PLtxtBack[Box::UserDate1], false,
                {BtnRentDt[DatePick::UserDate1], BtnCancelDt[DatePick::UserDate1]});
    AddFieldRow(extra, 1, 0, LblTitle[Box::UserDate2], PLtxtBack[Box::UserDate2], false,
                {BtnRentDt[DatePick::UserDate2], BtnCancelDt[DatePick::UserDate2]});
    AddFieldRow(extra, 2, 0, LblTitle[Box::UserText1], PLtxtBack[Box::UserText1], false);
    AddFieldRow(extra, 3, 0, LblTitle[Box::UserText2], PLtxtBack[Box::UserText2], false);
    right->addLayout(extra);
    right->addWidget(Banner(QStringLiteral(" 담 당 자"), this));
    // The contact section reads its owner's key from the Number box, so contacts follow the
    // company loaded there.
    right->addWidget(MakeContacts(kCompanyOwnerKind, box(Box::Number)), 1);

    AddSaveBar(root);

    // Picker boxes are locked, so their text and code change only through the pickers, calendars
    // and clear buttons.
    MakeKeyBox(box(Box::Number));
    for (int i : {Box::Kind, Box::Bank, Box::PayDay, Box::UserDate1, Box::UserDate2})
        MakePickerBox(box(i));
    // The focus goes from UserDate1 to UserDate2, and from UserDate2 to UserText1, after a date is
    // chosen.
    SetCalendarFields({{DatePick::UserDate1, box(Box::UserDate1), box(Box::UserDate2)},
                       {DatePick::UserDate2, box(Box::UserDate2), box(Box::UserText1)}});
}

void dlgUpdateCompany::connectControls()
{
    // Each entry is a basic-code type, the button slot, the box it fills and the box that takes
    // the focus after.
    const struct {
        const char *type;
        int button, box, next;
    } pickers[] = {{"08", Pick::Kind, Box::Kind, Box::RegNo},
                   {"62", Pick::Bank, Box::Bank, Box::Depositor},
                   {"63", Pick::PayDay, Box::PayDay, Box::PayMemo}};
    for (const auto &p : pickers)
        ConnectCodePicker(BtnSelect[size_t(p.button)], BtnCancel[size_t(p.button)], QString::fromLatin1(p.type),
                          box(p.box), box(p.next));
    connect(BtnSerchJuSo, &QPushButton::clicked, this, [this] {
        // The address search fills Zip, Address and Detail, then moves the focus to Email.
        if (!BusyFlag)
            ShowAddressSearch(box(Box::Zip), box(Box::Address), box(Box::Detail), box(Box::Email));
    });
    for (int k : {DatePick::UserDate1, DatePick::UserDate2})
        ConnectDateButtons(BtnRentDt[size_t(k)], BtnCancelDt[size_t(k)], k);
    const QList<int> numberBoxes{Box::RegNo, Box::MainPhone, Box::Phone,          Box::Mobile,    Box::Fax,
                                 Box::Zip,   Box::Account,   Box::DepositorBirth, Box::UserDate1, Box::UserDate2};
    for (int i = Box::Number; i <= Box::UserText2; ++i) {
        OnTextBoxKeys(box(i), numberBoxes.contains(i), [this, i] { onEnter(i); });
        // Key and picker boxes get no focus colour.
        if (!QList<int>{Box::Number, Box::Kind, Box::Bank, Box::PayDay, Box::UserDate1, Box::UserDate2}.contains(i))
            InstallFocusColour(box(i), PLtxtBack[size_t(i)]);
        // RegNo is left out because formatRegNo sets its limit, 12 or 14, from the digits typed.
        if (i != Box::RegNo && kTypingLimit[i] > 0)
            InstallByteLimit(box(i), kTypingLimit[i]);
    }
    EnterMovesTo(CbStatus, box(Box::Kind));
    // The cast holds because only Remark is built multi-line.
    connect(static_cast<QLineEdit *>(box(Box::RegNo)), &QLineEdit::textEdited, this, [this] {
        if (!BusyFlag)
            formatRegNo();
    });
    for (int i : {Box::MainPhone, Box::Phone, Box::Mobile, Box::Fax})
        FormatPhoneAsTyped(box(i));
    ConnectSmsButton(BtnSMS, kCompanyScreen, box(Box::Number), box(Box::Name), box(Box::Mobile));
}

void dlgUpdateCompany::formatRegNo()
{
    QWidget *b = box(Box::RegNo);
    // With 11 or more digits the box takes 14 bytes and no mask; fewer digits apply mask "3" and
    // 12 bytes, which fits "123-45-67890".
    if (RegNoDigits(BoxText(b).trimmed()).size() >= 11) {
        LimitInputBytes(b, 14);
        return;
    }
    ApplyInputMask(b, QStringLiteral("3"));
    LimitInputBytes(b, 12);
}

void dlgUpdateCompany::onEnter(int i)
{
    // Enter in Name still works while BusyFlag is set; every other box ignores it.
    if (BusyFlag && i != Box::Name)
        return;
    switch (i) {
    // The status combo is not in Box order, so Name hands it the focus and EnterMovesTo takes it
    // on to Kind.
    case Box::Name: CbStatus->setFocus(); return;
    case Box::Kind: BtnSelect[Pick::Kind]->click(); return;
    case Box::Zip: BtnSerchJuSo->click(); return;
    case Box::Bank: BtnSelect[Pick::Bank]->click(); return;
    case Box::PayDay: BtnSelect[Pick::PayDay]->click(); return;
    case Box::UserDate1: BtnRentDt[DatePick::UserDate1]->click(); return;
    case Box::UserDate2: BtnRentDt[DatePick::UserDate2]->click(); return;
    case Box::UserText2: BtnFunc[Func::Save]->setFocus(); return;
    default:
        // Other boxes pass the focus to the next Box and select its text, so Remark's Enter leads
        // to Bank, the first box of the payment panel.
        if (i < Box::UserText2) {
            box(i + 1)->setFocus();
            SelectAllText(box(i + 1));
        }
    }
}

void dlgUpdateCompany::Form_Load()
{
    const int busy = BusyFlag;
    BusyFlag = -1;
    // Each item's index equals its data, which the load relies on when it picks the index from
    // CorpStatus.
    CbStatus->addItem(QStringLiteral("중지"), 0);
    CbStatus->addItem(QStringLiteral("운영중"), 1);
    CbStatus->setCurrentIndex(1);
    // The calendar starts on today.
    MonthView->setSelectedDate(QDate::currentDate());
    Contacts->SetSubSpreadTitle();
    BusyFlag = busy;
}

void dlgUpdateCompany::Sp_GetCompany(const QString &nCustCd)
{
    Recordset r;
    // On false nothing further happens and the dialog is not shown; a blank key or a set BusyFlag
    // returns without a message.
    if (!LoadKeyRecord(QStringLiteral("sGet_Company"), nCustCd,
                       QStringLiteral("업체 수정 : 해당 거래처 정보를 찾을 수 없습니다. 목록을 다시 검색하여 주십시오."),
                       QStringLiteral("업체 수정"), r))
        return;
    const auto text = [&r](const char *field) { return r.Text(QString::fromLatin1(field)).trimmed(); };
    // Column i fills box i; the names are those the procedure returns.
    const char *const columns[27] = {"CorpID",    "CorpNm",     "CorpTypeNm", "OwnRegNo",   "RePreNm",
                                     "TelNo1",    "TelNo2",     "HPhoneNo",   "FaxNo",      "UpTae",
                                     "JongMok",   "ZipCode",    "Address1",   "Address2",   "EMail",
                                     "HomePage",  "Remark",     "BankNm",     "Depositer",  "AccountNo",
                                     "DepJuminNo", "PayDayNm",  "PayRemark",  "UserFiled1", "UserFiled2",
                                     "UserFiled3", "UserFiled4"};
    for (int i = Box::Number; i <= Box::UserText2; ++i)
        SetBoxText(box(i), text(columns[i]));
    // Picker boxes show the name as text and keep the code as tag, which CodeOrNull sends at save;
    // Number's tag holds the key.
    SetBoxTag(box(Box::Number), text("CorpID"));
    SetBoxTag(box(Box::Kind), text("CorpType"));
    SetBoxTag(box(Box::Bank), text("BankCd"));
    SetBoxTag(box(Box::PayDay), text("PayDay"));
    // Any value but "1" shows the company as stopped.
    CbStatus->setCurrentIndex(text("CorpStatus") == QLatin1String("1") ? 1 : 0);
    ShowStamps(r, "RegDt", "AdminNm", "UpdateDt", "UptAdminNm");
    // The contacts load here because ShowLoaded closes the connection.
    Contacts->Sp_ShowCust_Sub();
    ShowLoaded();
}

void dlgUpdateCompany::SaveRecord()
{
    // Rights are checked for an edit only; pboolAdd marks a new record.
    if (!pboolAdd && !CanUpdate(kCompanyScreen))
        return;
    // Kind gets its own caption instead of fieldName's "구분".
    if (!CheckRequiredText(box(Box::Name), fieldName(Box::Name))
        || !CheckRequiredText(box(Box::Kind), QStringLiteral("업체구분"))
        || !CheckRequiredText(box(Box::Mobile), fieldName(Box::Mobile)))
        return;
    if (!ValidateDateText(box(Box::UserDate1)) || !ValidateDateText(box(Box::UserDate2)))
        return;
    const QString regNo = BoxText(box(Box::RegNo)).trimmed();
    if (!RegNoTextValid(regNo)) {
        MsgBox(QStringLiteral("사업자번호 확인 : 생일/사업자에는 숫자와 '-'만 입력하여 주십시오."),
               MsgIcon::Exclamation, MsgButtons::OK, fieldName(Box::RegNo));
        box(Box::RegNo)->setFocus();
        return;
    }
    std::vector<FieldLimit> fields;
    // Number and the picker boxes are left out: the key is generated and the pickers send codes,
    // not their names.
    for (int i = Box::Name; i <= Box::UserText2; ++i)
        if (!QList<int>{Box::Kind, Box::Bank, Box::PayDay}.contains(i))
            fields.push_back({box(i), fieldName(i), kColumnBytes[i], BoxText(box(i)).trimmed()});
    if (!TextsFit(fields))
        return;
    // A failed open is tried once more before the checks go on.
    if (!DbOpen())
        DbOpen();
    // Digits alone decide: "123-45-67890" and "1234567890" are one number.
    const QString digits = RegNoDigits(regNo);
    // A blank number, or one with no digits, skips the duplicate check.
    if (!digits.isEmpty()) {
        PositionalArgs<SameRegNoArg::Index> same;
        same[SameRegNoArg::RegNo] = digits;
        // An edit excludes its own key, so the record does not count against itself.
        if (!pboolAdd)
            same[SameRegNoArg::Excluded] = ArgText(BoxText(box(Box::Number)));
        if (!DbOpenProc(QStringLiteral("sR_Company_SameRegNo"), same.list()))
            return; // reported; the work stops there
        // Any row found means another company holds the number; the dialog stays open with what
        // was typed.
        if (DbRecordset.RecordCount() > 0) {
            MsgBox((pboolAdd ? QStringLiteral("거래처 등록") : QStringLiteral("거래처 수정"))
                       + QStringLiteral(" : 이미 등록된 사업자번호입니다.. 확인하여 주십시오.!"),
                   MsgIcon::Critical, MsgButtons::OK, QStringLiteral("기 등록된 거래처"));
            DbClose();
            return;
        }
    }
    // The name is read before the save for the message after it.
    const QString name = BoxText(box(Box::Name));
    const bool saved = Sp_SaveCompany();
    DbClose();
    // A failed save keeps the dialog and what was typed; its box has been shown.
    if (!saved)
        return;
    // With name "ABC" this shows "정상적으로 ABC에 대한 거래처를  등록 하였습니다." titled "거래처 등록완료".
    ReportSaved(QStringLiteral("정상적으로 ") + name + QStringLiteral("에 대한 거래처를  "), QStringLiteral("거래처"));
    FinishSave(kUpdateCompanyList, {});
}

bool dlgUpdateCompany::Sp_SaveCompany()
{
    // Parameters are appended in the order below; @CorpID goes only with the update, the insert
    // having no key yet.
    NewSaveCommand(QStringLiteral("sI_Company"), QStringLiteral("sU_Company"));
    const auto add = AddInput;
    const auto text = [this](int i) { return BoxValue(box(i)); };
    if (!pboolAdd)
        add("@CorpID", DbType::Char, 10, BoxText(box(Box::Number)).trimmed());
    // @AgentID is always sent as Null.
    add("@AgentID", DbType::Char, 10, QVariant());
    add("@CorpNm", DbType::VarChar, 100, text(Box::Name));
    // The combo's data gives "0" for stopped and "1" for running.
    add("@CorpStatus", DbType::Char, 1, QString::number(CbStatus->currentData().toInt()));
    add("@CorpType", DbType::Char, 10, CodeOrNull(box(Box::Kind)));
    const struct {
        const char *name;
        DbType type;
        int box;
    } plain[] = {{"@OwnRegNo", DbType::VarChar, Box::RegNo},     {"@RepreNm", DbType::VarChar, Box::Representative},
                 {"@TelNo1", DbType::VarChar, Box::MainPhone},   {"@TelNo2", DbType::VarChar, Box::Phone},
                 {"@HPhoneNo", DbType::VarChar, Box::Mobile},    {"@FaxNo", DbType::VarChar, Box::Fax},
                 {"@UpTae", DbType::VarChar, Box::BusinessType}, {"@JongMok", DbType::VarChar, Box::BusinessItem},
                 {"@ZipCode", DbType::Char, Box::Zip},           {"@Address1", DbType::VarChar, Box::Address},
                 {"@Address2", DbType::VarChar, Box::Detail},    {"@EMail", DbType::VarChar, Box::Email},
                 {"@HomePage", DbType::VarChar, Box::HomePage}};
    // Sizes come from kColumnBytes, the same limits TextsFit checked.
    for (const auto &p : plain)
        add(p.name, p.type, kColumnBytes[p.box], text(p.box));
    add("@BankCd", DbType::Char, 10, CodeOrNull(box(Box::Bank)));
    add("@AccountNo", DbType::VarChar, 20, text(Box::Account));
    add("@DepJuminNo", DbType::VarChar, 50, text(Box::DepositorBirth));
    add("@Depositer", DbType::VarChar, 30, text(Box::Depositor));
    add("@PayDay", DbType::Char, 10, CodeOrNull(box(Box::PayDay)));
    add("@PayRemark", DbType::VarChar, 80, text(Box::PayMemo));
    // The two date boxes go to user fields 1 and 2 and the free texts to 3 and 4, matching the
    // columns the load reads into them.
    add("@UserFiled1", DbType::VarChar, 40, text(Box::UserDate1));
    add("@UserFiled2", DbType::VarChar, 40, text(Box::UserDate2));
    add("@UserFiled3", DbType::VarChar, 40, text(Box::UserText1));
    add("@UserFiled4", DbType::VarChar, 40, text(Box::UserText2));
    add("@Remark", DbType::VarChar, 500, text(Box::Remark));
    // A blank admin id is sent as Null.
    add("@AdminID", DbType::Char, 10, CurrentAdminId.trimmed().isEmpty() ? QVariant() : QVariant(CurrentAdminId));
    // SaveRecord closes the connection whatever this returns.
    return DbCommand.Execute();
}
