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
const QString kCaption = QStringLiteral("업체 등록");
const QString kList = QStringLiteral("frmCompany");
constexpr int kRemark = 16;

const char *const kTitles[27] = {"업체번호", "업 체 명", "구    분", "생일/사업자", "대표자명", "대표번호", "전화번호",
                                 "휴대번호", "팩스번호", "업    태", "종    목", "우편번호", "주    소", "상세주소",
                                 "이 메 일", "홈페이지", "비고사항", "결제은행", "예금주명", "계좌번호", "생년월일",
                                 "결 제 일", "메모사항", "사용자정의", "사용자정의", "사용자정의", "사용자정의"};
// Byte limits while typing and the column widths a save must fit.
const int kTypingLimit[27] = {0, 100, 0, 14, 40, 15, 15, 15, 15, 40, 40, 7, 80, 80, 80, 80, 255,
                              0, 50, 20, 20, 0, 80, 10, 10, 40, 40};
const int kColumnBytes[27] = {10, 100, 10, 15, 40, 15, 15, 15, 15, 40, 40, 7, 80, 80, 80, 80, 500,
                              10, 30, 20, 50, 10, 80, 40, 40, 40, 40};
} // namespace

dlgUpdateCompany::dlgUpdateCompany(QWidget *parent)
    : ContactRecordDialog(parent)
{
    setWindowTitle(kCaption);
    buildLayout();
    connectControls();
    InstallFormKeys();
    Form_Load();
    resize(980, 640);
}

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
    for (int i = 0; i < 27; ++i) {
        LblTitle[size_t(i)] = MakeTitleLabel(QString::fromUtf8(kTitles[i]), this);
        MakeBox(txtUpdate[size_t(i)], PLtxtBack[size_t(i)], i == kRemark, 100);
    }
    CbStatus = new QComboBox(this);
    for (int b = 0; b < 3; ++b) {
        BtnSelect[size_t(b)] = MakeSearchButton(this);
        BtnCancel[size_t(b)] = ClearButton(this);
    }
    for (int k = 0; k < 2; ++k) {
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
    AddFieldRow(g, row++, 0, LblTitle[0], PLtxtBack[0], true);
    AddFieldRow(g, row++, 0, LblTitle[1], PLtxtBack[1], true);
    AddFieldRow(g, row++, 0, MakeTitleLabel(QStringLiteral("상    태"), this), CbStatus, false);
    AddFieldRow(g, row++, 0, LblTitle[2], PLtxtBack[2], true, {BtnSelect[0], BtnCancel[0]});
    AddFieldRow(g, row++, 0, LblTitle[3], PLtxtBack[3], true);
    for (int i = 4; i <= kRemark; ++i) {
        if (i == 7)
            AddFieldRow(g, row++, 0, LblTitle[7], PLtxtBack[7], true, {BtnSMS});
        else if (i == 11)
            AddFieldRow(g, row++, 0, LblTitle[11], PLtxtBack[11], false, {BtnSerchJuSo});
        else
            AddFieldRow(g, row++, 0, LblTitle[size_t(i)], PLtxtBack[size_t(i)], false);
    }
    g->setRowStretch(row - 1, 1);
    g->setColumnStretch(1, 1);

    auto *right = new QVBoxLayout;
    top->addLayout(right, 1);
    right->addWidget(Banner(QStringLiteral(" 결제정보"), this));
    auto *pay = new QGridLayout;
    AddFieldRow(pay, 0, 0, LblTitle[17], PLtxtBack[17], false, {BtnSelect[1], BtnCancel[1]});
    AddFieldRow(pay, 1, 0, LblTitle[18], PLtxtBack[18], false);
    AddFieldRow(pay, 2, 0, LblTitle[19], PLtxtBack[19], false);
    AddFieldRow(pay, 3, 0, LblTitle[20], PLtxtBack[20], false);
    AddFieldRow(pay, 4, 0, LblTitle[21], PLtxtBack[21], false, {BtnSelect[2], BtnCancel[2]});
    AddFieldRow(pay, 5, 0, LblTitle[22], PLtxtBack[22], false);
    right->addLayout(pay);
    right->addWidget(Banner(QStringLiteral(" 부가정보"), this));
    auto *extra = new QGridLayout;
    AddFieldRow(extra, 0, 0, LblTitle[23], PLtxtBack[23], false, {BtnRentDt[0], BtnCancelDt[0]});
    AddFieldRow(extra, 1, 0, LblTitle[24], PLtxtBack[24], false, {BtnRentDt[1], BtnCancelDt[1]});
    AddFieldRow(extra, 2, 0, LblTitle[25], PLtxtBack[25], false);
    AddFieldRow(extra, 3, 0, LblTitle[26], PLtxtBack[26], false);
    right->addLayout(extra);
    right->addWidget(Banner(QStringLiteral(" 담 당 자"), this));
    right->addWidget(MakeContacts(kCompanyOwnerKind, box(0)), 1);

    AddSaveBar(root);

    MakeKeyBox(box(0));
    for (int i : {2, 17, 21, 23, 24})
        MakePickerBox(box(i));
    SetCalendarFields({{0, box(23), box(24)}, {1, box(24), box(25)}});
}

