/*
 * Drives the invoice form dlgUpdateTax against FakeTaxService, once for each database engine, to
 * check electronic issuing: one issue per invoice, issued numbers kept in TaxETaxIssue when saving
 * fails, the exact document sent, the checks that pass before any request goes out, consent before
 * a delete, state refresh, and the progress the list paints. The fixture points Install.ini at the
 * fake, inserts the Setup row that holds the account and link key, and loads it. Each test then
 * fills a form, presses BtnETax and reads the requests, the stored rows and the recorded boxes.
 * TearDown re-registers the procedures a test may have replaced and checks that no box showed the
 * link key.
 */
#include "CurrentUser.h"
#include "ETaxIssue.h"
#include "FakeTaxService.h"
#include "Setup.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "TaxService.h"
#include "TaxTest.h"
#include "dlgUpdateTax.h"
#include "TaxProcedures.h"
#include "WindowTest.h"
#include "frmTaxReport.h"
#include "procedures_etc.h"

#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

namespace {

// Stored as T_KEY in the Setup row; TearDown checks this value against the text of every box
// shown.
const QString kLinkKey = QStringLiteral("L1nk-S3cret-9");

class ETaxIssue : public TaxDbTest {
protected:
    void SetUp() override
    {
        TaxDbTest::SetUp();
        // The endpoint is written before any form is built, so every issue in these tests goes to
        // the fake.
        useEndpoint(fake.url());
        ASSERT_TRUE(DbRun([](DbSession &s) {
            s.exec(QStringLiteral("INSERT INTO Setup (CompanyNm, T_Domain, T_ID, T_PWD, T_KEY, T_man, T_Tel, T_Email) "
                                  "VALUES (?, 'demo.hiworks', 'taxuser', 'pw', ?, ?, '02-555-0100', 'tax@demo.kr')"),
                   {u8("데모 세차"), kLinkKey, u8("김담당")});
        }));
        // Loaded after the insert so that the settings read include the account just stored; the
        // tests call it again whenever they change Setup.
        LoadSetup();
        // Each input box is answered with the same address and counted, so a test can check how
        // many times the form asked.
        SetInputBoxHandler([this](const QString &, const QString &) {
            ++asked;
            return QStringLiteral("typed@example.com");
        });
    }
    void TearDown() override
    {
        // Handlers and procedures go back to their defaults, and the setup cache is cleared, so no
        // test leaves a replaced procedure or stale settings for the next one.
        SetInputBoxHandler({});
        RegisterTaxProcedures();
        ClearSetupCache();
        // No box may show the link key.
        for (const MsgBoxCall &c : boxes.calls())
            EXPECT_FALSE(c.text.contains(kLinkKey)) << c.text.toStdString();
        TaxDbTest::TearDown();
    }

    void useEndpoint(const QString &url) const
    {
        // Overwrites the whole file with this one section; an empty url leaves Endpoint blank,
        // which tests use for "no service configured".
        ws.writeFile(QStringLiteral("Install.ini"), "[TaxService]\nEndpoint=" + url.toUtf8() + "\n");
    }

