#include "HiworksBillData.h"
#include "TaxService.h"
#include "TestSupport.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// A sales invoice as the form holds it, special characters in the parties.
ETaxForm SalesForm()
{
    ETaxForm f;
    f.supplier = {u8("123-45-67890"), u8("데모 세차 & <광택>"), u8("김세차"), u8("서울 강남구 100% #1 @타워"),
                  u8("서비스"), u8("출장세차")};
    f.receiver = {u8(" 214-86-12345 "), u8("O'Neil \"상사\""), u8("박대표"), u8("부산 A&B빌딩 ]]> 3층"), u8("도소매"),
                  u8("용품")};
    f.items[0] = {u8("08-01"), u8("세차 & 광택"), u8("EA"), u8("2"), u8("10,000"), u8("20,000"), u8("2,000")};
    f.items[1] = {QString(), u8("빠진 행"), QString(), u8("1"), u8("5"), u8("5"), QString()};
    f.items[2] = {u8("08-03"), u8("코팅"), QString(), u8("1"), u8("1,000"), u8("1,000"), QString()};
    f.taxable = true;
    f.purchase = false;
    f.book0 = u8("2014");
    f.book1 = u8("0008");
    f.serial = {u8("0"), u8("0"), u8("0"), u8("0"), u8("4"), u8("2")};
    f.issueDate = QDate(2014, 8, 19);
    f.supplyTag = u8("21,000");
    f.vatTag = u8("2,000");
    f.totalTag = u8("23,000");
    f.remark = u8("비고 <b>");
    f.claim = false;
    f.payments = {u8("23,000"), QString(), u8("-"), QString()};
    f.email = u8("tax@example.com");
    f.contactName = u8("A&B 담당");
    f.mobile = u8("010-2345-6789");
    return f;
}

// A purchase invoice: tax-free, a claim, a plain supplier address.
ETaxForm PurchaseForm()
{
    ETaxForm f;
    f.supplier = {u8("214-86-12345"), u8("한빛#상사"), u8("박한빛"), u8("서울특별시 서초구 반포대로 45"), u8("도소매"),
                  u8("자동차용품")};
    f.receiver = {u8("123-45-67890"), u8("데모 세차"), u8("김세차"), u8("서울 강남구 @본사"), u8("서비스"),
                  u8("출장세차")};
    f.items[3] = {u8("12-31"), u8("고압세척기"), u8("WX"), u8("1"), u8("550,000"), u8("550,000"), QString()};
    f.taxable = false;
    f.purchase = true;
    f.book0 = u8("2014");
    f.book1 = u8("0012");
    f.serial = {u8("0"), u8("0"), u8("0"), u8("0"), u8("0"), u8("1")};
    f.issueDate = QDate(2014, 12, 31);
    f.supplyTag = u8("550,000");
    f.vatTag = QString();
    f.totalTag = u8("550,000");
    f.claim = true;
    f.payments = {QString(), QString(), QString(), u8("550,000")};
    f.email = u8("buy@example.com");
    f.contactName = u8("이담당");
    return f;
}

