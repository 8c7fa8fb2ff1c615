/*
 * The tax-invoice list screen, built on ListScreen. Parameters supplies the purchase and sales
 * tabs, search fields, code combos, date fields, sum panels and buttons, and QueryArguments turns
 * them into the list procedures' arguments. FillSpread colours each row's kind from the hidden
 * kind code. BtnFunc_Click and the F1/F2/F7 filter route new invoices, deletion, paper printing,
 * SMS, the e-tax service page and the state refresh. Anything it does not handle goes to
 * ListScreen. Each new or edited invoice opens in a freshly loaded dlgUpdateTax, guarded by
 * QPointer because the form can unload itself.
 */
#include "frmTaxReport.h"

#include "ETaxIssue.h"
#include "ListMessaging.h"
#include "SettingsChecks.h"
#include "TaxPrint.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Input.h"
#include "Db.h"
#include "MsgBox.h"
#include "Rights.h"
#include "Setup.h"
#include "SpreadGrid.h"
#include "TaxLists.h"
#include "WindowRegistry.h"
#include "dlgUpdateTax.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>

namespace {

// The screen code that every right check here and the SMS sender use.
const QString kScreenCode = QStringLiteral("D0001");
const QString kForm = QStringLiteral("dlgUpdateTax");
const QString kDeleteTitle = QStringLiteral("세금계산서 삭제");
// Shown while RefreshTaxStates runs, until its callback sends its own text.
const QString kStateCaption = QStringLiteral("국세청 전송결과 확인중 .....");

using Button = frmTaxReport::Button;

// Left to right as the bar shows them.
constexpr int kButtonOrder[] = {Button::NewSales, Button::NewPurchase, Button::Edit,       Button::Delete,
                                Button::Excel,    Button::Sms,         Button::PaperPrint, Button::TaxService,
                                Button::TaxResult, Button::Close};

// Packs a colour as r + g·256 + b·65536, the number form the ListSpreadLayout columns take. (247,
// 252, 241) gives 247 + 64512 + 15794176 = 15858935.
constexpr long rgbNumber(int r, int g, int b)
{
    return long(r) + long(g) * 256 + long(b) * 65536;
}

QVariant codeOf(const QComboBox *combo)
{
    // Item 0 is the caption, so it sends null and does not filter. Item n sends n − 1: on the
    // taxation combo, the second real item at index 2 sends "1".
    return combo->currentIndex() >= 1 ? QVariant(QString::number(combo->currentIndex() - 1)) : QVariant();
}

// A fresh form each time, so a new invoice starts from the design values.
dlgUpdateTax *loadForm()
{
    return qobject_cast<dlgUpdateTax *>(LoadFreshEditor(kForm));
}

} // namespace

frmTaxReport::frmTaxReport(QWidget *parent)
    : ListScreen(Parameters(), parent)
{
    // The bar's order is not the order of the indexes.
    if (auto *bar = qobject_cast<QHBoxLayout *>(PLButtonBar->layout())) {
        int at = 0;
        for (int index : kButtonOrder) {
            QPushButton *b = BtnFunc[size_t(index)];
            if (index == Button::Close || !b)
                continue;
            bar->removeWidget(b);
            bar->insertWidget(at++, b);
        }
    }
    BtnFunc[Button::TaxService]->setToolTip(QStringLiteral("전자세금계산서 발행 사이트에 접속을 합니다."));
    BtnFunc[Button::TaxResult]->setToolTip(QStringLiteral("국세청에 전송된 결과에 대해서 시스템에 반영합니다."));
    // An overlay child of the screen, outside any layout. showStateProgress and resizeEvent place
    // it by hand.
    LblETaxStatus = new QLabel(kStateCaption, this);
    LblETaxStatus->setObjectName(QStringLiteral("LblETaxStatus"));
    LblETaxStatus->setAlignment(Qt::AlignCenter);
    LblETaxStatus->setStyleSheet(QStringLiteral("QLabel#LblETaxStatus { background: #fafcff; color: #1e3c82; "
                                                "border: 1px solid #466eb4; padding: 3px 8px; font-weight: bold; }"));
    LblETaxStatus->hide();
}

void frmTaxReport::showStateProgress(const QString &text)
{
    // An empty text ends the refresh display: the overlay and the loading indicator both go away.
    if (text.isEmpty()) {
        LblETaxStatus->hide();
        showLoading(false);
        return;
    }
    LblETaxStatus->setText(text);
    LblETaxStatus->adjustSize();
    // Centred across the width, 6 px below the loading indicator.
    LblETaxStatus->move((width() - LblETaxStatus->width()) / 2, DataLoading->geometry().bottom() + 6);
    LblETaxStatus->show();
    LblETaxStatus->raise();
    // repaint draws at once rather than waiting for the event loop, which stays blocked while the
    // refresh calls run.
    LblETaxStatus->repaint();
}

