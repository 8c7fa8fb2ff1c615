/*
 * Drives dlgSetup end to end against each database engine. open() builds a dialog and runs
 * LoadSettings as the settings command does. A test then types into the public controls, presses
 * 저장 through BtnFunc_Click and checks three things: the message boxes recorded in boxes, the
 * tables, and program-wide getters such as GetCompanyName. The open-file dialog and the web page
 * opener are swapped for lambdas where a test needs them. TearDown destroys the dialog and resets
 * the chooser and BusyFlag, so no test leaks state into the next.
 */
#include "AppState.h"
#include "TestSupport.h"
#include "FakeFtpServer.h"
#include "Format.h"
#include "Ini.h"
#include "Paths.h"
#include "SettingsTest.h"
#include "SetupStore.h"
#include "WebPage.h"
#include "WindowRegistry.h"
#include "dlgSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The row of the other charges' page that shows the charge of PayType payType.
size_t charge(int payType)
{
    // Maps a PayType onto its row of the six charge boxes. The amount test below treats charge(3)
    // as the first row and charge(8) as the last, so PayType 5 lands on row 2.
    return size_t(payType - kFirstOtherPayType);
}

const QString kRegistered = u8("정상적으로 환경설정을 등록 하였습니다.");
const QString kUpdated = u8("정상적으로 환경설정을 수정 하였습니다.");
// A company name with single quotes, doubled ones included, so a save and a reload must carry
// quotes through the SQL unchanged.
const QString kQuoted = u8("반짝 'O''Neil' 세차");

class DlgSetup : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // Clears any chooser an earlier test installed.
        dlgSetup::SetFileChooser({});
    }
    void TearDown() override
    {
        // Destroyed before the base fixture clears the user, the cache and the rights, so the
        // dialog never outlives them.
        dlg.reset();
        dlgSetup::SetFileChooser({});
        // One test sets BusyFlag to -1 to make node clicks be ignored; it is reset so the next
        // test starts with it at 0.
        BusyFlag = 0;
        SettingsTest::TearDown();
    }
    // A fresh dialog, loaded as the settings command opens it.
    dlgSetup &open()
    {
        // Replacing dlg destroys the previous dialog, so a reference from an earlier open() must
        // not be used after the next call.
        dlg = std::make_unique<dlgSetup>();
        EXPECT_TRUE(dlg->LoadSettings());
        return *dlg;
    }
    void fillCompany(dlgSetup &d, const QString &name)
    {
        d.txtUpdate[dlgSetup::Box::RegNo]->setText(QStringLiteral("123-45-67890"));
        d.txtUpdate[dlgSetup::Box::Company]->setText(name);
        d.txtUpdate[dlgSetup::Box::Representative]->setText(u8("김대표"));
    }
    // Saves and expects the completion box with text.
    void saveExpecting(dlgSetup &d, const QString &text)
    {
        boxes.clear();
        d.BtnFunc_Click(dlgSetup::Func::Save);
        // Exactly one box, the completion message; on failure every recorded box text is joined
        // into the message to show what interrupted the save.
        ASSERT_EQ(boxes.count(), 1u) << boxTexts().join(u'|').toStdString();
        EXPECT_EQ(boxes.last().text, text);
        EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
        // Accepted shows that 저장 also closed the dialog.
        EXPECT_EQ(d.result(), QDialog::Accepted);
        boxes.clear();
    }

    std::unique_ptr<dlgSetup> dlg;
};