QByteArray golden(const char *name)
{
    QFile f(QStringLiteral(VELMORIX_TAX_GOLDEN "/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll().trimmed();
}

// The decoded text of every element, in document order.
QStringList elementTexts(const QByteArray &xml, const QString &name)
{
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == name)
            out << r.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

TEST(HiworksBillData, SalesAndPurchaseDocumentsMatchGoldenFiles)
{
    const struct {
        const char *file;
        ETaxForm form;
    } cases[] = {{"etax_sales.xml", SalesForm()}, {"etax_purchase.xml", PurchaseForm()}};
    for (const auto &c : cases) {
        const std::optional<QByteArray> xml = BuildHiworksBillData(c.form);
        ASSERT_TRUE(xml) << c.file;
        EXPECT_EQ(*xml, golden(c.file)) << c.file << "\n" << xml->toStdString();
    }
}

TEST(HiworksBillData, WellFormedWithTheValuesTheServiceReads)
{
    const QByteArray xml = *BuildHiworksBillData(SalesForm());
    EXPECT_FALSE(xml.startsWith("<?xml"));
    EXPECT_EQ(elementTexts(xml, u8("s_name")), QStringList{u8("데모 세차  & <광택>")});
    // The supplier's address decodes like the receiver's: a blank before each special character.
    EXPECT_EQ(elementTexts(xml, u8("s_address")), QStringList{u8("서울 강남구 100 %  #1  @타워")});
    EXPECT_EQ(elementTexts(xml, u8("r_address")), QStringList{u8("부산 A &B빌딩 ]]> 3층")});
    EXPECT_EQ(elementTexts(xml, u8("r_name")), QStringList{u8("O'Neil \"상사\"")});
    EXPECT_EQ(elementTexts(xml, u8("subject")), (QStringList{u8("세차 & 광택"), u8("코팅")}));
    EXPECT_EQ(elementTexts(xml, u8("c_name")), QStringList{u8("A &B 담당")});
    EXPECT_EQ(elementTexts(xml, u8("sum")), (QStringList{u8(" 22000"), u8(" 1000")}));
    EXPECT_EQ(elementTexts(xml, u8("uncollect")), QStringList{u8(" 0")});
    EXPECT_EQ(elementTexts(xml, u8("bill")), QStringList{u8("0")});
    EXPECT_EQ(elementTexts(xml, u8("issue_date")), QStringList{u8("2014-08-19")});
    EXPECT_TRUE(xml.contains("<etc></etc>"));
    EXPECT_TRUE(xml.contains("<memo></memo>"));

    ETaxForm plain = PurchaseForm();
    EXPECT_TRUE(BuildHiworksBillData(plain)->contains(
        u8("<s_address><![CDATA[서울특별시 서초구 반포대로 45]]></s_address>").toUtf8()));
    for (auto &row : plain.items)
        row[0].clear();
    EXPECT_FALSE(BuildHiworksBillData(plain)->contains("service_account_array"));
}

TEST(HiworksBillData, AmountsThatHoldNoNumberIssueNothing)
{
    const struct {
        const char *name;
        std::function<void(ETaxForm &)> spoil;
        const char *field;
    } cases[] = {
        {"count", [](ETaxForm &f) { f.items[0][3] = u8("1/2"); }, "count"},
        {"supply total", [](ETaxForm &f) { f.supplyTag = u8("abc"); }, "supplyprice"},
        {"cash", [](ETaxForm &f) { f.payments[0] = u8("1원"); }, "money"},
        {"credit beyond 32 bits", [](ETaxForm &f) { f.payments[3] = u8("2,147,483,648"); }, "uncollect"},
    };
    for (const auto &c : cases) {
        ETaxForm f = SalesForm();
        c.spoil(f);
        QString error;
        EXPECT_FALSE(BuildHiworksBillData(f, &error)) << c.name;
        EXPECT_EQ(error, QString::fromLatin1(c.field)) << c.name;
    }
    ETaxForm negative = SalesForm();
    negative.payments[3] = u8("-2,147,483,648");
    EXPECT_TRUE(BuildHiworksBillData(negative)->contains("<uncollect>-2147483648</uncollect>"));
}

TEST(TaxServiceResults, TextsAndTheErrorBox)
{
    const struct {
        const char *code;
        const char *text;
    } cases[] = {
        {"0000", ""},
        {"1002", "연동 KEY 항목이 없습니다."},
        {"1125", "공급 받는 자 종목 항목이 없습니다"},
        {"4001", "존재하지 않는 Domain입니다."},
        {"4005", "존재하지 않는 license_id입니다."},
        {"4500", "요청하신 문서가 존재하지 않습니다."},
        {"1013", "규정이외 오류가 발생 하였습니다."},
        {"4001 ", "규정이외 오류가 발생 하였습니다."},
        {"", "규정이외 오류가 발생 하였습니다."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TaxServiceResultText(QString::fromUtf8(c.code)), u8(c.text)) << c.code;
    EXPECT_TRUE(TaxServiceResultText(u8("1053")).startsWith(u8("이메일 형식이 잘못되었습니다.(예:")));

    MsgBoxRecorder boxes;
    ShowTaxServiceError(u8("0000"));
    EXPECT_EQ(boxes.count(), 0u);
    ShowTaxServiceError(u8("4001"));
    ShowTaxServiceError(QString());
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.calls()[0].text, u8("전송실패 : 오류번호(4001),  오류메시지 : 존재하지 않는 Domain입니다."));
    EXPECT_EQ(boxes.calls()[0].title, u8("전자세금계산서 - 오류!!!"));
    EXPECT_EQ(boxes.calls()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(boxes.calls()[1].text, u8("전송실패 : 오류번호(),  오류메시지 : 규정이외 오류가 발생 하였습니다."));
}

TEST(TaxServiceResults, DocumentNumberOfAnAnswer)
{
    EXPECT_EQ(TaxDocumentNumber(u8("0000-DOC1")), u8("DOC1"));
    EXPECT_EQ(TaxDocumentNumber(u8("0000")), QString());
    EXPECT_EQ(TaxDocumentNumber(u8("4007-XYZ")), QString());
    EXPECT_EQ(TaxDocumentNumber(u8("0000 ") + QString(40, u'9')), QString(32, u'9'));
}

} // namespace
