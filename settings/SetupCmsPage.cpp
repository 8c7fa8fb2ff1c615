/*
 * Builds, loads, validates and collects the automatic bank transfer page of the setup dialog. Ten
 * text boxes and the cbCMS combo boxes map to the columns of the CMS_SETUP row. The CMSPRO path
 * and the work folder are kept instead in the workstation's ZerAvav.ini, under section CMS.
 * loadCmsPage and loadCmsFolders fill the page. ValidateCmsPage checks the institution number and
 * the required boxes, then writes the two folders to the ini file. collectCmsPage lists the row's
 * columns for saving.
 */
#include "dlgSetup.h"

#include "Db.h"
#include "Ini.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "Paths.h"
#include "SetupPage.h"
#include "SetupStore.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace SetupPage;

namespace {
const QString kIniFile = QStringLiteral("ZerAvav.ini");
const QString kCmsSection = QStringLiteral("CMS");
} // namespace

// The automatic bank transfer page.
void dlgSetup::buildCmsPage(QWidget *area)
{
    Page p(area, u8("자동이체 설정"), u8("계좌 자동이체"));
    PLCMS = p.panel;
    for (int i = 0; i < 10; ++i) {
        txtCMS[size_t(i)] = lineBox(p.panel);
        PLtxtCMS[size_t(i)] = framed(txtCMS[size_t(i)], p.panel);
    }
    for (size_t i = 0; i < cbCMS.size(); ++i)
        cbCMS[i] = new QComboBox(p.panel);
    // The fees and limits, WithdrawalFee to MonthlyLimit, are right-aligned as numbers.
    for (int i = Cms::WithdrawalFee; i <= Cms::MonthlyLimit; ++i)
        txtCMS[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtCMS[Cms::ProgramPath]->setReadOnly(true);
    txtCMS[Cms::WorkFolder]->setReadOnly(true);
    const auto cap = [&p](const char *t) { return caption(u8(t), p.panel); };
    auto *idCap = cap("이용기관번호");
    idCap->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    p.field(idCap, PLtxtCMS[Cms::InstitutionNo], nullptr, note(u8("※ 10자리 식별번호"), p.panel));
    p.field(cap("수납은행코드"), PLtxtCMS[Cms::BankCode], nullptr, note(u8("※ 지점코드 7자리"), p.panel));
    p.field(cap("수납계좌번호"), PLtxtCMS[Cms::AccountNo]);
    p.field(cap("출금수수료"), PLtxtCMS[Cms::WithdrawalFee], cap("불능수수료"), PLtxtCMS[Cms::FailureFee]);
    p.field(cap("건당출금한도"), PLtxtCMS[Cms::LimitPerCharge], cap("월간출금한도"), PLtxtCMS[Cms::MonthlyLimit]);
    p.field(cap("납부번호체계"), cbCMS[CmsList::NumberScheme], cap("실입금일"), cbCMS[CmsList::PaidDay]);
    // The arrears billing list shares the sender type row, behind an empty caption label.
    p.field(cap("전송기관타입"), cbCMS[CmsList::SenderType], new QLabel(QString(), p.panel), cbCMS[CmsList::ArrearsBilling]);
    p.field(cap("요금청구방식"), cbCMS[CmsList::BillingTiming]);
    p.field(cap("통장기재방식"), cbCMS[CmsList::PassbookFormat]);
    p.field(cap("통장기재문구"), PLtxtCMS[Cms::PassbookText]);
    p.field(cap("부분출금방식"), cbCMS[CmsList::PartialWithdrawal]);
    BtnCMS[CmsFolder::Program] = MakeLookupButton(u8("지정"), p.panel);
    BtnCMS[CmsFolder::Work] = MakeLookupButton(u8("지정"), p.panel);
    p.field(cap("CMSPRO경로"), PLtxtCMS[Cms::ProgramPath], nullptr, BtnCMS[CmsFolder::Program]);
    p.field(cap("CMS업무폴더"), PLtxtCMS[Cms::WorkFolder], nullptr, BtnCMS[CmsFolder::Work]);
    p.finish();
}

void dlgSetup::installCmsRules()
{
    // The limits are BIGINT amounts.
    InstallAmountBox(txtCMS[Cms::LimitPerCharge], kAmountDigits);
    InstallAmountBox(txtCMS[Cms::MonthlyLimit], kAmountDigits);
    // Enter follows the page's order, through the lists, to the save button.
    installRules(
        {
            {Cms::InstitutionNo, {10, true}},
            {Cms::BankCode, {7, true}},
            {Cms::AccountNo, {20, true}},
            {Cms::WithdrawalFee, {4, true}},
            {Cms::FailureFee, {4, true}},
            {Cms::LimitPerCharge, {0, true}},
            {Cms::MonthlyLimit, {0, true}},
            {Cms::PassbookText, {18}},
            {Cms::ProgramPath, {}},
            {Cms::WorkFolder, {}},
        },
        txtCMS.data(), PLtxtCMS.data(), [this](int i) {
            // Enter passes over the combo boxes laid out between the text boxes. After
            // MonthlyLimit it goes to the number scheme list, after PassbookText to the partial
            // withdrawal list, and after WorkFolder to the save button. Elsewhere it moves to the
            // next box by index.
            if (i == Cms::MonthlyLimit)
                focusTo(cbCMS[CmsList::NumberScheme]);
            else if (i == Cms::PassbookText)
                focusTo(cbCMS[CmsList::PartialWithdrawal]);
            else if (i == Cms::WorkFolder)
                focusTo(BtnFunc[Func::Save]);
            else
                enterTo(txtCMS[size_t(i + 1)]);
        });
}

void dlgSetup::loadCmsPage()
{
    // A failed query or an empty CMS_SETUP table leaves every box as built, so a new setup starts
    // blank.
    if (!DbOpenRecordset(QStringLiteral("SELECT CMSID,CMSBankCd,CMSAccountNo,OutSusu,QrySusu,InDay,CustNoLen,"
                                        "MaxPerCnt,MaxPerMonth,SendType,OutReqType,ReqDelayType,WriteType,WriteExp,"
                                        "SplitType FROM CMS_SETUP"))
        || DbRecordset.RecordCount() == 0)
        return;
    // Works on a copy of DbRecordset and reads only its first row.
    Recordset r = DbRecordset;
    r.MoveFirst();
    const auto text = [&r](const char *column) { return r.Text(QString::fromLatin1(column)); };
    txtCMS[Cms::InstitutionNo]->setText(text("CMSID"));
    txtCMS[Cms::BankCode]->setText(text("CMSBankCd"));
    txtCMS[Cms::AccountNo]->setText(text("CMSAccountNo"));
    txtCMS[Cms::WithdrawalFee]->setText(text("OutSusu"));
    txtCMS[Cms::FailureFee]->setText(text("QrySusu"));
    txtCMS[Cms::LimitPerCharge]->setText(StoredAmount(r.Value(QStringLiteral("MaxPerCnt"))));
    txtCMS[Cms::MonthlyLimit]->setText(StoredAmount(r.Value(QStringLiteral("MaxPerMonth"))));
    txtCMS[Cms::PassbookText]->setText(text("WriteExp"));
    // Each entry gives the cbCMS index, the column it loads from, and the fallback passed to
    // StoredPosition together with the combo's item count. For example, CustNoLen falls back to
    // 14.
    const struct {
        int combo;
        const char *column;
        int fallback;
    } lists[] = {{0, "InDay", 1},     {1, "CustNoLen", 14},  {2, "SendType", 0},    {3, "WriteType", 0},
                 {4, "SplitType", 0}, {5, "OutReqType", 0}, {6, "ReqDelayType", 0}};
    for (const auto &l : lists) {
        QComboBox *combo = cbCMS[size_t(l.combo)];
        combo->setCurrentIndex(StoredPosition(r.Value(QString::fromLatin1(l.column)), combo->count(), l.fallback));
    }
}

// The CMSPRO path and the work folder, kept in the workstation's ini file.
void dlgSetup::loadCmsFolders()
{
    // Nothing is read when the ini file does not exist, so the folder boxes stay empty.
    const QString ini = ProgramPath(kIniFile);
    if (QFileInfo::exists(ini)) {
        txtCMS[Cms::ProgramPath]->setText(ReadIniValue(kCmsSection, QStringLiteral("CMSPro"), ini).trimmed());
        txtCMS[Cms::WorkFolder]->setText(ReadIniValue(kCmsSection, QStringLiteral("gredicms"), ini).trimmed());
    }
}

bool dlgSetup::ValidateCmsPage()
{
    // Checks stop at the first failure and return false, so later boxes are not checked.
    if (!CheckRequiredText(txtCMS[Cms::InstitutionNo], QStringLiteral("이용기관번호")))
        return false;
    const QString id = txtCMS[Cms::InstitutionNo]->text().trimmed();
    // The trimmed number must be exactly 10 characters and begin with 99. For example, 9912345678
    // passes, while 1234567890 and 991234567 fail.
    if (id.size() != 10 || !id.startsWith(QLatin1String("99"))) {
        MsgBox(QStringLiteral("이용기관코드 인증 : 신규 개통된 이용기관 식별번호가 아닙니다. 확인하여 주십시오."),
               MsgIcon::Critical, MsgButtons::OK, QStringLiteral("CMS-자동이체"));
        return false;
    }
    const char *const names[6] = {"수납은행코드", "수납계좌번호", "출금수수료", "불능수수료", "건당출금한도", "월간출금한도"};
    // Boxes are required in enum order from BankCode to MonthlyLimit, and names is indexed by
    // offset from BankCode.
    for (int i = Cms::BankCode; i <= Cms::MonthlyLimit; ++i)
        if (!CheckRequiredText(txtCMS[size_t(i)], u8(names[i - Cms::BankCode])))
            return false;
    // Folders are written only into an existing ini file and only when not blank. A blank box
    // leaves the stored value as it is, and a missing file still lets validation pass.
    const QString ini = ProgramPath(kIniFile);
    if (QFileInfo::exists(ini)) {
        if (!txtCMS[Cms::ProgramPath]->text().trimmed().isEmpty())
            WriteIniValue(kCmsSection, QStringLiteral("CMSPro"), txtCMS[Cms::ProgramPath]->text(), ini);
        if (!txtCMS[Cms::WorkFolder]->text().trimmed().isEmpty())
            WriteIniValue(kCmsSection, QStringLiteral("gredicms"), txtCMS[Cms::WorkFolder]->text(), ini);
    }
    return true;
}

// The transfer row's columns; none while the institution number is blank.
void dlgSetup::collectCmsPage(SettingsSave &save) const
{
    if (txtCMS[Cms::InstitutionNo]->text().trimmed().isEmpty())
        return;
    auto &c = save.cms;
    c.emplace_back(QStringLiteral("CMSID"), savedText(txtCMS[Cms::InstitutionNo]));
    c.emplace_back(QStringLiteral("CMSBankCd"), savedText(txtCMS[Cms::BankCode]));
    c.emplace_back(QStringLiteral("CMSAccountNo"), savedText(txtCMS[Cms::AccountNo]));
    c.emplace_back(QStringLiteral("OutSusu"), SetupAmount(txtCMS[Cms::WithdrawalFee]->text()));
    c.emplace_back(QStringLiteral("QrySusu"), SetupAmount(txtCMS[Cms::FailureFee]->text()));
    c.emplace_back(QStringLiteral("MaxPerCnt"), SetupAmount(txtCMS[Cms::LimitPerCharge]->text()));
    c.emplace_back(QStringLiteral("MaxPerMonth"), SetupAmount(txtCMS[Cms::MonthlyLimit]->text()));
    c.emplace_back(QStringLiteral("WriteExp"), savedText(txtCMS[Cms::PassbookText]));
    // InDay and CustNoLen are saved with savedIndex, while the other five lists use savedPosition;
    // keep each column with its helper when adding a list.
    c.emplace_back(QStringLiteral("InDay"), savedIndex(cbCMS[CmsList::PaidDay]));
    c.emplace_back(QStringLiteral("CustNoLen"), savedIndex(cbCMS[CmsList::NumberScheme]));
    c.emplace_back(QStringLiteral("SendType"), savedPosition(cbCMS[CmsList::SenderType]));
    c.emplace_back(QStringLiteral("WriteType"), savedPosition(cbCMS[CmsList::PassbookFormat]));
    c.emplace_back(QStringLiteral("SplitType"), savedPosition(cbCMS[CmsList::PartialWithdrawal]));
    c.emplace_back(QStringLiteral("OutReqType"), savedPosition(cbCMS[CmsList::BillingTiming]));
    c.emplace_back(QStringLiteral("ReqDelayType"), savedPosition(cbCMS[CmsList::ArrearsBilling]));
}