TEST_P(DlgSetup, FirstSaveRegistersTheSecondUpdatesAndTheProgramSeesTheNewValues)
{
    dlgSetup &d = open();
    // The company page shows on opening although no tree node is current; the tree holds five
    // top-level nodes, since the pages without a node are not in it.
    EXPECT_TRUE(d.PLSetup->isVisibleTo(&d));
    EXPECT_FALSE(d.PLFtpServer->isVisibleTo(&d));
    EXPECT_EQ(d.TreeView1->topLevelItemCount(), 5);
    EXPECT_EQ(d.TreeView1->currentItem(), nullptr);
    fillCompany(d, u8("첫 세차"));
    d.txtUpdate[dlgSetup::Box::FtpAddress]->setText(QStringLiteral("ftp.first.kr"));
    // The first save inserts the Setup row, hence the registration text; GetCompanyName and
    // GetFtpHost then prove the values the rest of the program reads were refreshed.
    saveExpecting(d, kRegistered);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(GetCompanyName(), u8("첫 세차"));
    EXPECT_EQ(GetFtpHost(), QStringLiteral("ftp.first.kr"));

    dlgSetup &again = open();
    EXPECT_EQ(again.txtUpdate[dlgSetup::Box::Company]->text(), u8("첫 세차"));
    again.txtUpdate[dlgSetup::Box::Company]->setText(kQuoted);
    again.txtUpdate[dlgSetup::Box::FtpAddress]->setText(QStringLiteral("ftp.second.kr"));
    // The second save updates the same row, as the row count of 1 below confirms, and the quoted
    // name must arrive intact.
    saveExpecting(again, kUpdated);
    EXPECT_EQ(GetCompanyName(), kQuoted);
    EXPECT_EQ(GetFtpHost(), QStringLiteral("ftp.second.kr"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Setup")).toInt(), 1);
}

TEST_P(DlgSetup, EveryFieldComesBackAsSavedAndSecretsStayInTheDatabase)
{
    dlgSetup &d = open();
    using Box = dlgSetup::Box;
    // Every text box gets a value with a quote, except UsePoint and FtpPort, which take numbers;
    // the null check skips element 21, which has no box.
    for (int i = Box::RegNo; i < int(d.txtUpdate.size()); ++i)
        if (d.txtUpdate[size_t(i)] && i != Box::UsePoint && i != Box::FtpPort)
            d.txtUpdate[size_t(i)]->setText(QStringLiteral("v%1 'q'").arg(i));
    // Typed with a thousands separator, UsePoint comes back below as 1500.
    d.txtUpdate[dlgSetup::Box::UsePoint]->setText(QStringLiteral("1,500"));
    d.txtUpdate[dlgSetup::Box::FtpPort]->setText(QStringLiteral("65535"));
    d.ChkPassive->setChecked(true);
    d.txtServerPath->setText(QStringLiteral("4.5"));
    for (int i = 0; i < int(d.txtUpdateTax.size()); ++i)
        d.txtUpdateTax[size_t(i)]->setText(QStringLiteral("t%1'").arg(i));
    for (int i = 0; i < int(d.ChkSMS.size()); ++i) {
        d.ChkSMS[size_t(i)]->setChecked(i % 2 == 0);
        d.txtUpdateSMSTitle[size_t(i)]->setPlainText(QStringLiteral("line %1\nsecond '").arg(i));
    }
    for (int i = 0; i < kOtherChargeCount; ++i) {
        d.txtUpdateEtcTitle[size_t(i)]->setText(QStringLiteral("charge'%1").arg(i));
        // Row 2 gets no amount, to check that an empty amount stays empty after the reload.
        d.txtUpdateEtcAmt[size_t(i)]->setText(i == 2 ? QString() : QStringLiteral("1,00%1").arg(i));
    }
    using Rent = dlgSetup::Rent;
    // The lists' positions; the grade lists stay as they open.
    const int positions[15] = {0, 0, 1, 2, 0, 3, 0, 0, 4, 13, 55, 2, 5, 3, 4};
    // The grade lists hold BasicCode entries, so they keep whatever they open on and are neither
    // set nor checked.
    const auto setByHand = [](int i) { return i != Rent::FirstGrade && i != Rent::GradeAfterVisits; };
    for (int i = Rent::BirthRequired; i <= Rent::RoundingUnit; ++i)
        if (setByHand(i))
            d.CbRentType[size_t(i)]->setCurrentIndex(positions[i]);
    d.ChkAutoOrderNo->setChecked(false);
    for (int i = 0; i < int(d.txtGoodNm.size()); ++i)
        d.txtGoodNm[size_t(i)]->setText(QStringLiteral("g%1").arg(i));
    d.Check1[dlgSetup::FeePlan::SixHours]->setChecked(true);
    d.Check1[dlgSetup::FeePlan::ThirtySixMonths]->setChecked(true);
    d.OptOrderView[dlgSetup::OrderView::BarcodeFees]->setChecked(true);
    d.ChkBarCode->setChecked(true);
    saveExpecting(d, kRegistered);

    // Read straight from the table: the secrets are stored as typed even though the dialog never
    // shows them again.
    const Recordset r = rows(QStringLiteral("SELECT RFTP_PASS, T_PWD, T_KEY, RentAmt, StpType5, AmtUp, OverRate, "
                                            "AutoOrderLen, StpType1 FROM Setup"));
    // RFTP_PASS is the loop's value for FtpPassword (index 24); T_PWD and T_KEY are the tax boxes
    // at indexes 2 and 3.
    EXPECT_EQ(r.Text(0), QStringLiteral("v24 'q'"));
    EXPECT_EQ(r.Text(1), QStringLiteral("t2'"));
    EXPECT_EQ(r.Text(2), QStringLiteral("t3'"));
    // RentAmt keeps one character per fee plan. With plans 0 (SixHours) and 19 (ThirtySixMonths)
    // checked out of 20, it is a 1, eighteen 0s and a 1.
    EXPECT_EQ(r.Text(3), QStringLiteral("10000000000000000001"));
    EXPECT_EQ(r.Value(4).toInt(), 3);
    EXPECT_EQ(r.Value(5).toInt(), 4);
    EXPECT_EQ(r.Value(6).toInt(), 55);
    EXPECT_EQ(r.Value(7).toInt(), 20);
    EXPECT_EQ(r.Text(8), QStringLiteral("0"));
    // Read back through the settings getter, so the largest port number reaches the program
    // intact.
    EXPECT_EQ(GetFtpPortText(), QStringLiteral("65535"));

    dlgSetup &e = open();
    // The FTP password and port are checked on their own below.
    for (int i = Box::RegNo; i < Box::FtpPassword; ++i) {
        if (e.txtUpdate[size_t(i)] && i != Box::UsePoint) {
            EXPECT_EQ(e.txtUpdate[size_t(i)]->text(), QStringLiteral("v%1 'q'").arg(i)) << i;
        }
    }
    EXPECT_EQ(e.txtUpdate[dlgSetup::Box::UsePoint]->text(), QStringLiteral("1500"));
    EXPECT_EQ(e.txtUpdate[dlgSetup::Box::FtpPort]->text(), QStringLiteral("65535"));
    // Neither password nor link key is shown again.
    EXPECT_TRUE(e.txtUpdate[dlgSetup::Box::FtpPassword]->text().isEmpty());
    EXPECT_TRUE(e.txtUpdateTax[dlgSetup::Tax::Password]->text().isEmpty());
    EXPECT_TRUE(e.txtUpdateTax[dlgSetup::Tax::LinkKey]->text().isEmpty());
    // The placeholder is what tells the user a password is stored while the box stays empty.
    EXPECT_FALSE(e.txtUpdate[dlgSetup::Box::FtpPassword]->placeholderText().isEmpty());
    using Tax = dlgSetup::Tax;
    for (int i : {Tax::Address, Tax::User, Tax::Contact, Tax::Phone, Tax::Email})
        EXPECT_EQ(e.txtUpdateTax[size_t(i)]->text(), QStringLiteral("t%1'").arg(i));
    EXPECT_TRUE(e.ChkPassive->isChecked());
    EXPECT_EQ(e.txtServerPath->text(), QStringLiteral("4.5"));
    for (int i = 0; i < int(e.ChkSMS.size()); ++i) {
        EXPECT_EQ(e.ChkSMS[size_t(i)]->isChecked(), i % 2 == 0);
        EXPECT_EQ(e.txtUpdateSMSTitle[size_t(i)]->toPlainText(), QStringLiteral("line %1\nsecond '").arg(i));
    }
    for (int i = 0; i < kOtherChargeCount; ++i) {
        EXPECT_EQ(e.txtUpdateEtcTitle[size_t(i)]->text(), QStringLiteral("charge'%1").arg(i));
        EXPECT_EQ(e.txtUpdateEtcAmt[size_t(i)]->text(), i == 2 ? QString() : QStringLiteral("1,00%1").arg(i));
    }
    for (int i = Rent::BirthRequired; i <= Rent::RoundingUnit; ++i) {
        if (setByHand(i)) {
            EXPECT_EQ(e.CbRentType[size_t(i)]->currentIndex(), positions[i]) << i;
        }
    }
    EXPECT_FALSE(e.ChkAutoOrderNo->isChecked());
    for (int i = 0; i < int(e.txtGoodNm.size()); ++i)
        EXPECT_EQ(e.txtGoodNm[size_t(i)]->text(), QStringLiteral("g%1").arg(i));
    using FeePlan = dlgSetup::FeePlan;
    EXPECT_TRUE(e.Check1[FeePlan::SixHours]->isChecked() && e.Check1[FeePlan::ThirtySixMonths]->isChecked()
                && !e.Check1[FeePlan::TenHours]->isChecked());
    EXPECT_TRUE(e.OptOrderView[dlgSetup::OrderView::BarcodeFees]->isChecked());
    EXPECT_TRUE(e.ChkBarCode->isChecked());

    // Saving again with the secret boxes empty keeps the stored secrets.
    saveExpecting(e, kUpdated);
    // Both secret boxes were empty at this save, and the stored values are kept rather than
    // blanked.
    EXPECT_EQ(scalar(QStringLiteral("SELECT RFTP_PASS FROM Setup")).toString(), QStringLiteral("v24 'q'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT T_KEY FROM Setup")).toString(), QStringLiteral("t3'"));
}

TEST_P(DlgSetup, NullOrOddStoredValuesTakeTheirDefaultsAndTheLoadGoesOn)
{
    // Each column gets a NULL, an unknown code, an out-of-range length or a blank message. Every
    // control must fall back to its default without any message box, and the columns after the odd
    // ones must still load.
    exec(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType1, StpType3, AutoOrderNo, AutoOrderLen, RFTP_PASSIVE, "
                        "SMS_Auto1, SMS_Auto2, SMS_Msg1, T_Email, OrderView, StpType8) "
                        "VALUES ('c', 'x', '9', NULL, 99, NULL, '7', '1', '  ', 'e@x.kr', 9, NULL)"));
    dlgSetup &d = open();
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(d.CbRentType[dlgSetup::Rent::BirthRequired]->currentIndex(), 1);
    EXPECT_EQ(d.CbRentType[dlgSetup::Rent::DateFormat]->currentIndex(), 0);
    // An AutoOrderLen of 99 is not in the length list, which then shows 14.
    EXPECT_EQ(d.CbRentType[dlgSetup::Rent::OrderNoLength]->currentText(), QStringLiteral("14"));
    EXPECT_EQ(d.CbRentType[dlgSetup::Rent::Delivery]->currentIndex(), 1);
    EXPECT_TRUE(d.ChkAutoOrderNo->isChecked());
    EXPECT_FALSE(d.ChkPassive->isChecked());
    EXPECT_FALSE(d.ChkSMS[dlgSetup::Sms::SignUp]->isChecked());
    EXPECT_TRUE(d.ChkSMS[dlgSetup::Sms::Withdrawal]->isChecked());
    // A blank stored message is replaced by the default text.
    EXPECT_TRUE(d.txtUpdateSMSTitle[dlgSetup::Sms::SignUp]->toPlainText().startsWith(u8("[보내는사람]입니다.")));
    EXPECT_TRUE(d.OptOrderView[dlgSetup::OrderView::SizeColour]->isChecked());
    // Fields after the odd ones are loaded all the same.
    EXPECT_EQ(d.txtUpdateTax[dlgSetup::Tax::Email]->text(), QStringLiteral("e@x.kr"));
}