    // A complete invoice on the form: one item row of two washes at 10,000.
    static void fill(dlgUpdateTax &d, const char *kind, const char *serialLast = "1")
    {
        d.pboolAdd = true;
        d.SetShowTaxType(QString::fromLatin1(kind));
        // For a purchase our company goes in LblOutPutTax and the counterpart in LblInputTax; a
        // sale swaps the two.
        const bool purchase = QLatin1String(kind) == QLatin1String("IN");
        auto &own = purchase ? d.LblOutPutTax : d.LblInputTax;
        auto &other = purchase ? d.LblInputTax : d.LblOutPutTax;
        const char *ownText[6] = {"123-45-67890", "데모 세차", "김세차", "서울", "서비스", "세차"};
        const char *otherText[6] = {"214-86-12345", "A&B 상사", "박대표", "부산 #2", "도소매", "용품"};
        for (size_t i = 0; i < 6; ++i) {
            own[i]->setText(u8(ownText[i]));
            other[i]->setText(u8(otherText[i]));
        }
        const int counterpart = purchase ? dlgUpdateTax::Pick::Supplier : dlgUpdateTax::Pick::Receiver;
        // Only the counterpart's pick button gets a code, on the supplier side for a purchase and
        // the receiver side for a sale.
        d.BtnItemSelect[size_t(counterpart)]->setProperty("Tag", QStringLiteral("C000000000001"));
        d.LblStaff->setText(u8("이담당"));
        d.LblEmail->setText(QStringLiteral("a@b.kr"));
        d.DTPMakeDt->setDate(QDate(2014, 8, 19));
        // The first two boxes make book 20140008 and the last six make the serial, so the default
        // serialLast "1" gives serial 000001.
        const char *numbers[8] = {"2014", "0008", "0", "0", "0", "0", "0", serialLast};
        for (size_t i = 0; i < 8; ++i)
            d.TxtTaxIndex[i]->setText(QString::fromLatin1(numbers[i]));
        d.itemCell(0, dlgUpdateTax::ItemCell::Date)->setText(QStringLiteral("0801"));
        d.itemCell(0, dlgUpdateTax::ItemCell::Name)->setText(u8("세차"));
        d.itemCell(0, dlgUpdateTax::ItemCell::Count)->setText(QStringLiteral("2"));
        // Two at 10,000 makes a supply of 20000; the comma is typed as a user would type it.
        d.itemCell(0, dlgUpdateTax::ItemCell::UnitPrice)->setText(QStringLiteral("10,000"));
    }

    // Counts the requests the fake received on its issue path, whichever form sent them.
    int issued() const { return fake.count("/issue"); }
    QString storedNumber() const
    {
        // Reads the first TaxMst row; the tests call it only while that table holds a single
        // invoice.
        return scalar(QStringLiteral("SELECT ETaxNo FROM TaxMst")).toString();
    }
    // Titles of the boxes shown so far, then forgets them.
    QStringList takeTitles()
    {
        QStringList t;
        for (const MsgBoxCall &c : boxes.calls())
            t << c.title;
        boxes.clear();
        return t;
    }

