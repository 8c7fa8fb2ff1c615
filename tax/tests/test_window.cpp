#include "TaxTest.h"

#include "TaxAmounts.h"
#include "dlgUpdateTax.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class TaxForm : public TaxDbTest {
protected:
    // Fills a new invoice of the kind by typing into the cells.
    static void fill(dlgUpdateTax &d, const char *kind)
    {
        d.pboolAdd = true;
        d.SetShowTaxType(QString::fromLatin1(kind));
        const bool purchase = QLatin1String(kind) == QLatin1String("IN");
        auto &own = purchase ? d.LblOutPutTax : d.LblInputTax;
        auto &other = purchase ? d.LblInputTax : d.LblOutPutTax;
        const char *ownText[6] = {"123-45-67890", "데모 세차", "김세차", "서울", "서비스", "세차"};
        const char *otherText[6] = {"214-86-12345", "O'Neil <b>상사</b>", "박대표", "부산", "도소매", "용품"};
        for (size_t i = 0; i < 6; ++i) {
            own[i]->setText(u8(ownText[i]));
            other[i]->setText(u8(otherText[i]));
        }
        d.BtnItemSelect[purchase ? 0 : 1]->setProperty("Tag", QStringLiteral("C000000000001"));
        d.LblTelNo->setText(QStringLiteral("010-2345-6789"));
        d.LblStaff->setText(u8("이담당"));
        d.LblEmail->setText(QStringLiteral("a@b.kr"));
        d.DTPMakeDt->setDate(QDate(2023, 12, 28));
        const char *numbers[8] = {"2023", "0012", "0", "0", "0", "0", "4", "2"};
        for (size_t i = 0; i < 8; ++i)
            d.TxtTaxIndex[i]->setText(QString::fromLatin1(numbers[i]));
        if (purchase)
            d.TxtTaxIndex[7]->setText(QStringLiteral("3"));
        QTest::keyClicks(d.TxtTax1[0], QStringLiteral("1227"));
        d.TxtTax1[1]->setText(u8("세차"));
        QTest::keyClicks(d.TxtTax1[3], QStringLiteral("2"));
        QTest::keyClicks(d.TxtTax1[4], QStringLiteral("10000"));
        // Row 2 gets its date from the invoice when Enter leaves the item name.
        d.TxtTax1[8]->setText(u8("광택"));
        d.TxtTax1[8]->setFocus();
        QTest::keyClick(d.TxtTax1[8], Qt::Key_Return);
        QTest::keyClicks(d.TxtTax1[10], QStringLiteral("1"));
        QTest::keyClicks(d.TxtTax1[11], QStringLiteral("10005"));
        QTest::keyClicks(d.TxtTax[1], QStringLiteral("10000"));
        d.TxtTax[0]->setText(u8("100% '확인'"));
    }
};

void expectSame(const TaxInvoice &a, const TaxInvoice &b)
{
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.ownRegNo.trimmed(), b.ownRegNo.trimmed());
    EXPECT_EQ(a.custCd, b.custCd);
    EXPECT_EQ(a.corpCd, b.corpCd);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(a.self[i], b.self[i]) << i;
        EXPECT_EQ(a.target[i], b.target[i]) << i;
    }
    EXPECT_EQ(a.telNo, b.telNo);
    EXPECT_EQ(a.staffNm, b.staffNm);
    EXPECT_EQ(a.email, b.email);
    EXPECT_EQ(a.bookNo, b.bookNo);
    EXPECT_EQ(a.indexNo, b.indexNo);
    EXPECT_EQ(a.makeDt, b.makeDt);
    EXPECT_EQ(a.vatType + a.putType + a.taxType, b.vatType + b.putType + b.taxType);
    EXPECT_EQ(a.putAmt, b.putAmt);
    EXPECT_EQ(a.putVatAmt, b.putVatAmt);
    EXPECT_EQ(a.putTAmt, b.putTAmt);
    EXPECT_EQ(a.cash, b.cash);
    EXPECT_EQ(a.remark, b.remark);
    ASSERT_EQ(a.items.size(), b.items.size());
    for (size_t i = 0; i < a.items.size(); ++i) {
        EXPECT_EQ(a.items[i].date, b.items[i].date);
        EXPECT_EQ(a.items[i].name, b.items[i].name);
        EXPECT_EQ(a.items[i].count, b.items[i].count);
        EXPECT_EQ(a.items[i].unitPrice, b.items[i].unitPrice);
        EXPECT_EQ(a.items[i].supply, b.items[i].supply);
        EXPECT_EQ(a.items[i].vat, b.items[i].vat);
    }
}