TEST_P(DlgSetup, SettingsWithoutAPageAreKeptAsStored)
{
    // Fills columns whose controls sit on pages without a tree node, with the company fields
    // alongside.
    exec(QStringLiteral("INSERT INTO Setup (OwnRegNo, CompanyNm, RepreNm, GoodEtc1, StpType7, StpType8, StpType9, "
                        "StpType10, ProgramType, AmtUp, OverRate, RentAmt, OrderView, TopBarcode, StpType4) "
                        "VALUES ('1', 'c', 'r', 'color', '0', '5', '2', '3', '4', 2, 30, '01010101010101010101', 1, "
                        "'1', 3)"));
    // Gives the grade lists an entry, so the first-grade list opens on VIP.
    exec(QStringLiteral("INSERT INTO BasicCode (BasicCd, BasicType, Value1, IsUse, OrderKey, RegDt) "
                        "VALUES ('B3', '15', 'VIP', '1', 1, '2024-01-01 00:00:00')"));
    const QString before = QStringLiteral("SELECT GoodEtc1, StpType7, StpType8, StpType9, StpType10, ProgramType, "
                                          "AmtUp, OverRate, RentAmt, OrderView, TopBarcode, StpType4 FROM Setup");
    const Recordset stored = rows(before);
    dlgSetup &d = open();
    EXPECT_EQ(d.CbRentType[dlgSetup::Rent::FirstGrade]->currentText(), QStringLiteral("VIP"));
    // A save that touches none of these pages must leave every listed column as stored. Wherever
    // the form still shows what it first showed, the save sends back the stored value kept in
    // m_opened.
    saveExpecting(d, kUpdated);
    const Recordset after = rows(before);
    for (int i = 0; i < stored.FieldCount(); ++i)
        EXPECT_EQ(after.Text(i), stored.Text(i)) << stored.FieldName(i).toStdString();
}