    FakeTaxService fake;
    int asked = 0;
};

TEST_P(ETaxIssue, OneIssuePerInvoiceWhateverIsPressed)
{
    dlgUpdateTax d;
    fill(d, "OUT");
    // With the email cleared, the click must ask for one through the input box before issuing.
    d.LblEmail->clear();
    d.BtnETax->click();
    EXPECT_EQ(asked, 1);
    // First the box about the required email, then the registration box.
    EXPECT_EQ(takeTitles(), (QStringList{u8("필수 : 이메일주소"), u8("세금계산서 등록")}));
    EXPECT_EQ(issued(), 1);
    EXPECT_EQ(storedNumber(), QStringLiteral("DOC0001"));
    // The typed address is both saved on the invoice and sent in the document as c_email.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Tar_Email FROM TaxMst")).toString(), QStringLiteral("typed@example.com"));
    EXPECT_EQ(d.TxtETaxNo->text(), u8("문서번호 : DOC0001"));
    const QString document = fake.requests().first().fields.value(QStringLiteral("document"));
    EXPECT_TRUE(document.contains(QStringLiteral("<sendtype>S</sendtype>")));
    // The & in the receiver's name is preceded by a blank and sent in its own CDATA section.
    EXPECT_TRUE(document.contains(u8("<r_name>A <![CDATA[&]]>B 상사</r_name>")));
    EXPECT_TRUE(document.contains(QStringLiteral("<c_email>typed@example.com</c_email>")));
    // 2 × 10,000 = 20000, written with a leading blank.
    EXPECT_TRUE(document.contains(QStringLiteral("<supplyprice> 20000</supplyprice>")));

    // Again on the same form, and a stored invoice that already has its number.
    d.BtnETax->click();
    EXPECT_EQ(takeTitles(), QStringList{u8("전자세금계산서")});
    dlgUpdateTax loaded;
    ASSERT_TRUE(loaded.Sp_GetTax(scalar(QStringLiteral("SELECT TaxCd FROM TaxMst")).toLongLong()));
    loaded.BtnETax->click();
    EXPECT_EQ(takeTitles(), QStringList{u8("전자세금계산서")});
    EXPECT_EQ(issued(), 1);
    // Neither the second click nor the reloaded invoice added an issue or a second TaxETaxIssue
    // row.
    EXPECT_EQ(count("TaxETaxIssue"), 1);
}

TEST_P(ETaxIssue, ANumberOutlivesAFailedRegistration)
{
    // The guard restores the procedures even if an ASSERT ends the test early.
    const auto restore = qScopeGuard([] { RegisterTaxProcedures(); });
    // Every insert of an invoice now fails, so the click issues a number but cannot save the
    // invoice.
    RegisterProcedure(QStringLiteral("sI_TaxMst"), [](DbSession &, ProcArgs &) -> Recordset {
        RaiseError(QStringLiteral("저장 실패"));
    });
    dlgUpdateTax d;
    fill(d, "IN");
    d.BtnETax->click();
    EXPECT_EQ(takeTitles(), QStringList{kDbErrorTitle});
    EXPECT_EQ(issued(), 1);
    EXPECT_EQ(count("TaxMst"), 0);
    // The number is recorded in TaxETaxIssue separately from the invoice insert, so it survives
    // when that insert fails.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ETaxNo FROM TaxETaxIssue")).toString(), QStringLiteral("DOC0001"));
    EXPECT_EQ(d.TxtETaxNo->property("Tag").toString(), QStringLiteral("DOC0001"));

    // Pressed again: refused, not issued twice.
    d.BtnETax->click();
    EXPECT_EQ(takeTitles(), QStringList{u8("전자세금계산서")});

    // The same invoice typed into a fresh form takes the number already given.
    dlgUpdateTax retyped;
    fill(retyped, "IN");
    retyped.BtnETax->click();
    // The fresh form with the same book and serial finds the recorded number, shows one box, and
    // fails again on the insert that is still replaced.
    EXPECT_EQ(takeTitles(), (QStringList{u8("전자세금계산서"), kDbErrorTitle}));
    EXPECT_EQ(retyped.TxtETaxNo->property("Tag").toString(), QStringLiteral("DOC0001"));
    EXPECT_EQ(issued(), 1);

    // Once the database takes it, F2 stores the invoice with its number.
    RegisterTaxProcedures();
    // Only the save runs here; the number already on the form goes into TaxMst without another
    // request.
    d.BtnTax_Click();
    EXPECT_EQ(takeTitles(), QStringList{u8("세금계산서 등록")});
    EXPECT_EQ(storedNumber(), QStringLiteral("DOC0001"));
    EXPECT_EQ(issued(), 1);
}

TEST_P(ETaxIssue, AStoredInvoiceTakesItsNumberAtOnce)
{
    const qint64 key = [&] {
        qint64 k = 0;
        // Saved without a number, so the click below must issue one for an invoice that already
        // exists.
        EXPECT_TRUE(DbRun([&](DbSession &s) { k = SaveTaxInvoice(s, SampleInvoice(), 0, QString(), QString()); }));
        return k;
    }();
    const auto restore = qScopeGuard([] { RegisterTaxProcedures(); });
    // Updates of an invoice now fail.
    RegisterProcedure(QStringLiteral("sU_TaxMst"), [](DbSession &, ProcArgs &) -> Recordset {
        RaiseError(QStringLiteral("저장 실패"));
    });
    dlgUpdateTax d;
    ASSERT_TRUE(d.Sp_GetTax(key));
    d.BtnETax->click();
    EXPECT_EQ(takeTitles(), QStringList{kDbErrorTitle});
    EXPECT_EQ(issued(), 1);
    // The number reaches TaxMst even though sU_TaxMst fails, so it is written apart from that
    // procedure, and the issue row carries the invoice's key.
    EXPECT_EQ(storedNumber(), QStringLiteral("DOC0001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TaxCd FROM TaxETaxIssue")).toLongLong(), key);
}