void frmTaxReport::resizeEvent(QResizeEvent *event)
{
    ListScreen::resizeEvent(event);
    LblETaxStatus->move((width() - LblETaxStatus->width()) / 2, DataLoading->geometry().bottom() + 6);
}

ListScreenParams frmTaxReport::Parameters()
{
    ListScreenParams p;
    p.name = QStringLiteral("frmTaxReport");
    p.title = QStringLiteral("세금계산서 관리");
    p.screenCode = kScreenCode;
    p.countProcedure = QStringLiteral("sGet_TaxMst_List");
    p.pageProcedure = QStringLiteral("sR_TaxMst_List");
    const QString pad(7, QLatin1Char(' '));
    // Each tab's data is the kind code the list procedures take: "0" for purchase, "1" for sales.
    p.tabs = {{pad + QStringLiteral("매 입") + pad, QStringLiteral("0")},
              {pad + QStringLiteral("매 출") + pad, QStringLiteral("1")}};
    p.searchFields = {QStringLiteral("발행대상"),   QStringLiteral("생일/사업자"), QStringLiteral("담당자"),
                      QStringLiteral("발행이메일"), QStringLiteral("책번호"),      QStringLiteral("일련번호"),
                      QStringLiteral("문서번호"),   QStringLiteral("비고사항")};
    p.codeCombos = {{QStringLiteral(" - 과세구분 -"), {}}, {QStringLiteral(" - 부 가 세 -"), {}},
                    {QStringLiteral(" - 영수구분 -"), {}}};
    // The numbers are the data that QueryArguments sends as DateField. Only 1 to 3 reach the
    // procedure.
    p.dateFields = {{QStringLiteral("발행일시"), 1}, {QStringLiteral("등록일시"), 2}, {QStringLiteral("수정일시"), 3}};
    p.noDateData = 0;
    p.dateFieldDefault = 1;
    p.sumPanels = {{QStringLiteral("발행건수 :            건"), {QStringLiteral("TCnt")}},
                   {QStringLiteral("공급가액 :                원"), {QStringLiteral("PutAmt")}},
                   {QStringLiteral("부 가 세 :                원"), {QStringLiteral("PutVatAmt")}},
                   {QStringLiteral("합계금액 :                원"), {QStringLiteral("PutTAmt")}}};
    // Listed by index, not by position. The constructor puts them into the bar's order.
    p.buttons = {{Button::NewPurchase, QStringLiteral("매입(F1)")},
                 {Button::Edit, QStringLiteral("수정(F3)")},
                 {Button::Delete, QStringLiteral("삭제(F4)")},
                 {Button::Excel, QStringLiteral("엑셀(F6)")},
                 {Button::TaxService, QStringLiteral("전자(TAX) 조회")},
                 {Button::Close, QStringLiteral("닫기(E)")},
                 {Button::NewSales, QStringLiteral("매출(F2)")},
                 {Button::Sms, QStringLiteral("문자발송")},
                 {Button::PaperPrint, QStringLiteral("종이인쇄")},
                 {Button::TaxResult, QStringLiteral("(전자)TAX 결과")}};
    p.pageBar = false;
    p.userLine = true;
    p.searchOnFirstActivation = false;
    p.updateRightBeforeEdit = true;
    p.editTitle = QStringLiteral("세금계산서 수정");
    p.keyCol = Col::Key;
    return p;
}

void frmTaxReport::SetSpreadTitle()
{
    ListSpreadLayout layout;
    const long green = rgbNumber(247, 252, 241);
    const long sand = rgbNumber(248, 240, 213);
    layout.columns = {
        {QStringLiteral("번호"), 9, true},
        {QStringLiteral("상태"), 10, true, false, green},
        {QStringLiteral("구분"), 7, true, false, rgbNumber(241, 243, 250)},
        {QStringLiteral("발행일시"), 10, true, false, sand},
        {QStringLiteral("상호명"), 15},
        {QStringLiteral("사업자번호"), 11},
        {QStringLiteral("대표자명"), 10},
        {QStringLiteral("휴대번호"), 10},
        {QStringLiteral("품목/규격"), 13},
        {QStringLiteral("공급가액"), 10, false, true, green},
        {QStringLiteral("부가세"), 10, false, true, green},
        {QStringLiteral("합계금액"), 10, false, true, rgbNumber(228, 234, 244)},
        {QStringLiteral("영수구분"), 8, true, false, sand},
        {QStringLiteral("(E)문서번호"), 20},
        {QStringLiteral("발행지점"), 9, true},
        {QStringLiteral("담당자"), 9, true},
        {QStringLiteral("발행이메일"), 18},
        {QStringLiteral("비고사항"), 35},
        {QStringLiteral("등록자"), 9, true},
        {QStringLiteral("등록일시"), 18},
        {QStringLiteral("수정자"), 9, true},
        {QStringLiteral("수정일시"), 18},
        {QStringLiteral("매입/매출"), 0},
        {QStringLiteral("기본키"), 0},
    };
    // Both stay loaded for FillSpread and ActiveKey, but they are not shown.
    layout.hiddenCols = {Col::KindCode, Col::Key};
    LaySpread(layout);
}