QStringList digits(const dlgUpdateTax &d)
{
    QStringList out;
    for (QLabel *l : d.LblTaxAmt)
        out << l->text();
    for (size_t i = 1; i < d.LblTaxVatAmt.size(); ++i)
        out << d.LblTaxVatAmt[i]->text();
    return out << d.LblTaxTotalAmt->text();
}

TEST_P(TaxForm, PurchaseAndSalesInvoicesReloadIdentically)
{
    for (const char *kind : {"IN", "OUT"}) {
        dlgUpdateTax d;
        fill(d, kind);
        // Item dates take the invoice's year; the amounts follow the typing.
        EXPECT_EQ(d.TxtTax1[0]->text(), QStringLiteral("12-27"));
        EXPECT_EQ(d.TxtTax1[0]->property("Tag").toString(), QStringLiteral("2023-12-27"));
        EXPECT_EQ(d.TxtTax1[7]->property("Tag").toString(), QStringLiteral("2023-12-28"));
        EXPECT_EQ(d.TxtTax1[5]->text(), QStringLiteral("20,000"));
        EXPECT_EQ(d.TxtTax1[13]->text(), QStringLiteral("1,000")); // 1000.5 to even
        EXPECT_EQ(d.LblTaxAmt[0]->text(), QStringLiteral("6"));
        EXPECT_EQ(d.LblTaxTotalAmt->text(), QStringLiteral("33,005"));
        const TaxInvoice before = d.formInvoice();
        const QStringList cells = digits(d);
        d.BtnTax_Click();
        ASSERT_EQ(boxes.count(), 1u) << kind;
        EXPECT_EQ(boxes.last().text, QStringLiteral("정상적으로 2023-12-28일자의 세금계산서를 정상적으로 등록하였습니다."));
        EXPECT_EQ(boxes.last().title, QStringLiteral("세금계산서 등록"));
        boxes.clear();
        ASSERT_GT(d.savedKey(), 0);

        dlgUpdateTax again;
        ASSERT_TRUE(again.Sp_GetTax(d.savedKey()));
        EXPECT_EQ(again.taxKind(), QString::fromLatin1(kind));
        EXPECT_EQ(again.BtnItemSelect[0]->isVisibleTo(&again), QLatin1String(kind) == QLatin1String("IN"));
        expectSame(before, again.formInvoice());
        EXPECT_EQ(digits(again), cells);
        EXPECT_EQ(again.LblTelNo->text(), QStringLiteral("010-2345-6789"));
        EXPECT_EQ(again.TxtTax1[7]->text(), QStringLiteral("12-28"));
        // Saving the loaded invoice unchanged is an edit that keeps its number.
        again.BtnTax_Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("세금계산서 수정"));
        boxes.clear();
        EXPECT_EQ(again.savedKey(), d.savedKey());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TaxSub")).toInt(), 4);
}

TEST_P(TaxForm, RefusalsKeepTheFormAndWriteNothing)
{
    dlgUpdateTax d;
    fill(d, "OUT");
    // A row with amounts but no date is refused, not dropped.
    QTest::keyClicks(d.TxtTax1[17], QStringLiteral("3"));
    d.BtnTax_Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("발행내역"));
    boxes.clear();
    d.BtnSelectCancel_Click(4);
    EXPECT_TRUE(d.TxtTax1[17]->text().isEmpty());
    // A blank serial box.
    d.TxtTaxIndex[7]->clear();
    d.BtnTax_Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("책번호 및 일련번호가 없습니다. 확인하여 주십시오."));
    boxes.clear();
    d.TxtTaxIndex[7]->setText(QStringLiteral("2"));
    EXPECT_EQ(count("TaxMst"), 0);

    // The same number in the month is refused for a new invoice and for an edit.
    d.BtnTax_Click();
    ASSERT_EQ(boxes.count(), 1u);
    boxes.clear();
    dlgUpdateTax second;
    fill(second, "IN");
    second.TxtTaxIndex[7]->setText(QStringLiteral("2"));
    second.BtnTax_Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("세금계산서"));
    boxes.clear();
    EXPECT_EQ(count("TaxMst"), 1);

    // The tax-free mode clears the VAT.
    second.Option1[1]->click();
    EXPECT_TRUE(second.TxtTax1[6]->text().isEmpty());
    EXPECT_EQ(second.LblTaxVatAmt[10]->text(), QStringLiteral("0"));
    EXPECT_EQ(second.TxtTax1[5]->text(), QStringLiteral("20,000"));
}

TEST_P(TaxForm, FailedLoadLocksTheForm)
{
    dlgUpdateTax d;
    EXPECT_FALSE(d.Sp_GetTax(4242));
    ASSERT_EQ(boxes.count(), 1u);
    boxes.clear();
    EXPECT_FALSE(d.BtnTax->isEnabled());
    EXPECT_FALSE(d.TxtTax1[0]->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, TaxForm, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