// A number belongs to the invoice it was issued for: deleted with the
// service's consent, its book and serial issue anew with a new number; and a
// number that could not be recorded is shown as a failure, not as issued.
TEST_P(ETaxIssue, ADeletedInvoicesNumberIsNeverHandedOn)
{
    {
        dlgUpdateTax first;
        fill(first, "OUT");
        // Each form is scoped to a block and destroyed before the boxes are read.
        first.BtnETax->click();
    }
    EXPECT_EQ(takeTitles(), QStringList{u8("세금계산서 등록")});
    ASSERT_EQ(storedNumber(), QStringLiteral("DOC0001"));
    // What the list's delete does: the service's consent, then the procedure.
    ASSERT_TRUE(TaxCanDelete(storedNumber()));
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        ProcArgs args(QVariantList{scalar(QStringLiteral("SELECT TaxCd FROM TaxMst"))});
        CallProcedure(s, QStringLiteral("sD_TAX"), args);
    }));
    EXPECT_EQ(count("TaxMst"), 0);

    {
        dlgUpdateTax again;
        fill(again, "OUT");
        again.BtnETax->click();
        // The fake hands out numbers in sequence, so DOC0002 shows that DOC0001 was not handed on
        // to the same book and serial.
        EXPECT_EQ(again.TxtETaxNo->property("Tag").toString(), QStringLiteral("DOC0002"));
    }
    EXPECT_EQ(takeTitles(), QStringList{u8("세금계산서 등록")});
    EXPECT_EQ(issued(), 2);
    EXPECT_EQ(storedNumber(), QStringLiteral("DOC0002"));

    const auto restore = qScopeGuard([] { RegisterTaxEtc(); });
    // Recording an issued number now fails, and the guard puts the procedure back through
    // RegisterTaxEtc.
    RegisterProcedure(QStringLiteral("sI_TaxETaxIssue"), [](DbSession &, ProcArgs &) -> Recordset {
        RaiseError(QStringLiteral("기록 실패"));
    });
    dlgUpdateTax unrecorded;
    // Serial 2 makes a new invoice, so a new number is requested.
    fill(unrecorded, "OUT", "2");
    unrecorded.BtnETax->click();
    EXPECT_EQ(takeTitles(), QStringList{kDbErrorTitle});
    EXPECT_EQ(issued(), 3);
    EXPECT_EQ(unrecorded.TxtETaxNo->property("Tag").toString(), QString());
    // The third number was issued but, since it could not be recorded, the form leaves it off and
    // TaxMst still holds only the earlier invoice.
    EXPECT_EQ(count("TaxMst"), 1);
}