void frmTaxReport::LoadControls()
{
    SetComboItems(CbCombo[Combo::Taxation],
                  {{QStringLiteral(" - 과세구분 -")}, {QStringLiteral("과세")}, {QStringLiteral("면세")}}, 0);
    SetComboItems(CbCombo[Combo::Vat],
                  {{QStringLiteral(" - 부 가 세 -")}, {QStringLiteral("포함")}, {QStringLiteral("별도")}}, 0);
    SetComboItems(CbCombo[Combo::Receipt],
                  {{QStringLiteral(" - 영수구분 -")}, {QStringLiteral("청구")}, {QStringLiteral("영수")}}, 0);
    TabControl->setCurrentIndex(Tab::Sales);
}

QVariantList frmTaxReport::QueryArguments()
{
    namespace Arg = TaxListArg;
    PositionalArgs<Arg::Index> args;
    // Any tab other than Purchase lists sales.
    args[Arg::Kind] = TabControl->currentIndex() == Tab::Purchase ? QStringLiteral("0") : QStringLiteral("1");
    // The search texts fill every argument from TargetName to Remark in order.
    args.setRun(Arg::TargetName, Arg::Remark, SearchTextArguments());
    args[Arg::TaxType] = codeOf(CbCombo[Combo::Taxation]);
    args[Arg::VatType] = codeOf(CbCombo[Combo::Vat]);
    args[Arg::PutType] = codeOf(CbCombo[Combo::Receipt]);
    // The caption item at index 0, or data outside 1 to 3, leaves the date field and both dates
    // null, so the period does not filter.
    const int field = CbDays->currentIndex() >= 1 ? CbDays->currentData().toInt() : 0;
    if (field >= 1 && field <= 3) {
        const QVariantList dates = DateRangeArguments(field);
        args[Arg::DateField] = field;
        args[Arg::DateFrom] = dates.at(0);
        args[Arg::DateTo] = dates.at(1);
    }
    return args.list();
}

void frmTaxReport::FillSpread(const Recordset &page)
{
    ListScreen::FillSpread(page);
    // The kind column shows the kind in its colour.
    for (int r = 1; r <= fpSpread->MaxRows(); ++r) {
        // The kind code is "0" for purchase. Any other value shows as sales.
        const bool purchase = fpSpread->Text(Col::KindCode, r).trimmed() == QLatin1String("0");
        fpSpread->SetText(Col::Kind, r, purchase ? QStringLiteral("매입") : QStringLiteral("매출"));
        fpSpread->SetCellColor(Col::Kind, r, QColor(), purchase ? QColor(0, 0, 255) : QColor(255, 0, 0));
    }
}

void frmTaxReport::BtnFunc_Click(int index)
{
    // Every button is ignored while a load runs.
    if (BusyFlag)
        return;
    switch (index) {
    case Button::NewPurchase:
    case Button::NewSales:
        if (CanInsert(kScreenCode))
            openNew(index == Button::NewPurchase ? QStringLiteral("IN") : QStringLiteral("OUT"));
        return;
    case Button::Delete:
        DeleteInvoice();
        return;
    case Button::TaxService:
        if (!CanPrint(kScreenCode))
            return;
        // Incomplete account settings: the box says which, and the service's
        // page opens for signing up.
        CheckTaxServiceSetup();
        OpenTaxServicePage();
        return;
    case Button::TaxResult:
        RefreshStates();
        return;
    case Button::PaperPrint:
        if (CanPrint(kScreenCode) && !ActiveKey().isEmpty())
            PrintTaxInvoice(ActiveKey());
        return;
    case Button::Sms:
        // Invoice key, company, mobile and e-mail of each row.
        ListSendSms(fpSpread, kScreenCode,
                    ListMessagingColumns{Col::Key, Col::Company, Col::Mobile, Col::Mail, 0});
        return;
    default:
        break;
    }
    // Edit, Excel, Close and any other index go to ListScreen.
    ListScreen::BtnFunc_Click(index);
}