TEST_P(DlgSetup, EachChargeShowsItsOwnRowEvenWhenOthersAreMissing)
{
    // Only PayTypes 5 and 8 have rows, and 8's amount is NULL.
    exec(QStringLiteral("INSERT INTO BasicPayCode (PayType, PayTypeNm, PayAmt) VALUES (5, 'wax', 1500), (8, 'tow', NULL)"));
    dlgSetup &d = open();
    EXPECT_EQ(d.txtUpdateEtcTitle[charge(3)]->text(), u8("주차료")); // no row: the opening text stays
    EXPECT_EQ(d.txtUpdateEtcTitle[charge(5)]->text(), QStringLiteral("wax"));
    EXPECT_EQ(d.txtUpdateEtcAmt[charge(5)]->text(), QStringLiteral("1,500"));
    EXPECT_EQ(d.txtUpdateEtcTitle[charge(8)]->text(), QStringLiteral("tow"));
    EXPECT_TRUE(d.txtUpdateEtcAmt[charge(8)]->text().isEmpty());
    fillCompany(d, QStringLiteral("c"));
    saveExpecting(d, kRegistered);
    // The save writes a row for PayType 3 with its opening text, keeps 5's amount and puts 8's
    // name into CashCodeSub under CashMstCd 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PayTypeNm FROM BasicPayCode WHERE PayType = 3")).toString(), u8("주차료"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PayAmt FROM BasicPayCode WHERE PayType = 5")).toInt(), 1500);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CashSubNm FROM CashCodeSub WHERE CashMstCd = 1 AND CashSubCd = 8")).toString(),
              QStringLiteral("tow"));
}