// The document the service receives for a filled form, byte for byte: a
// sales invoice with two rows, a payment split and a remark, and a tax-free
// purchase invoice claimed.
TEST_P(ETaxIssue, TheServiceReceivesTheFormsDocument)
{
    const struct {
        const char *kind;
        const char *serialLast;
        std::function<void(dlgUpdateTax &)> more;
        const char *file;
    } cases[] = {
        {"OUT", "1",
         [](dlgUpdateTax &d) {
             d.itemCell(1, dlgUpdateTax::ItemCell::Date)->setText(QStringLiteral("0803"));
             d.itemCell(1, dlgUpdateTax::ItemCell::Name)->setText(u8("코팅 & 광택"));
             d.itemCell(1, dlgUpdateTax::ItemCell::Spec)->setText(QStringLiteral("EA"));
             d.itemCell(1, dlgUpdateTax::ItemCell::Count)->setText(QStringLiteral("1"));
             // The second row holds an & in its name, a spec and a price of 5,500; the remark has
             // blanks around it and an HTML-like tag.
             d.itemCell(1, dlgUpdateTax::ItemCell::UnitPrice)->setText(QStringLiteral("5,500"));
             d.TxtTax[dlgUpdateTax::Paid::Cash]->setText(QStringLiteral("20,000"));
             d.TxtTax[dlgUpdateTax::Paid::Credit]->setText(QStringLiteral("5,500"));
             d.TxtTax0->setPlainText(u8(" 비고 <b> "));
             d.LblTelNo->setText(QStringLiteral("010-2345-6789"));
         },
         "etax_form_sales.xml"},
        {"IN", "2",
         [](dlgUpdateTax &d) {
             d.Option1[dlgUpdateTax::TaxType::TaxFree]->setChecked(true);
             // Tax-free and a claim, the two options the purchase document should reflect.
             d.OptTaxType[dlgUpdateTax::PutType::Claim]->setChecked(true);
             d.SetTaxCalcu();
         },
         "etax_form_purchase.xml"},
    };
    for (const auto &c : cases) {
        dlgUpdateTax d;
        // Each case has its own serial, so the two cases never share a book and serial.
        fill(d, c.kind, c.serialLast);
        c.more(d);
        d.BtnETax->click();
        // Compared as UTF-8 bytes against the golden file, trimmed the same way.
        const QByteArray document = fake.requests().last().fields.value(QStringLiteral("document")).toUtf8();
        QFile golden(QStringLiteral(VELMORIX_TAX_GOLDEN "/") + QString::fromLatin1(c.file));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << c.file;
        EXPECT_EQ(document, golden.readAll().trimmed()) << c.file << "\n" << document.toStdString();
        EXPECT_EQ(takeTitles(), QStringList{u8("세금계산서 등록")}) << c.file;
    }
    EXPECT_EQ(issued(), 2);
}

// A payment box whose text is no whole amount: nothing is issued and the box
// names the amount as the document does.
TEST_P(ETaxIssue, APaymentThatIsNoAmountIssuesNothing)
{
    const struct {
        int box;
        const char *text;
        const char *field;
    } cases[] = {
        {dlgUpdateTax::Paid::Cash, "1원", "(money)"},
        {dlgUpdateTax::Paid::Cheque, "1/2", "(moneycheck)"},
        {dlgUpdateTax::Paid::Credit, "1.5", "(uncollect)"},
    };
    for (const auto &c : cases) {
        dlgUpdateTax d;
        fill(d, "OUT");
        d.TxtTax[size_t(c.box)]->setText(u8(c.text));
        d.BtnETax->click();
        // Exactly one box per case, and it names the field in parentheses with the element name
        // the document uses.
        ASSERT_EQ(boxes.count(), 1u) << c.text;
        EXPECT_TRUE(boxes.last().text.contains(QString::fromLatin1(c.field))) << boxes.last().text.toStdString();
        boxes.clear();
    }
    EXPECT_EQ(issued(), 0);
    // The check runs before both the request and the save, so neither the service nor TaxMst saw
    // anything.
    EXPECT_EQ(count("TaxMst"), 0);
}