void frmTaxReport::openNew(const QString &kind)
{
    // QPointer turns null if the form is destroyed, so exec runs only on a form that is still
    // alive after SetShowTaxType.
    QPointer<dlgUpdateTax> form = loadForm();
    if (!form)
        return;
    form->pboolAdd = true;
    form->SetShowTaxType(kind);
    if (form)
        form->exec(); // unloads itself
}

void frmTaxReport::OpenEditDialog(const QString &key)
{
    QPointer<dlgUpdateTax> form = loadForm();
    if (!form)
        return;
    form->setWindowTitle(QStringLiteral("세금계산서 수정"));
    form->lblCustCorp->setText(QStringLiteral("세금계산서 수정"));
    form->pboolAdd = false;
    // A form that could not be loaded is not shown.
    if (form->Sp_GetTax(key.toLongLong()) && form)
        form->exec();
    else if (form)
        WindowRegistry::instance().unload(kForm);
}

bool frmTaxReport::CanDeleteInvoice(int row)
{
    // An electronically issued invoice is deleted only when the service agrees.
    return TaxCanDelete(fpSpread->Text(Col::Document, row).trimmed());
}

void frmTaxReport::RefreshStates()
{
    // The refresh writes the states it reads: the update right, then the user's yes.
    if (fpSpread->MaxRows() < 1 || !CanUpdate(kScreenCode))
        return;
    if (MsgBox(QStringLiteral("전자세금계산서 결과반영 : 현재 검색된 내역에 대해서 국세청 전송결과를 반영 하시겠습니까?"),
               MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("전송결과 반영"))
        != MsgAnswer::Yes)
        return;
    QStringList numbers;
    // Every listed row's document number is collected, blank ones included, for RefreshTaxStates
    // to take.
    for (int r = 1; r <= fpSpread->MaxRows(); ++r)
        numbers << fpSpread->Text(Col::Document, r).trimmed();
    showLoading(true);
    showStateProgress(kStateCaption);
    // The answered question's box leaves the screen and the picture is drawn
    // before the first call holds the window.
    DoEvents();
    DataLoading->repaint();
    // The callback updates the overlay as the refresh goes on. Only a refresh that wrote new
    // states reruns the search.
    const TaxStateRefresh done = RefreshTaxStates(numbers, [this](const QString &text) { showStateProgress(text); });
    showStateProgress(QString());
    if (done == TaxStateRefresh::Updated)
        BtnSerch_Click();
}

void frmTaxReport::DeleteInvoice()
{
    if (!CanDelete(kScreenCode) || fpSpread->MaxRows() < 1)
        return;
    // The key decides: an invoice without a book number is deleted too.
    const int row = fpSpread->ActiveRow();
    const QString key = ActiveKey();
    // Without an active row or key, the box asks for a choice.
    if (row < 1 || key.isEmpty()) {
        MsgBox(QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오."), MsgIcon::Critical, MsgButtons::OK,
               kDeleteTitle);
        return;
    }
    const QString question = QStringLiteral("삭제확인 : ") + fpSpread->Text(Col::Company, row).trimmed()
                             + QStringLiteral("에 대한 ") + fpSpread->Text(Col::IssuedAt, row).trimmed()
                             + QStringLiteral("일에 발행된 세금계산서를 삭제하시겠습니까.?");
    // A "No" still reruns the search, so the list shows the current stored state.
    if (MsgBox(question, MsgIcon::Question, MsgButtons::YesNo, kDeleteTitle) != MsgAnswer::Yes) {
        BtnSerch_Click();
        return;
    }
    // A refusal from the e-tax check ends the delete without a new search.
    if (!CanDeleteInvoice(row))
        return;
    if (!DbOpen())
        DbOpen();
    const bool deleted = DbOpenProc(QStringLiteral("sD_TAX"), {key});
    // The confirmation box appears only on success. Either way the list is searched again.
    if (deleted) {
        DbClose();
        MsgBox(QStringLiteral("삭제완료 : 정상적으로 선택한 세금계산서가 삭제 되었습니다."), MsgIcon::Information,
               MsgButtons::OK, QStringLiteral("삭제완료"));
    }
    BtnSerch_Click();
}

bool frmTaxReport::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        const int key = static_cast<QKeyEvent *>(event)->key();
        // F1 and F2 open the two kinds of new invoice; F7 the service's page.
        const int button = key == Qt::Key_F1   ? Button::NewPurchase
                           : key == Qt::Key_F2 ? Button::NewSales
                           : key == Qt::Key_F7 ? Button::TaxService
                                               : -1;
        // Only keys from widgets in this screen's window count. They are consumed even while busy,
        // so they never reach the focused widget.
        if (button >= 0 && w && w->window() == window()) {
            if (!BusyFlag)
                BtnFunc_Click(button);
            return true;
        }
    }
    return ListScreen::eventFilter(watched, event);
}