void dlgUpdateCompany::connectControls()
{
    const struct {
        const char *type;
        int box, next;
    } pickers[] = {{"08", 2, 3}, {"62", 17, 18}, {"63", 21, 22}};
    for (int b = 0; b < 3; ++b)
        ConnectCodePicker(BtnSelect[size_t(b)], BtnCancel[size_t(b)], QString::fromLatin1(pickers[b].type),
                          box(pickers[b].box), box(pickers[b].next));
    connect(BtnSerchJuSo, &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            ShowAddressSearch(box(11), box(12), box(13), box(14));
    });
    for (int k = 0; k < 2; ++k)
        ConnectDateButtons(BtnRentDt[size_t(k)], BtnCancelDt[size_t(k)], k);
    const QList<int> numberBoxes{3, 5, 6, 7, 8, 11, 19, 20, 23, 24};
    for (int i = 0; i < 27; ++i) {
        OnTextBoxKeys(box(i), numberBoxes.contains(i), [this, i] { onEnter(i); });
        if (!QList<int>{0, 2, 17, 21, 23, 24}.contains(i))
            InstallFocusColour(box(i), PLtxtBack[size_t(i)]);
        if (i != 3 && kTypingLimit[i] > 0)
            InstallByteLimit(box(i), kTypingLimit[i]);
    }
    EnterMovesTo(CbStatus, box(2));
    connect(static_cast<QLineEdit *>(box(3)), &QLineEdit::textEdited, this, [this] {
        if (!BusyFlag)
            formatRegNo();
    });
    for (int i : {5, 6, 7, 8})
        FormatPhoneAsTyped(box(i));
    ConnectSmsButton(BtnSMS, kCompanyScreen, box(0), box(1), box(7));
}

void dlgUpdateCompany::formatRegNo()
{
    QWidget *b = box(3);
    if (RegNoDigits(BoxText(b).trimmed()).size() >= 11) {
        LimitInputBytes(b, 14);
        return;
    }
    ApplyInputMask(b, QStringLiteral("3"));
    LimitInputBytes(b, 12);
}

void dlgUpdateCompany::onEnter(int i)
{
    if (BusyFlag && i != 1)
        return;
    switch (i) {
    case 1: CbStatus->setFocus(); return;
    case 2: BtnSelect[0]->click(); return;
    case 11: BtnSerchJuSo->click(); return;
    case 17: BtnSelect[1]->click(); return;
    case 21: BtnSelect[2]->click(); return;
    case 23: BtnRentDt[0]->click(); return;
    case 24: BtnRentDt[1]->click(); return;
    case 26: BtnFunc[0]->setFocus(); return;
    default:
        if (i + 1 < 27) {
            box(i + 1)->setFocus();
            SelectAllText(box(i + 1));
        }
    }
}

void dlgUpdateCompany::Form_Load()
{
    const int busy = BusyFlag;
    BusyFlag = -1;
    CbStatus->addItem(QStringLiteral("중지"), 0);
    CbStatus->addItem(QStringLiteral("운영중"), 1);
    CbStatus->setCurrentIndex(1);
    MonthView->setSelectedDate(QDate::currentDate());
    Contacts->SetSubSpreadTitle();
    BusyFlag = busy;
}

void dlgUpdateCompany::Sp_GetCompany(const QString &nCustCd)
{
    Recordset r;
    if (!LoadKeyRecord(QStringLiteral("sGet_Company"), nCustCd,
                       QStringLiteral("업체 수정 : 해당 거래처 정보를 찾을 수 없습니다. 목록을 다시 검색하여 주십시오."),
                       QStringLiteral("업체 수정"), r))
        return;
    const auto text = [&r](const char *field) { return r.Text(QString::fromLatin1(field)).trimmed(); };
    const char *const columns[27] = {"CorpID",    "CorpNm",     "CorpTypeNm", "OwnRegNo",   "RePreNm",
                                     "TelNo1",    "TelNo2",     "HPhoneNo",   "FaxNo",      "UpTae",
                                     "JongMok",   "ZipCode",    "Address1",   "Address2",   "EMail",
                                     "HomePage",  "Remark",     "BankNm",     "Depositer",  "AccountNo",
                                     "DepJuminNo", "PayDayNm",  "PayRemark",  "UserFiled1", "UserFiled2",
                                     "UserFiled3", "UserFiled4"};
    for (int i = 0; i < 27; ++i)
        SetBoxText(box(i), text(columns[i]));
    SetBoxTag(box(0), text("CorpID"));
    SetBoxTag(box(2), text("CorpType"));
    SetBoxTag(box(17), text("BankCd"));
    SetBoxTag(box(21), text("PayDay"));
    CbStatus->setCurrentIndex(text("CorpStatus") == QLatin1String("1") ? 1 : 0);
    ShowStamps(r, "RegDt", "AdminNm", "UpdateDt", "UptAdminNm");
    Contacts->Sp_ShowCust_Sub();
    ShowLoaded();
}