TEST_P(ETaxIssue, NothingIsIssuedBeforeEveryCheckPassed)
{
    const struct {
        const char *name;
        std::function<void(dlgUpdateTax &)> spoil;
        const char *title;
    } cases[] = {
        {"no supplier", [](dlgUpdateTax &d) { d.LblInputTax[dlgUpdateTax::Party::RegNo]->clear(); }, "공급자"},
        {"no serial", [](dlgUpdateTax &d) { d.TxtTaxIndex[dlgUpdateTax::Index::Serial + 3]->clear(); },
         "책번호 및 일련번호"},
        {"no item", [](dlgUpdateTax &d) { d.BtnSelectCancel_Click(dlgUpdateTax::Pick::FirstItem); }, "발행내역"},
        {"letters as amount",
         [](dlgUpdateTax &d) { d.itemCell(0, dlgUpdateTax::ItemCell::UnitPrice)->setText(QStringLiteral("abc")); },
         "발행내역"},
        {"number taken", [](dlgUpdateTax &d) { d.TxtTaxIndex.back()->setText(QStringLiteral("9")); }, "세금계산서"},
    };
    // An invoice of the month already holds serial 000009.
    TaxInvoice stored = SampleInvoice();
    stored.bookNo = QStringLiteral("20140008");
    stored.indexNo = QStringLiteral("000009");
    stored.makeDt = QStringLiteral("2014-08-02");
    ASSERT_TRUE(DbRun([&](DbSession &s) { SaveTaxInvoice(s, stored, 0, QString(), QString()); }));
    for (const auto &c : cases) {
        dlgUpdateTax d;
        fill(d, "OUT");
        c.spoil(d);
        d.BtnETax->click();
        // Each spoiled form shows exactly one box, with the title of the check that failed, and
        // sends nothing.
        EXPECT_EQ(takeTitles(), QStringList{u8(c.title)}) << c.name;
    }
    // Settings incomplete, then the service refusing.
    dlgUpdateTax d;
    fill(d, "OUT");
    // Without a link key the click stops at a box with the application title and sends no request.
    ASSERT_TRUE(DbRun([](DbSession &s) { s.exec(QStringLiteral("UPDATE Setup SET T_KEY = NULL")); }));
    LoadSetup();
    d.BtnETax->click();
    EXPECT_EQ(takeTitles(), QStringList{kAppTitle});
    EXPECT_EQ(issued(), 0);

    ASSERT_TRUE(DbRun([](DbSession &s) { s.exec(QStringLiteral("UPDATE Setup SET T_KEY = ?"), {kLinkKey}); }));
    LoadSetup();
    // The fake now answers every request with code 4007.
    fake.setResponder([](const FakeTaxService::Request &) { return QByteArray("4007"); });
    d.BtnETax->click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("전송실패 : 오류번호(4007),  오류메시지 : 인증이 실패하였습니다."));
    boxes.clear();
    EXPECT_TRUE(d.TxtETaxNo->property("Tag").toString().isEmpty());
    // The single row is the invoice stored before the loop; the refused issue added nothing to
    // TaxMst or TaxETaxIssue.
    EXPECT_EQ(count("TaxMst"), 1);
    EXPECT_EQ(count("TaxETaxIssue"), 0);

    // No service configured: the error box, nothing stored.
    useEndpoint(QString());
    d.BtnETax->click();
    ASSERT_EQ(boxes.count(), 1u);
    // The error box names the missing Endpoint setting.
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Endpoint"))) << boxes.last().text.toStdString();
    boxes.clear();
    EXPECT_EQ(count("TaxMst"), 1);
}

