/*
 * Builds the devices page: two printer lists, created here with no items, and a barcode-first
 * check box. Only the check box is loaded and saved, in the TopBarcode column.
 */
#include "dlgSetup.h"

#include "Db.h"
#include "SetupPage.h"
#include "SetupStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

using namespace SetupPage;

// The devices page: printers and the barcode search (no tree node).
void dlgSetup::buildDevicePage(QWidget *area)
{
    Page p(area, u8("각종장비설정"), u8("장비설정"));
    PLBARCODE = p.panel;
    CbPrint[Printer::Barcode] = new QComboBox(p.panel);
    CbPrint[Printer::Receipt] = new QComboBox(p.panel);
    p.field(caption(u8("바코드 프린터"), p.panel), CbPrint[Printer::Barcode]);
    p.field(caption(u8("영수증 프린터"), p.panel), CbPrint[Printer::Receipt]);
    p.notes({"※ 바코드 및 RFID 연동은 TARNWELL 고객센터 (0000-1234)로", "문의를 주시면 연동 가동하도록 지원하겠습니다."});
    p.title(u8("바코드 설정"));
    p.notes({"※ 바코드 위주 설정시 [상품관리],[렌탈관리]가 바코드번호 검색을", "우선으로 합니다."});
    ChkBarCode = new QCheckBox(u8(" 바코드번호 우선 검색지원"), p.panel);
    p.wide(ChkBarCode);
    p.finish();
}

void dlgSetup::loadDevicePage(const Recordset &row)
{
    ChkBarCode->setChecked(StoredFlag(row.Value(QStringLiteral("TopBarcode")), false));
}

void dlgSetup::collectDevicePage(std::vector<SetupValue> &save) const
{
    // insertOnly is true, so per addColumn's rule this value is written only on the first save.
    addColumn(save, QStringLiteral("TopBarcode"), savedFlag(ChkBarCode), true);
}