void dlgUpdateCompany::SaveRecord()
{
    if (!pboolAdd && !CanUpdate(kCompanyScreen))
        return;
    if (!CheckRequiredText(box(1), fieldName(1)) || !CheckRequiredText(box(2), QStringLiteral("업체구분"))
        || !CheckRequiredText(box(7), fieldName(7)))
        return;
    if (!ValidateDateText(box(23)) || !ValidateDateText(box(24)))
        return;
    const QString regNo = BoxText(box(3)).trimmed();
    if (!RegNoTextValid(regNo)) {
        MsgBox(QStringLiteral("사업자번호 확인 : 생일/사업자에는 숫자와 '-'만 입력하여 주십시오."),
               MsgIcon::Exclamation, MsgButtons::OK, fieldName(3));
        box(3)->setFocus();
        return;
    }
    std::vector<FieldLimit> fields;
    for (int i = 1; i < 27; ++i)
        if (!QList<int>{2, 17, 21}.contains(i))
            fields.push_back({box(i), fieldName(i), kColumnBytes[i], BoxText(box(i)).trimmed()});
    if (!TextsFit(fields))
        return;
    if (!DbOpen())
        DbOpen();
    // Digits alone decide: "123-45-67890" and "1234567890" are one number.
    const QString digits = RegNoDigits(regNo);
    if (!digits.isEmpty()) {
        if (!DbOpenProc(QStringLiteral("sR_Company_SameRegNo"),
                        {digits, pboolAdd ? QVariant() : ArgText(BoxText(box(0)))}))
            return; // reported; the work stops there
        if (DbRecordset.RecordCount() > 0) {
            MsgBox((pboolAdd ? QStringLiteral("거래처 등록") : QStringLiteral("거래처 수정"))
                       + QStringLiteral(" : 이미 등록된 사업자번호입니다.. 확인하여 주십시오.!"),
                   MsgIcon::Critical, MsgButtons::OK, QStringLiteral("기 등록된 거래처"));
            DbClose();
            return;
        }
    }
    const QString name = BoxText(box(1));
    const bool saved = Sp_SaveCompany();
    DbClose();
    // A failed save keeps the dialog and what was typed; its box has been shown.
    if (!saved)
        return;
    ReportSaved(QStringLiteral("정상적으로 ") + name + QStringLiteral("에 대한 거래처를  "), QStringLiteral("거래처"));
    FinishSave(kList, {});
}

bool dlgUpdateCompany::Sp_SaveCompany()
{
    NewSaveCommand(QStringLiteral("sI_Company"), QStringLiteral("sU_Company"));
    const auto add = AddInput;
    const auto text = [this](int i) { return BoxValue(box(i)); };
    if (!pboolAdd)
        add("@CorpID", DbType::Char, 10, BoxText(box(0)).trimmed());
    add("@AgentID", DbType::Char, 10, QVariant());
    add("@CorpNm", DbType::VarChar, 100, text(1));
    add("@CorpStatus", DbType::Char, 1, QString::number(CbStatus->currentData().toInt()));
    add("@CorpType", DbType::Char, 10, CodeOrNull(box(2)));
    const struct {
        const char *name;
        DbType type;
        int box;
    } plain[] = {{"@OwnRegNo", DbType::VarChar, 3},  {"@RepreNm", DbType::VarChar, 4}, {"@TelNo1", DbType::VarChar, 5},
                 {"@TelNo2", DbType::VarChar, 6},    {"@HPhoneNo", DbType::VarChar, 7}, {"@FaxNo", DbType::VarChar, 8},
                 {"@UpTae", DbType::VarChar, 9},     {"@JongMok", DbType::VarChar, 10}, {"@ZipCode", DbType::Char, 11},
                 {"@Address1", DbType::VarChar, 12}, {"@Address2", DbType::VarChar, 13}, {"@EMail", DbType::VarChar, 14},
                 {"@HomePage", DbType::VarChar, 15}};
    for (const auto &p : plain)
        add(p.name, p.type, kColumnBytes[p.box], text(p.box));
    add("@BankCd", DbType::Char, 10, CodeOrNull(box(17)));
    add("@AccountNo", DbType::VarChar, 20, text(19));
    add("@DepJuminNo", DbType::VarChar, 50, text(20));
    add("@Depositer", DbType::VarChar, 30, text(18));
    add("@PayDay", DbType::Char, 10, CodeOrNull(box(21)));
    add("@PayRemark", DbType::VarChar, 80, text(22));
    add("@UserFiled1", DbType::VarChar, 40, text(23));
    add("@UserFiled2", DbType::VarChar, 40, text(24));
    add("@UserFiled3", DbType::VarChar, 40, text(25));
    add("@UserFiled4", DbType::VarChar, 40, text(26));
    add("@Remark", DbType::VarChar, 500, text(kRemark));
    add("@AdminID", DbType::Char, 10, CurrentAdminId.trimmed().isEmpty() ? QVariant() : QVariant(CurrentAdminId));
    return DbCommand.Execute();
}
