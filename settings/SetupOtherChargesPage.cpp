/*
 * Builds kOtherChargeCount title and amount pairs, wires Enter through them, and moves them to and
 * from storage. Pair i belongs to pay type kFirstOtherPayType + i. Loading reads those
 * BasicPayCode rows by type. Collecting fills SettingsSave::charges at the same index instead of
 * adding Setup columns.
 */
#include "dlgSetup.h"

#include "Db.h"
#include "Input.h"
#include "SetupPage.h"
#include "SetupStore.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

using namespace SetupPage;

// The other charges page: six titles and amounts.
void dlgSetup::buildOtherChargesPage(QWidget *area)
{
    Page p(area, u8("기타요금 설정"), u8("기타요금 설정"));
    PLETCAMT = p.panel;
    // This heading row leaves column 0 blank and puts the title and amount captions over columns 1
    // and 3.
    p.field(new QLabel(QString(), p.panel), caption(u8("제 목"), p.panel), nullptr, caption(u8("요 금"), p.panel));
    for (int i = 0; i < kOtherChargeCount; ++i) {
        txtUpdateEtcTitle[size_t(i)] = lineBox(p.panel);
        txtUpdateEtcAmt[size_t(i)] = lineBox(p.panel);
        txtUpdateEtcAmt[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PLEtcTitle[size_t(i)] = framed(txtUpdateEtcTitle[size_t(i)], p.panel);
        PLtEtcAmt[size_t(i)] = framed(txtUpdateEtcAmt[size_t(i)], p.panel);
        // Rows are numbered from 1 for the user, while the arrays count from 0.
        p.field(caption(QString::number(i + 1), p.panel), PLEtcTitle[size_t(i)], nullptr, PLtEtcAmt[size_t(i)]);
    }
    // The first title starts preset; a stored row for the first pay type overwrites it on load.
    txtUpdateEtcTitle.front()->setText(u8("주차료"));
    p.title(u8("사용설명"));
    p.notes({"※ 항목명, 금액을 빈칸의 순서대로 입력하여 주십시오.!", "※ 빈도수가 높은 요금타입과 금액을 기재하여 주십시오.",
             "※ 수리비, 소모품비, 교체비, 배송비등", "※ 금액이 수시로 변경되는 요금은 제목만 입력하세요.!",
             "※ 정확한 집계를 위해서 순서변경을 자제하여 주십시오.!"});
    p.finish();
}

void dlgSetup::installOtherChargesRules()
{
    // Enter goes from a title to its amount, then to the next title; the
    // last amount saves.
    for (int i = 0; i < kOtherChargeCount; ++i) {
        installRule(txtUpdateEtcTitle[size_t(i)], PLEtcTitle[size_t(i)], InputRule{80});
        installRule(txtUpdateEtcAmt[size_t(i)], PLtEtcAmt[size_t(i)], InputRule{});
        // The charges are BIGINT amounts.
        InstallAmountBox(txtUpdateEtcAmt[size_t(i)], kAmountDigits);
        onEnter(txtUpdateEtcTitle[size_t(i)], false, [this, i] { enterTo(txtUpdateEtcAmt[size_t(i)]); });
        onEnter(txtUpdateEtcAmt[size_t(i)], false, [this, i] {
            // Only the last amount saves; every other amount moves to the next pair's title.
            if (i == kOtherChargeCount - 1)
                BtnFunc_Click(Func::Save);
            else
                enterTo(txtUpdateEtcTitle[size_t(i + 1)]);
        });
    }
}

void dlgSetup::loadOtherChargesPage()
{
    // Each pair shows its own PayType, whatever rows are missing.
    if (!DbOpenRecordset(QStringLiteral("SELECT PayType, PayTypeNm, PayAmt FROM BasicPayCode "
                                        "WHERE PayType IN (3,4,5,6,7,8) ORDER BY PayType")))
        return;
    // Rows whose type is NULL or outside the pair range are skipped. The others land by type, not
    // by row order, so type kFirstOtherPayType + 2 fills pair 2 even when earlier rows are absent.
    for (Recordset r = DbRecordset; !r.Eof(); r.MoveNext()) {
        const std::optional<qint64> type = StoredNumber(r.Value(0));
        if (!type || *type < kFirstOtherPayType || *type >= kFirstOtherPayType + kOtherChargeCount)
            continue;
        const size_t i = size_t(*type - kFirstOtherPayType);
        txtUpdateEtcTitle[i]->setText(r.Text(1));
        txtUpdateEtcAmt[i]->setText(StoredAmount(r.Value(2)));
    }
}

void dlgSetup::collectOtherChargesPage(SettingsSave &save) const
{
    // Titles are saved exactly as typed, untrimmed; amounts go through SetupAmount.
    for (int i = 0; i < kOtherChargeCount; ++i)
        save.charges[size_t(i)] = OtherCharge{txtUpdateEtcTitle[size_t(i)]->text(),
                                              SetupAmount(txtUpdateEtcAmt[size_t(i)]->text())};
}