TEST_P(DlgSetup, AFailedSaveKeepsTheDialogOpenWithAMessageAndWritesNothing)
{
    dlgSetup &d = open();
    d.show();
    fillCompany(d, QStringLiteral("kept"));
    // A transfer row that cannot be written fails the whole save.
    exec(QStringLiteral("DROP TABLE CMS_SETUP"));
    // Seven valid transfer values, so the page's checks pass and the save reaches the write that
    // fails on the dropped table.
    const char *const cms[7] = {"9912345678", "0881234", "123-456", "100", "200", "1,000", "50,000"};
    for (size_t i = 0; i < std::size(cms); ++i)
        d.txtCMS[i]->setText(QString::fromLatin1(cms[i]));
    d.BtnFunc_Click(dlgSetup::Func::Save);
    ASSERT_EQ(boxes.count(), 1u);
    // A database-error box. Setup and BasicPayCode stay empty, so nothing from the failed save
    // remains, and the typed company name survives for another try.
    EXPECT_EQ(boxes.last().title, kDbErrorTitle);
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.txtUpdate[dlgSetup::Box::Company]->text(), QStringLiteral("kept"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Setup")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BasicPayCode")).toInt(), 0);
    boxes.clear();

    // An amount that is no number is refused before anything is written.
    d.txtCMS[dlgSetup::Cms::InstitutionNo]->clear();
    // With the institution number cleared, UsePoint 12a is refused with a single box while Setup
    // stays empty.
    d.txtUpdate[dlgSetup::Box::UsePoint]->setText(QStringLiteral("12a"));
    d.BtnFunc_Click(dlgSetup::Func::Save);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Setup")).toInt(), 0);
    boxes.clear();
}