TEST_P(ETaxIssue, CallBeforeDeleteAndStateRefresh)
{
    for (const char *number : {"DOC-A", "DOC-B"}) {
        TaxInvoice inv = SampleInvoice();
        inv.eTaxNo = QString::fromLatin1(number);
        // The fifth character of the number, A or B, makes serials 00000A and 00000B, so the two
        // invoices do not collide.
        inv.indexNo = QStringLiteral("00000") + QChar(number[4]);
        ASSERT_TRUE(DbRun([&](DbSession &s) { SaveTaxInvoice(s, inv, 0, QString(), QString()); }));
    }
    // A blank number is allowed to be deleted without asking the service.
    EXPECT_TRUE(TaxCanDelete(QStringLiteral("  ")));
    EXPECT_EQ(fake.requests().size(), 0);
    EXPECT_TRUE(TaxCanDelete(QStringLiteral("DOC-A")));
    EXPECT_EQ(fake.requests().last().fields.value(QStringLiteral("document_id")), QStringLiteral("DOC-A"));
    fake.setResponder([](const FakeTaxService::Request &) { return QByteArray("4500"); });
    // Code 4500 refuses the delete and shows the error box.
    EXPECT_FALSE(TaxCanDelete(QStringLiteral("DOC-A")));
    EXPECT_EQ(takeTitles(), QStringList{u8("전자세금계산서 - 오류!!!")});

    // Only an answer about the asked number counts.
    fake.setResponder([](const FakeTaxService::Request &r) {
        const QByteArray asked = r.fields.value(QStringLiteral("document_id")).toUtf8();
        // Any answer for DOC-B names another document, so it is not taken as DOC-B's state.
        return asked == "DOC-A" ? QByteArray("DOC-A|| 2 sent") : QByteArray("DOC-X||1");
    });
    QStringList progress;
    // The empty entry still counts in the "of 3" progress, and the blanks around " DOC-B " are
    // trimmed before it is asked.
    EXPECT_EQ(RefreshTaxStates({QString(), QStringLiteral("DOC-A"), QStringLiteral(" DOC-B ")},
                               [&](const QString &t) { progress << t; }),
              TaxStateRefresh::Updated);
    EXPECT_EQ(progress.value(0), u8("국세청 전송결과 확인중 .....1 / 3"));
    // Index 3 is the first message of the second phase, after the three question messages; only
    // DOC-A's answer is accepted, so it counts to 1.
    EXPECT_EQ(progress.value(3), u8("국세청결과 시스템에 반영중 .....0 / 1"));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    // DOC-B had no usable answer, so the box warns with a count of one instead of reporting
    // success.
    EXPECT_TRUE(boxes.last().text.contains(u8("확인하지 못한 문서 : 1건")));
    boxes.clear();
    // The state field " 2 sent" is stored as 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT E_Tax_Status FROM TaxMst WHERE ETaxNo = 'DOC-A'")).toString(),
              QStringLiteral("2"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT E_Tax_Status FROM TaxMst WHERE ETaxNo = 'DOC-B'")).isNull());

    fake.setResponder({});
    EXPECT_EQ(RefreshTaxStates({QStringLiteral("DOC-A"), QStringLiteral("DOC-B")}), TaxStateRefresh::Updated);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("국세청 전송결과 : 시스템에 국세청 전송결과를 성공적으로 반영 하였습니다.!"));
    boxes.clear();
    // The default answer gives state 3, and both rows take it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TaxMst WHERE E_Tax_Status = '3'")).toInt(), 2);

    const int asked = int(fake.requests().size());
    // Only blank numbers means no request goes out at all.
    EXPECT_EQ(RefreshTaxStates({QString(), QStringLiteral(" ")}), TaxStateRefresh::NothingToAsk);
    EXPECT_EQ(int(fake.requests().size()), asked);

    useEndpoint(QString());
    // With no endpoint the refresh fails and the delete is refused, each with its own box.
    EXPECT_EQ(RefreshTaxStates({QStringLiteral("DOC-A")}), TaxStateRefresh::Failed);
    EXPECT_FALSE(TaxCanDelete(QStringLiteral("DOC-A")));
    EXPECT_EQ(takeTitles().size(), 2);
}