TEST_P(DlgSetup, TheTransferPageCreatesItsRowAndItsChecksStopTheSave)
{
    // An ini with a Login section, to which the save later adds the CMSPRO path under [CMS].
    ws.writeFile(QStringLiteral("ZerAvav.ini"), "[Login]\r\nOWNREGNO=1\r\n");
    dlgSetup &d = open();
    EXPECT_EQ(d.cbCMS[dlgSetup::CmsList::PaidDay]->currentText(), u8("1일"));
    EXPECT_EQ(d.cbCMS[dlgSetup::CmsList::NumberScheme]->currentText(), QStringLiteral("14"));
    fillCompany(d, QStringLiteral("c"));
    // An institution number alone fails the transfer page's checks: one box titled CMS-자동이체, and
    // no save.
    d.txtCMS[dlgSetup::Cms::InstitutionNo]->setText(QStringLiteral("8812345678"));
    d.BtnFunc_Click(dlgSetup::Func::Save);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("CMS-자동이체"));
    boxes.clear();

    // A full set; the padded institution number must be stored trimmed.
    const char *const cms[8] = {" 9912345678 ", "0881234", "123-456", "100", "200", "1,000", "50,000", "WASH"};
    for (size_t i = 0; i < std::size(cms); ++i)
        d.txtCMS[i]->setText(QString::fromLatin1(cms[i]));
    d.txtCMS[dlgSetup::Cms::ProgramPath]->setText(QStringLiteral("/opt/cmspro"));
    d.cbCMS[dlgSetup::CmsList::BillingTiming]->setCurrentIndex(3);
    saveExpecting(d, kRegistered);
    // Traced values: MaxPerMonth 50,000 is stored as 50000, BillingTiming position 3 as OutReqType
    // 3, and the PaidDay list's 1일 as InDay 1.
    const Recordset r = rows(QStringLiteral("SELECT CMSID, MaxPerMonth, OutReqType, InDay FROM CMS_SETUP"));
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.Text(0), QStringLiteral("9912345678"));
    EXPECT_EQ(r.Value(1).toLongLong(), 50000);
    EXPECT_EQ(r.Text(2), QStringLiteral("3"));
    EXPECT_EQ(r.Value(3).toInt(), 1);
    EXPECT_EQ(ReadIniValue(QStringLiteral("CMS"), QStringLiteral("CMSPro"), ws.file(QStringLiteral("ZerAvav.ini"))),
              QStringLiteral("/opt/cmspro"));

    dlgSetup &e = open();
    EXPECT_EQ(e.txtCMS[dlgSetup::Cms::MonthlyLimit]->text(), QStringLiteral("50,000"));
    EXPECT_EQ(e.cbCMS[dlgSetup::CmsList::BillingTiming]->currentIndex(), 3);
    EXPECT_EQ(e.txtCMS[dlgSetup::Cms::ProgramPath]->text(), QStringLiteral("/opt/cmspro"));
}

// 연결 테스트 tries what is typed and saves nothing; only 저장 saves.
TEST_P(DlgSetup, TheConnectionTestTriesWhatIsTypedAndSavesNothing)
{
    // A local FTP server that accepts only this user and this password, which contains a quote.
    FakeFtpServer server(QStringLiteral("wash"), QStringLiteral("good'pw"));
    dlgSetup &d = open();
    d.show();
    fillCompany(d, QStringLiteral("c"));
    d.txtUpdate[dlgSetup::Box::FtpAddress]->setText(QStringLiteral("127.0.0.1"));
    d.txtUpdate[dlgSetup::Box::FtpUser]->setText(QStringLiteral("wash"));
    d.txtUpdate[dlgSetup::Box::FtpPassword]->setText(QStringLiteral("good'pw"));
    d.txtUpdate[dlgSetup::Box::FtpPort]->setText(QString::number(server.port()));
    d.ChkPassive->setChecked(true);
    // The test connects with the boxes' values. The status label reports success, no box appears,
    // nothing is saved, BusyFlag is back to 0 and the dialog stays open.
    d.BtnFTPServer_Click();
    EXPECT_EQ(d.LblFTPStatus->text(), u8("연결되었습니다.!!!"));
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(server.logins(), 1);
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Setup")).toInt(), 0);

    d.txtUpdate[dlgSetup::Box::FtpPassword]->setText(QStringLiteral("bad"));
    // A wrong password fails with a database-error box that must not repeat the typed password;
    // logins stays 1 because the refused login is not counted.
    d.BtnFTPServer_Click();
    EXPECT_EQ(d.LblFTPStatus->text(), u8("연결되지 않았습니다.!!!"));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, kDbErrorTitle);
    EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("bad")));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(server.logins(), 1);
    boxes.clear();

    // A blank port stops the test before the server is asked.
    d.txtUpdate[dlgSetup::Box::FtpPort]->clear();
    // A blank port is refused with a box titled 포트 before the server is contacted.
    d.BtnFTPServer_Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("포트"));
    boxes.clear();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Setup")).toInt(), 0);

    // Saved with 저장, the stored password counts while its box stays empty.
    d.txtUpdate[dlgSetup::Box::FtpPassword]->setText(QStringLiteral("good'pw"));
    d.txtUpdate[dlgSetup::Box::FtpPort]->setText(QString::number(server.port()));
    saveExpecting(d, kRegistered);
    dlgSetup &again = open();
    again.show();
    EXPECT_TRUE(again.txtUpdate[dlgSetup::Box::FtpPassword]->text().isEmpty());
    // The box is empty after reopening, yet the test logs in with the stored password, making the
    // second accepted login.
    again.BtnFTPServer_Click();
    EXPECT_EQ(again.LblFTPStatus->text(), u8("연결되었습니다.!!!"));
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(server.logins(), 2);
}