// What a label showed each time it was painted, whether the list's loading
// picture stood with it, and how many texts were painted before the picture
// was painted once the window system had its turn after the first text (it
// takes the answered question's box off the screen then; until it runs, that
// box still covers the picture).
class PaintedTexts : public QObject {
public:
    PaintedTexts(QLabel *label, QWidget *picture) : m_label(label), m_picture(picture)
    {
        // One object watches both widgets so that it can tell the order in which they were
        // painted.
        label->installEventFilter(this);
        picture->installEventFilter(this);
    }
    // The label's text at each paint, with repeats of the same text in a row collapsed into one.
    QStringList texts;
    bool pictureAlways = true;
    // Stays -1 until the picture is painted after the zero timer has run.
    qsizetype textsBeforePicture = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Checked before the label's text is appended, so the count is the number of texts painted
        // before this picture paint.
        if (watched == m_picture && event->type() == QEvent::Paint && m_windowSystemRan && textsBeforePicture < 0)
            textsBeforePicture = texts.size();
        if (watched == m_label && event->type() == QEvent::Paint && texts.isEmpty())
            QTimer::singleShot(0, this, [this] { m_windowSystemRan = true; });
        if (watched == m_label && event->type() == QEvent::Paint) {
            if (texts.isEmpty() || texts.last() != m_label->text())
                texts << m_label->text();
            pictureAlways = pictureAlways && m_picture->isVisible();
        }
        // Returns false so that every paint still goes on to the widget.
        return false;
    }

private:
    QLabel *m_label;
    QWidget *m_picture;
    bool m_windowSystemRan = false;
};

TEST_P(ETaxIssue, StateRefreshShowsItsProgressUnderTheLoadingPicture)
{
    ClearCurrentUser();
    ClearUserRights();
    for (int i : {1, 2}) {
        TaxInvoice inv = SampleInvoice();
        // Dated today, and the search below finds both rows, as MaxRows confirms.
        inv.makeDt = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        inv.indexNo = QStringLiteral("00000%1").arg(i);
        inv.eTaxNo = QStringLiteral("DOC-%1").arg(i);
        ASSERT_TRUE(DbRun([&](DbSession &s) { SaveTaxInvoice(s, inv, 0, {}, {}); }));
    }
    DbClose();
    frmTaxReport *list = ShowActiveWindow<frmTaxReport>(QStringLiteral("frmTaxReport"));
    ASSERT_NE(list, nullptr);
    list->BtnSerch_Click();
    ASSERT_EQ(list->fpSpread->MaxRows(), 2);
    EXPECT_FALSE(list->LblETaxStatus->isVisible());
    PaintedTexts painted(list->LblETaxStatus, list->DataLoading);

    // The confirmation box is answered yes, so the refresh goes ahead.
    boxes.answer(MsgAnswer::Yes);
    list->BtnFunc_Click(frmTaxReport::Button::TaxResult);
    // Asking runs "of 2" for both documents, then reflecting counts each answer as it is written.
    EXPECT_EQ(painted.texts, (QStringList{u8("국세청 전송결과 확인중 ....."), u8("국세청 전송결과 확인중 .....1 / 2"),
                                          u8("국세청 전송결과 확인중 .....2 / 2"),
                                          u8("국세청결과 시스템에 반영중 .....0 / 2"),
                                          u8("국세청결과 시스템에 반영중 .....1 / 2")}));
    EXPECT_TRUE(painted.pictureAlways);
    // The picture is on the screen before the service is asked about the first row.
    EXPECT_GE(painted.textsBeforePicture, 0) << "the loading picture was never painted";
    // At most one text was painted before the picture, so the picture is on screen before the
    // first row is asked about.
    EXPECT_LE(painted.textsBeforePicture, 1);
    EXPECT_FALSE(list->LblETaxStatus->isVisible());
    EXPECT_FALSE(list->DataLoading->isVisible());
    EXPECT_EQ(takeTitles(), (QStringList{u8("전송결과 반영"), u8("결과반영")}));
    // The list searched again and names the state the service gave.
    ASSERT_EQ(list->fpSpread->MaxRows(), 2);
    EXPECT_EQ(list->fpSpread->Text(frmTaxReport::Col::State, 1), u8("전송실패"));
    // Both rows show the state text that the default answer maps to.
    EXPECT_EQ(list->fpSpread->Text(frmTaxReport::Col::State, 2), u8("전송실패"));
    WindowRegistry::instance().unloadAll();
}

INSTANTIATE_TEST_SUITE_P(Engines, ETaxIssue, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