TEST_P(DlgSetup, TheStampPictureIsCopiedAndTheOriginalStays)
{
    // The source picture sits in the test workspace; the chooser lambda returns it instead of
    // asking the user.
    const QString source = ws.file(QStringLiteral("mine.bmp"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(source, "BMP"));
    dlgSetup::SetFileChooser([&](QWidget *, const QString &, const QString &) { return source; });
    dlgSetup &d = open();
    // Label10 shows while no stamp image exists and hides once Sign.jpg is in place.
    EXPECT_FALSE(d.Label10->isHidden());
    d.BtnReport_Click(dlgSetup::StampImage::Find);
    EXPECT_EQ(boxTexts(), QStringList{u8("도장이미지 설정이 완료 되었습니다.")});
    boxes.clear();
    // The chosen file is copied to Reports/Sign.jpg under the program path, and the source must
    // still exist.
    const QString stamp = ProgramPath(QStringLiteral("Reports/Sign.jpg"));
    EXPECT_TRUE(QFile::exists(source));
    EXPECT_TRUE(QFile::exists(stamp));
    EXPECT_TRUE(d.Label10->isHidden());

    dlgSetup &e = open();
    EXPECT_TRUE(e.Label10->isHidden());
    // Remove deletes only the copy and shows Label10 again.
    e.BtnReport_Click(dlgSetup::StampImage::Remove);
    EXPECT_FALSE(QFile::exists(stamp));
    EXPECT_TRUE(QFile::exists(source));
    EXPECT_FALSE(e.Label10->isHidden());
}

TEST_P(DlgSetup, PagesSwitchByTheirNodesAndTheTaxButtonsOpenWebPages)
{
    QStringList opened;
    // Captures the URLs instead of opening them.
    SetWebPageOpener([&opened](const QUrl &url) { opened << url.toString(); });
    dlgSetup &d = open();
    d.show();
    d.TreeView1_NodeClick(d.TreeView1->topLevelItem(2));
    EXPECT_TRUE(d.PLFtpServer->isVisible());
    EXPECT_FALSE(d.PLSetup->isVisible());
    d.TreeView1_NodeClick(d.TreeView1->topLevelItem(3));
    EXPECT_TRUE(d.PLETAX->isVisible());
    // While BusyFlag is -1 a node click is ignored, and the tax page stays.
    BusyFlag = -1;
    d.TreeView1_NodeClick(d.TreeView1->topLevelItem(0));
    EXPECT_TRUE(d.PLETAX->isVisible());
    BusyFlag = 0;
    d.BtnE_Tax_Click();
    d.BtnE_Tax_Install_Click();
    // Reset before the asserts, because an ASSERT returns early and the opener captures a local
    // list.
    SetWebPageOpener({});
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/login/links/make/bill")));
    EXPECT_TRUE(opened[1].startsWith(QStringLiteral("https://")));
}

TEST_P(DlgSetup, TypingRulesOfTheBoxes)
{
    dlgSetup &d = open();
    d.show();
    d.txtUpdate[dlgSetup::Box::RegNo]->setFocus();
    // Eleven digits become a formatted registration number of ten digits; the eleventh is refused.
    QTest::keyClicks(d.txtUpdate[dlgSetup::Box::RegNo], QStringLiteral("12345678901"));
    EXPECT_EQ(d.txtUpdate[dlgSetup::Box::RegNo]->text(), QStringLiteral("123-45-67890"));
    QTest::keyClicks(d.txtUpdate[dlgSetup::Box::FtpPort], QStringLiteral("6a5 5-35x"));
    EXPECT_EQ(d.txtUpdate[dlgSetup::Box::FtpPort]->text(), QStringLiteral("655-3"));
    d.txtUpdate[dlgSetup::Box::FtpPort]->clear();
    // After clearing, a full port number is accepted as typed.
    QTest::keyClicks(d.txtUpdate[dlgSetup::Box::FtpPort], QStringLiteral("65535"));
    EXPECT_EQ(d.txtUpdate[dlgSetup::Box::FtpPort]->text(), QStringLiteral("65535"));
    // Hangul arrives as input-method commits, which key clicks cannot produce. Each syllable is
    // two CP949 bytes, so the byte limit lets 20 in and refuses the 21st.
    for (int i = 0; i < 21; ++i) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(QChar(0xAC00)));
        QApplication::sendEvent(d.txtUpdate[dlgSetup::Box::Company], &commit);
    }
    EXPECT_EQ(d.txtUpdate[dlgSetup::Box::Company]->text(), QString(20, QChar(0xAC00)));
    // Amount boxes add thousands separators as digits are typed.
    QTest::keyClicks(d.txtCMS[dlgSetup::Cms::LimitPerCharge], QStringLiteral("1234567"));
    EXPECT_EQ(d.txtCMS[dlgSetup::Cms::LimitPerCharge]->text(), QStringLiteral("1,234,567"));
}

// Typed, an amount box keeps no more digits than its column holds
// (UsePoint INTEGER, the charges and the transfer limits BIGINT), and the
// save stores what the box shows.
TEST_P(DlgSetup, AmountBoxesTakeTheDigitsTheirColumnsHold)
{
    dlgSetup &d = open();
    d.show();
    fillCompany(d, QStringLiteral("c"));
    // Valid transfer values, so the page's checks let the save through.
    const char *const cms[5] = {"9912345678", "0881234", "123-456", "100", "200"};
    for (size_t i = 0; i < std::size(cms); ++i)
        d.txtCMS[i]->setText(QString::fromLatin1(cms[i]));
    const struct {
        const char *name;
        QLineEdit *box;
        int digits;
        const char *stored;
    } cases[] = {
        {"UsePoint", d.txtUpdate[dlgSetup::Box::UsePoint], 9, "SELECT UsePoint FROM Setup"},
        {"first charge", d.txtUpdateEtcAmt[charge(3)], 18, "SELECT PayAmt FROM BasicPayCode WHERE PayType = 3"},
        {"last charge", d.txtUpdateEtcAmt[charge(8)], 18, "SELECT PayAmt FROM BasicPayCode WHERE PayType = 8"},
        {"MaxPerCnt", d.txtCMS[dlgSetup::Cms::LimitPerCharge], 18, "SELECT MaxPerCnt FROM CMS_SETUP"},
        {"MaxPerMonth", d.txtCMS[dlgSetup::Cms::MonthlyLimit], 18, "SELECT MaxPerMonth FROM CMS_SETUP"},
    };
    // Typing 25 nines leaves 9 in UsePoint, since 999,999,999 fits INTEGER but ten nines exceed
    // 2,147,483,647. The BIGINT boxes keep 18, since nineteen nines exceed
    // 9,223,372,036,854,775,807.
    const QString tooMany(25, QLatin1Char('9'));
    for (const auto &c : cases) {
        c.box->setFocus();
        QTest::keyClicks(c.box, tooMany);
        EXPECT_EQ(FormatAmountText(c.box->text(), QString()), QString(c.digits, QLatin1Char('9'))) << c.name;
    }
    saveExpecting(d, kRegistered);
    for (const auto &c : cases)
        EXPECT_EQ(scalar(QString::fromLatin1(c.stored)).toString(), QString(c.digits, QLatin1Char('9'))) << c.name;
}

TEST_P(DlgSetup, WithoutTheRightNothingIsLoaded)
{
    exec(QStringLiteral("INSERT INTO Setup (CompanyNm) VALUES ('secret co')"));
    // A logged-in administrator whose only AdminView row, for module Z0000, grants nothing.
    CurrentAdminId = QStringLiteral("A000000009");
    exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, UseType, RegDt) "
                        "VALUES ('A000000009', 'kim', 'kim', 'x', '0', '2024-01-01 00:00:00')"));
    exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, IsDelete, "
                        "IsPrint, IsEtcService) VALUES ('A000000009', 'Z0000', '0', '0', '0', '0', '0', '0', '0')"));
    // Rights are read from the database, so it is opened around LoadUserRights.
    ASSERT_TRUE(DbOpen());
    LoadUserRights();
    DbClose();
    dlg = std::make_unique<dlgSetup>();
    // LoadSettings refuses before loading: the company box stays empty although Setup holds a
    // name.
    EXPECT_FALSE(dlg->LoadSettings());
    EXPECT_TRUE(dlg->txtUpdate[dlgSetup::Box::Company]->text().isEmpty());
    ASSERT_EQ(boxes.count(), 1u); // the no-right box
    boxes.clear();
}

// Every TEST_P above runs once for each engine TestEngines returns.
INSTANTIATE_TEST_SUITE_P(Engines, DlgSetup, testing::ValuesIn(TestEngines()), EngineParamName);

TEST(SettingsCommand, TheDialogIsRegisteredUnderTheCommandsName)
{
    // The settings command finds the dialog under dlgSetup and opens it modally.
    EXPECT_TRUE(WindowRegistry::instance().isRegistered(QStringLiteral("dlgSetup")));
    EXPECT_EQ(WindowRegistry::instance().kind(QStringLiteral("dlgSetup")), WindowKind::Modal);
}
} // namespace
